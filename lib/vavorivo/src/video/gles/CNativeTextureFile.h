// The native texture file: a "BTEX" container holding a PowerVR texture with all its mip levels.
// This reader only checks the file and locates the levels; the GL texture uploads them. Every
// level's size follows from its pixel type and dimensions, and every level must lie inside the
// data that was read, so a hostile header cannot make an upload read past the buffer.
#pragma once

#include "BaseTypes.h"

#include <memory>

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{
class IImage;

class CNativeTextureFile
{
public:
    //! Bytes of the container tag ("BTEX" and "pvr" with a zero byte).
    static const u32 CONTAINER_TAG_SIZE = 8;
    //! Bytes of the PowerVR header that follows the tag.
    static const u32 HEADER_SIZE = 52;

    //! One mip level: its size in pixels and where its bytes lie in the read data.
    struct SLevel
    {
        u32 Width;
        u32 Height;
        const u8* Data;
        u32 Size;
    };

    CNativeTextureFile();
    ~CNativeTextureFile();

    CNativeTextureFile(const CNativeTextureFile&) = delete;
    CNativeTextureFile& operator=(const CNativeTextureFile&) = delete;

    //! True when the first 8 bytes of a file are "BTEX" followed by "pvr" and a zero byte.
    static bool isContainerTag(const u8* bytes);

    //! Reads the rest of an open file after the consumed tag bytes and checks it (parse). False,
    //! with nothing kept, for a short read or anything parse refuses.
    bool read(io::IReadFile* file, u32 consumed);

    //! Checks a PowerVR payload (header, then level data) given in memory, which is copied. False,
    //! with nothing kept, when the header is malformed, the pixel type unknown, a side is 0, or a
    //! level the mip-map count asks for does not fit the data.
    bool parse(const u8* payload, u32 size);

    u32 getWidth() const { return m_levelCount ? m_levels[0].Width : 0; }
    u32 getHeight() const { return m_levelCount ? m_levels[0].Height : 0; }
    u32 getLevelCount() const { return m_levelCount; }
    //! Level i (below getLevelCount()).
    const SLevel& getLevel(u32 i) const { return m_levels[i]; }

    //! The low byte of the flags field.
    u32 getPixelType() const { return m_pixelType; }
    //! PVRTC data, uploaded without decoding.
    bool isCompressed() const { return m_compressed; }
    //! GL internal format, pixel format and pixel type of the uploads.
    u32 getInternalFormat() const { return m_internalFormat; }
    u32 getPixelFormat() const { return m_pixelFormat; }
    u32 getGLPixelType() const { return m_glPixelType; }

    //! Level 0 as a software image in the colour format that holds it (one reference for the
    //! caller): the 16-bit and 24-bit kinds keep their bits, the others become A8R8G8B8. Null for
    //! compressed data or when nothing was parsed.
    IImage* createImageOfLevel0() const;

    //! Bytes of one pixel of an uncompressed pixel type; 0 for compressed or unknown types.
    static u32 getBytesPerPixel(u32 pixelType);
    //! The reverse of createImageOfLevel0: an image of that form written into out (width x height
    //! pixels of getBytesPerPixel bytes, no padding) in the pixel type's own layout. False for an
    //! image of another colour format, or a type without layout.
    static bool packImage(u32 pixelType, IImage* image, u8* out);

private:
    //! Checks the payload held in m_data (size bytes) and records its levels.
    bool locateLevels(u32 size);
    void clear();

    std::unique_ptr<u8[]> m_data;
    std::unique_ptr<SLevel[]> m_levels;
    u32 m_levelCount;
    u32 m_pixelType;
    bool m_compressed;
    u32 m_internalFormat;
    u32 m_pixelFormat;
    u32 m_glPixelType;
};

} // namespace video
} // namespace irr
