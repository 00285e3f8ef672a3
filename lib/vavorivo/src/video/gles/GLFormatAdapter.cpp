#include "video/gles/GLFormatAdapter.h"

#include "ProcessBuffer.h"
#include "video/gles/GLHeaders.h"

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
            if (!source || width <= 0 || height <= 0)
                return;
            const u64 count = u64(width) * u64(height);
            if (count > 0x3FFFFFFF)
            {
                Pixels = nullptr;
                return;
            }
            Scratch = allocProcessBuffer(static_cast<s32>(count * 2));
            Pixels = Scratch;
            if (!Scratch)
                return;
            const u8* in = static_cast<const u8*>(source);
            u8* out = static_cast<u8*>(Scratch);
            for (u64 i = 0; i < count; ++i)
            {
                u16 v;
                std::memcpy(&v, in + 2 * i, 2);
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

    GLint Saved = 4;
};

} // namespace

void texImage2D(s32 level, u32 internalFormat, s32 width, s32 height, u32 pixelFormat, u32 pixelType,
                const void* pixels)
{
    const SUnpackAlignment alignment;
    const SUpload upload(width, height, pixelFormat, pixelType, pixels);
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internalFormat), width, height, 0, upload.Format, upload.Type,
                 upload.Pixels);
}

void texSubImage2D(s32 level, s32 width, s32 height, u32 pixelFormat, u32 pixelType, const void* pixels)
{
    const SUnpackAlignment alignment;
    const SUpload upload(width, height, pixelFormat, pixelType, pixels);
    if (pixels && !upload.Pixels)
        return;
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, upload.Format, upload.Type, upload.Pixels);
}

bool hasPVRTC()
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const char* name = "GL_IMG_texture_compression_pvrtc";
    const std::size_t length = std::strlen(name);
    for (const char* p = extensions; p && *p;)
    {
        const char* end = std::strchr(p, ' ');
        const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (n == length && std::strncmp(p, name, n) == 0)
            return true;
        p = end ? end + 1 : p + n;
    }
    return false;
}

} // namespace glformat
} // namespace video
} // namespace irr
