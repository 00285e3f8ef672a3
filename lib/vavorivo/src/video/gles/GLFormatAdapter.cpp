/*
 * Wraps glTexImage2D and glTexSubImage2D so that each upload runs with unpack alignment 1 and
 * sends BGRA 5551 data as an RGBA 5551 copy made on the CPU. Both helpers build an
 * SUnpackAlignment first and an SUpload second, so the copy is released before the alignment is
 * put back. readFramebuffer reads RGBA bytes through the host layer into a process buffer and
 * repacks them into the image's rows, and hasPVRTC looks the extension up in the GL extension
 * string.
 */
#include "video/gles/GLFormatAdapter.h"

#include "ProcessBuffer.h"
#include "video/gles/GLHeaders.h"
#include "host/ExtensionList.h"
#include "host/FramebufferPixels.h"

#include <cstring>

namespace irr
{
namespace video
{
namespace glformat
{

namespace
{

//! The pixels as the implementation takes them; converted ones live in a process buffer that the
//! upload gives back.
struct SUpload
{
    SUpload(s32 width, s32 height, u32 format, u32 type, const void* source)
        : Format(format), Type(type), Pixels(source), Scratch(nullptr)
    {
        if (format == GL_BGRA_EXT && type == GL_UNSIGNED_SHORT_5_5_5_1)
        {
            // A1R5G5B5 to R5G5B5A1: the alpha bit moves from the top to the bottom.
            Format = GL_RGBA;
            // With no source or an empty size the format still becomes RGBA, and Pixels stays the
            // caller's pointer.
            if (!source || width <= 0 || height <= 0)
                return;
            const u64 count = u64(width) * u64(height);
            // The cap keeps count * 2 bytes within s32 for allocProcessBuffer; above it Pixels is
            // null and nothing is read.
            if (count > 0x3FFFFFFF)
            {
                Pixels = nullptr;
                return;
            }
            Scratch = allocProcessBuffer(static_cast<s32>(count * 2));
            Pixels = Scratch;
            // When the allocation fails, Pixels is null as well, which texSubImage2D checks for.
            if (!Scratch)
                return;
            const u8* in = static_cast<const u8*>(source);
            u8* out = static_cast<u8*>(Scratch);
            for (u64 i = 0; i < count; ++i)
            {
                u16 v;
                std::memcpy(&v, in + 2 * i, 2);
                // A rotate left by one bit: 0x8000 (alpha set, colours zero) becomes 0x0001, and
                // 0x7C00 (full red) becomes 0xF800.
                const u16 w = static_cast<u16>((v << 1) | (v >> 15));
                std::memcpy(out + 2 * i, &w, 2);
            }
        }
    }
    ~SUpload()
    {
        if (Scratch)
            releaseProcessBuffer(Scratch);
    }
    SUpload(const SUpload&) = delete;
    SUpload& operator=(const SUpload&) = delete;

    u32 Format;
    u32 Type;
    const void* Pixels;
    void* Scratch;
};

//! Rows arrive without padding: unpack alignment 1 for the duration of an upload.
struct SUnpackAlignment
{
    SUnpackAlignment()
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &Saved);
        if (Saved != 1)
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~SUnpackAlignment()
    {
        if (Saved != 1)
            glPixelStorei(GL_UNPACK_ALIGNMENT, Saved);
    }
    SUnpackAlignment(const SUnpackAlignment&) = delete;
    SUnpackAlignment& operator=(const SUnpackAlignment&) = delete;

    // 4 is GL's initial unpack alignment, and it is kept if the query writes nothing.
    GLint Saved = 4;
};

} // namespace

void texImage2D(s32 level, u32 internalFormat, s32 width, s32 height, u32 pixelFormat, u32 pixelType,
                const void* pixels)
{
    const SUnpackAlignment alignment;
    // It is declared after the alignment guard, so the scratch copy is freed first and the
    // alignment is restored last.
    const SUpload upload(width, height, pixelFormat, pixelType, pixels);
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internalFormat), width, height, 0, upload.Format, upload.Type,
                 upload.Pixels);
}

void texSubImage2D(s32 level, s32 width, s32 height, u32 pixelFormat, u32 pixelType, const void* pixels)
{
    const SUnpackAlignment alignment;
    const SUpload upload(width, height, pixelFormat, pixelType, pixels);
    // Real pixels whose conversion failed are not sent as null; the update is skipped instead.
    if (pixels && !upload.Pixels)
        return;
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, upload.Format, upload.Type, upload.Pixels);
}

bool readFramebuffer(IImage* image, bool turnRows)
{
    if (!image)
        return false;
    const ECOLOR_FORMAT format = image->getColorFormat();
    if (format != ECF_A8R8G8B8 && format != ECF_R8G8B8)
        return false;
    const s32 width = image->getDimension().Width;
    const s32 height = image->getDimension().Height;
    // The cap keeps width * height * 4 within s32 for allocProcessBuffer.
    if (width <= 0 || height <= 0 || u64(width) * u64(height) * 4 > 0x7FFFFFFF)
        return false;
    u8* pixels = static_cast<u8*>(image->lock());
    // No buffer is made when the lock fails; unlock still runs below, and the result is false.
    u8* rgba = pixels ? static_cast<u8*>(allocProcessBuffer(width * height * 4)) : nullptr;
    if (rgba)
    {
        host::readFramebufferRGBA(width, height, rgba);
        const u32 pitch = image->getPitch();
        for (s32 y = 0; y < height; ++y)
        {
            // With turnRows and a height of 480, image row 0 reads framebuffer row 479.
            const u8* row = rgba + u64(turnRows ? height - 1 - y : y) * u64(width) * 4;
            u8* out = pixels + u64(y) * pitch;
            if (format == ECF_R8G8B8)
            {
                // Alpha is dropped; the R, G and B bytes are copied in the order the framebuffer
                // gives them.
                for (s32 x = 0; x < width; ++x)
                    std::memcpy(out + 3 * x, row + 4 * x, 3);
                continue;
            }
            for (s32 x = 0; x < width; ++x)
            {
                const u8* p = row + 4 * x;
                // Bytes R, G, B, A become the value 0xAARRGGBB, stored in host byte order.
                const u32 argb = (u32(p[3]) << 24) | (u32(p[0]) << 16) | (u32(p[1]) << 8) | p[2];
                std::memcpy(out + 4 * x, &argb, 4);
            }
        }
        releaseProcessBuffer(rgba);
    }
    image->unlock();
    return rgba != nullptr;
}

bool hasPVRTC()
{
    return host::hasExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                              "GL_IMG_texture_compression_pvrtc");
}

} // namespace glformat
} // namespace video
} // namespace irr
