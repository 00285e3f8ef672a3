/*
 * Host-facing helpers of the client: device facts, status-bar orientation and the touch rotation
 * flag, a busy indicator, links, textures from pictures, and the photo-library flow that turns a
 * picked picture into a 64 x 64 PNG avatar. The photo flow runs in order: ShowPhotoLibrary stores
 * the destination buffer, length and callback in globals, startPhotoLibraryPiker shows the picker,
 * and its callback ends in EndPhotoLibrary, which decodes, scales and encodes into those globals,
 * then calls the callback. GenTextureFromPNGBuf uploads a picture as a square power-of-two RGBA
 * OpenGL ES texture.
 */
#include "KivraUtil.h"

#include "PictureCodec.h"

#include "host/DeviceFacts.h"
#include "host/PhotoLibrary.h"
#include "host/Record.h"

#include <GLES/gl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

// Starts as "US" and is reset to it by checkLocal when the host gives fewer than two characters.
char kvr_country[3] = "US";
unsigned char kvr_isLandscapeRight = 0;
// Initially kLandscape, so resetStatusBarOrientation called before setStatusBarOrientation
// restores landscape.
int kvr_originalOrientation = 3;
// Destination, length and callback of the photo picker, stored by ShowPhotoLibrary and used by
// EndPhotoLibrary.
unsigned char** g_ppPicBuf = nullptr;
int* g_piPicLength = nullptr;
void (*g_EndCallBack)() = nullptr;
// While this is null the photo picker does not start.
void* g_kvrWindow = nullptr;

namespace
{
const int kPortrait = 1;
const int kLandscape = 3;
const int kLandscapeRight = 4;
const int kAvatarSide = 64;
const int kJpegQuality = 80;

bool s_pickerExists = false;
bool s_gameViewHidden = false;

// Copies non-empty bytes into a new[] buffer the caller owns; on empty bytes or null targets it
// returns false and leaves the targets untouched.
bool storeBytes(const std::vector<uint8_t>& bytes, unsigned char** buffer, int* length)
{
    if (bytes.empty() || !buffer || !length)
        return false;
    *buffer = new unsigned char[bytes.size()];
    std::memcpy(*buffer, bytes.data(), bytes.size());
    *length = int(bytes.size());
    return true;
}
} // namespace

void KvrGetUDID(char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    // snprintf truncates to size - 1 characters and always terminates the buffer.
    std::snprintf(buffer, size, "%s", host::DeviceFacts::uniqueIdentifier().c_str());
}

void checkLocal()
{
    // Only the first two characters of the host's country are kept; the terminator after "US"
    // stays in place.
    std::strcpy(kvr_country, "US");
    const std::string country = host::DeviceFacts::country();
    if (country.size() >= 2)
    {
        kvr_country[0] = country[0];
        kvr_country[1] = country[1];
    }
}

bool isFW3()
{
    const std::string version = host::DeviceFacts::osVersion();
    // True when the version begins with a digit above 2; only that first character is read.
    return !version.empty() && std::isdigit(static_cast<unsigned char>(version[0])) && version[0] - '0' > 2;
}

void setStatusBarOrientation()
{
    // Saves the current orientation before forcing landscape, so resetStatusBarOrientation can
    // restore it; the two are meant to be called in that order.
    kvr_originalOrientation = host::Record::statusBarOrientation();
    host::Record::setStatusBarOrientation(kLandscape);
}

void resetStatusBarOrientation()
{
    host::Record::setStatusBarOrientation(kvr_originalOrientation);
}

void kvrSetOrientation(int landscapeRight)
{
    // Read by the touchpad to choose the rotation of touch coordinates.
    kvr_isLandscapeRight = landscapeRight ? 1 : 0;
    host::Record::setStatusBarOrientation(landscapeRight ? kLandscapeRight : kLandscape);
}

void DisplayIndicator(void* /*view*/, bool show)
{
    if (show)
    {
        // Input is blocked while the indicator shows and enabled again when it is removed.
        host::Record::setUserInteractionEnabled(false);
        host::Record::addActivityIndicator();
        host::Record::setActivityIndicatorFrame(140, 220, 40, 40);
        host::Record::setActivityIndicatorAnimating(true);
    }
    else
    {
        host::Record::setUserInteractionEnabled(true);
        host::Record::removeActivityIndicator();
    }
}

bool KvrGoToLink(const char* url)
{
    return host::Record::openURL(url ? url : "");
}

int changeIconBadgeNumber(int count)
{
    // Returns its argument unchanged; no badge is set here.
    return count;
}

void ShowPhotoLibrary(unsigned char** buffer, int* length, void (*callback)())
{
    g_ppPicBuf = buffer;
    g_piPicLength = length;
    g_EndCallBack = callback;
    // The status bar turns portrait for the picker and goes back to landscape at once if the
    // picker cannot start.
    host::Record::setStatusBarOrientation(kPortrait);
    if (!KivraUtil::startPhotoLibraryPiker(g_kvrWindow))
        host::Record::setStatusBarOrientation(kLandscape);
}

void EndPhotoLibrary(const std::vector<uint8_t>* picture)
{
    host::Record::setStatusBarOrientation(kLandscape);
    // Only then is the picker flag cleared; on other versions HasPicker stays true.
    if (isFW3())
        s_pickerExists = false;
    if (!picture)
        return;
    irr::video::IImage* decoded = kivra::picture::Decode(picture->data(), picture->size());
    if (!decoded)
        return;
    // The decoded picture is scaled to 64 x 64 and encoded as PNG into the buffer given to
    // ShowPhotoLibrary; each image is dropped once used, and the callback runs only when bytes
    // were stored.
    irr::video::IImage* avatar = KivraUtil::ResizeImage(decoded, kAvatarSide, kAvatarSide);
    decoded->drop();
    const bool stored = avatar && KivraUtil::UIImageToPNGBuffer(avatar, g_ppPicBuf, g_piPicLength);
    if (avatar)
        avatar->drop();
    if (stored && g_EndCallBack)
        g_EndCallBack();
}

unsigned GenTextureFromPNGBuf(char* data, int length, int& width, int& height)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
    const size_t count = data && length > 0 ? size_t(length) : 0;
    int pictureWidth = 0, pictureHeight = 0;
    // A picture that cannot be measured or exceeds kMaxSide counts as 0 x 0 and is not decoded.
    if (!kivra::picture::PeekSize(bytes, count, pictureWidth, pictureHeight) ||
        pictureWidth > kivra::picture::kMaxSide || pictureHeight > kivra::picture::kMaxSide)
        pictureWidth = pictureHeight = 0;
    // The side doubles from 64 until it covers both dimensions: 100 x 50 gives 128. width and
    // height receive it even when no texture is made.
    int side = 64;
    while (side < pictureWidth || side < pictureHeight)
        side *= 2;
    width = height = side;

    irr::video::IImage* image = pictureWidth > 0 ? kivra::picture::Decode(bytes, count) : nullptr;
    if (!image)
        return 0;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A side beyond the GL limit makes no texture, and 0 is returned.
    if (side > maxSize)
    {
        image->drop();
        return 0;
    }
    // Pixels are laid into the side x side square, then uploaded with linear filtering.
    const std::vector<uint8_t> pixels = kivra::picture::ToTextureBytes(image, side);
    image->drop();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

bool KivraUtil::startPhotoLibraryPiker(void* window)
{
    if (!host::PhotoLibrary::isAvailable() || !window)
        return false;
    // Both flags turn on before the picker shows; the cancel and finish paths clear the hidden
    // flag and both end in EndPhotoLibrary.
    s_pickerExists = true;
    s_gameViewHidden = true;
    host::PhotoLibrary::show(
        [](bool picked, const std::vector<uint8_t>& bytes)
        {
            if (picked)
                imagePickerControllerDidFinishPickingImage(bytes);
            else
                imagePickerControllerDidCancel();
        });
    return true;
}

void KivraUtil::imagePickerControllerDidCancel()
{
    s_gameViewHidden = false;
    EndPhotoLibrary(nullptr);
}

void KivraUtil::imagePickerControllerDidFinishPickingImage(const std::vector<uint8_t>& picture)
{
    s_gameViewHidden = false;
    EndPhotoLibrary(&picture);
}

bool KivraUtil::IsGameViewHidden()
{
    return s_gameViewHidden;
}

bool KivraUtil::HasPicker()
{
    return s_pickerExists;
}

irr::video::IImage* KivraUtil::ResizeImage(irr::video::IImage* picture, int width, int height)
{
    irr::video::IImage* copy = kivra::picture::Scale(picture, width, height);
    // The caller owns the returned image and drops it, as EndPhotoLibrary does.
    if (copy)
        std::printf("return copy image size = %d x %d\n", copy->getDimension().Width, copy->getDimension().Height);
    return copy;
}

bool KivraUtil::UIImageToPNGBuffer(irr::video::IImage* picture, unsigned char** buffer, int* length)
{
    return storeBytes(kivra::picture::EncodePng(picture), buffer, length);
}

bool KivraUtil::UIImageToJPEGBuffer(irr::video::IImage* picture, unsigned char** buffer, int* length)
{
    if (buffer)
    {
        // Unlike the PNG path, the previous buffer is freed first, so *buffer must be null or a
        // new[] buffer.
        delete[] * buffer;
        *buffer = nullptr;
    }
    return storeBytes(kivra::picture::EncodeJpeg(picture, kJpegQuality), buffer, length);
}
