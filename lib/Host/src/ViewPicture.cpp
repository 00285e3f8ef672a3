/*
 * Turns a view's RGBA read-back into an RGB picture rotated for the interface orientation, and
 * saves pictures as PNG. PictureTurn maps points both ways between view and picture coordinates.
 * fromViewPixels uses it per pixel, and writePng writes to a temporary file that is renamed over
 * the target only when complete.
 */
#include "host/ViewPicture.h"

#include "DisplaySupport.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host
{

// For landscape right, (vx, vy) becomes (vy, W - vx); with W = 320, view point (10,20) becomes
// (20,310).
void PictureTurn::viewToPicture(float vx, float vy, float& px, float& py) const
{
    if (orientation == kOrientationLandscapeRight)
    {
        px = vy;
        py = viewWidth - vx;
    }
    else if (orientation == kOrientationLandscapeLeft)
    {
        px = viewHeight - vy;
        py = vx;
    }
    else
    {
        px = vx;
        py = vy;
    }
}

// Inverts viewToPicture; for landscape right with W = 320, (20,310) goes back to (320 - 310, 20) =
// (10,20).
void PictureTurn::pictureToView(float px, float py, float& vx, float& vy) const
{
    if (orientation == kOrientationLandscapeRight)
    {
        vx = viewWidth - py;
        vy = px;
    }
    else if (orientation == kOrientationLandscapeLeft)
    {
        vx = py;
        vy = viewHeight - px;
    }
    else
    {
        vx = px;
        vy = py;
    }
}

bool ViewPicture::fromViewPixels(const std::vector<uint8_t>& pixels, int viewWidth, int viewHeight, int orientation,
                                 ViewPicture& picture, std::string* error)
{
    // Only the three orientations handled by PictureTurn are accepted.
    if (orientation != kOrientationPortrait && orientation != kOrientationLandscapeRight &&
        orientation != kOrientationLandscapeLeft)
        return displayFailure(error, "no picture turn for interface orientation " + std::to_string(orientation));
    if (viewWidth <= 0 || viewHeight <= 0 || pixels.size() != static_cast<size_t>(viewWidth) * viewHeight * 4)
        return displayFailure(error, "the view's pixels do not match its size " + std::to_string(viewWidth) + " x " +
                                         std::to_string(viewHeight));

    const PictureTurn turn{orientation, float(viewWidth), float(viewHeight)};
    picture.width = int(turn.pictureWidth());
    picture.height = int(turn.pictureHeight());
    // Three zero-filled bytes are kept per view pixel.
    picture.rgb.assign(static_cast<size_t>(viewWidth) * viewHeight * 3, 0);
    for (int row = 0; row < viewHeight; ++row)
    {
        // Rows arrive bottom first, so with a height of 480, row 0 is view y 479.
        const int y = viewHeight - 1 - row; // view positions count from the top
        for (int x = 0; x < viewWidth; ++x)
        {
            // The pixel's centre, turned, is the centre of the picture's pixel.
            float centreX = 0.0f;
            float centreY = 0.0f;
            // Turning the pixel's centre rather than its corner keeps truncation inside the target
            // pixel. For landscape right with W = 320, pixel (0,0) has centre (0.5,0.5), which
            // maps to (0.5,319.5) and so to pixel (0,319).
            turn.viewToPicture(float(x) + 0.5f, float(y) + 0.5f, centreX, centreY);
            const int px = int(centreX);
            const int py = int(centreY);
            const uint8_t* from = &pixels[(static_cast<size_t>(row) * viewWidth + x) * 4];
            uint8_t* to = &picture.rgb[(static_cast<size_t>(py) * picture.width + px) * 3];
            // Copies red, green and blue and drops alpha.
            std::memcpy(to, from, 3);
        }
    }
    return true;
}

bool ViewPicture::writePng(const std::string& path, std::string* error) const
{
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3)
        return displayFailure(error, "cannot write " + path + ": the picture is empty or malformed");

    // Writing to path plus ".tmp" and renaming it afterwards means path never holds a partly
    // written PNG.
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return displayFailure(error, "cannot write " + temporary + ": " + std::strerror(errno));

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Rows are width * 3 bytes apart. The libpng message is copied before png_image_free releases
    // the image.
    const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), width * 3, nullptr) != 0;
    const std::string pngMessage = written ? "" : image.message;
    png_image_free(&image);
    // Flush and close are both checked, because a write error can show up only then; the temporary
    // file is removed on any failure.
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed)
    {
        std::remove(temporary.c_str());
        return displayFailure(error, "cannot write " + temporary + ": " +
                                         (written ? std::string(std::strerror(errno)) : pngMessage));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        // errno is saved before remove can change it.
        const std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return displayFailure(error, "cannot write " + path + ": " + reason);
    }
    return true;
}

} // namespace host
