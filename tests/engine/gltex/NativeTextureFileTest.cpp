// The native texture file's checks and level layout, without GL.
#include "GLTexTestSupport.h"

#include "video/gles/CNativeTextureFile.h"
#include "video/gles/GLHeaders.h"

namespace gltex_test
{
namespace
{

// Drops the 8-byte container tag, since parse takes the payload that follows it.
bool parsePayload(video::CNativeTextureFile& file, const BtexFile& btex)
{
    const std::string bytes = btex.bytes().substr(8);
    return file.parse(reinterpret_cast<const u8*>(bytes.data()), static_cast<u32>(bytes.size()));
}

TEST(NativeTextureFile, LevelSizesFollowThePixelType)
{
    struct Case
    {
        const char* what;
        u32 type;
        u32 width, height, mipMapCount;
        std::vector<u32> levelBytes;
    };
    // The level count is mipMapCount + 1, and each level halves the sides, stopping at 1. PVRTC 4
    // bpp packs 4 x 4 pixels per block, so 32 x 16 is 8 x 4 blocks, or 256 bytes, and its 16 x 8
    // level is 4 x 2 blocks, or 64 bytes. RGBA 8888 at 4 x 2 is 32 bytes, then 2 x 1 is 8 bytes
    // and 1 x 1 is 4.
    const Case cases[] = {
        // PVRTC levels are whole blocks, at least 2 x 2 of them: 8 bytes per block.
        {"PVRTC 4 bpp 8x8, 3 mip levels", 0x19, 8, 8, 3, {32, 32, 32, 32}},
        {"PVRTC 2 bpp 16x8", 0x18, 16, 8, 0, {32}},
        {"PVRTC 4 bpp 32x16", 0x19, 32, 16, 1, {256, 64}},
        {"RGBA 8888 4x2 down to 1x1", 0x12, 4, 2, 2, {32, 8, 4}},
        {"RGB 888 3x3, odd rows", 0x15, 3, 3, 1, {27, 3}},
        {"luminance 5x1", 0x16, 5, 1, 0, {5}},
        {"RGB 565 2x2", 0x13, 2, 2, 1, {8, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BtexFile btex;
        btex.flags = c.type;
        btex.width = c.width;
        btex.height = c.height;
        btex.mipMapCount = c.mipMapCount;
        u32 total = 0;
        for (u32 n : c.levelBytes)
            total += n;
        // The data is exactly the sum of the level sizes, so parsing succeeds only if the computed
        // sizes match it.
        btex.data = std::string(total, '\x5a');
        video::CNativeTextureFile file;
        ASSERT_TRUE(parsePayload(file, btex));
        ASSERT_EQ(file.getLevelCount(), c.levelBytes.size());
        u32 offset = 0;
        for (u32 i = 0; i < file.getLevelCount(); ++i)
        {
            EXPECT_EQ(file.getLevel(i).Size, c.levelBytes[i]) << "level " << i;
            // Levels lie back to back in the data, each one starting where the one before it
            // ended.
            EXPECT_EQ(file.getLevel(i).Data, file.getLevel(0).Data + offset) << "level " << i;
            offset += c.levelBytes[i];
        }
    }
}

TEST(NativeTextureFile, PvrtcFormatsFollowTheAlphaFlag)
{
    BtexFile btex;
    btex.width = btex.height = 8;
    btex.data = std::string(32, '\0');
    // In these cases, the 0x8000 bit in flags selects the RGBA variant of each PVRTC format.
    const struct
    {
        u32 flags;
        u32 format;
    } cases[] = {{0x19, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG},
                 {0x8019, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG},
                 {0x18, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG},
                 {0x8018, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG}};
    for (const auto& c : cases)
    {
        btex.flags = c.flags;
        video::CNativeTextureFile file;
        ASSERT_TRUE(parsePayload(file, btex)) << std::hex << c.flags;
        EXPECT_TRUE(file.isCompressed());
        EXPECT_EQ(file.getInternalFormat(), c.format) << std::hex << c.flags;
        // A compressed file gives no decoded image of its first level.
        EXPECT_EQ(file.createImageOfLevel0(), nullptr);
    }
}

TEST(NativeTextureFile, RefusesMalformedPayloads)
{
    struct Case
    {
        const char* what;
        std::function<void(BtexFile&)> damage;
    };
    // Each case damages one field of the default, valid 1 x 1 file. That file holds 4 bytes of
    // data, so a second mip level would need 4 more. A mip-map count of 0xFFFFFFFF plus 1 wraps
    // around to 0 levels.
    const Case cases[] = {
        {"header size not 52", [](BtexFile& b) { b.headerSize = 44; }},
        {"tag not PVR!", [](BtexFile& b) { b.tag = "PVR?"; }},
        {"data size one short", [](BtexFile& b) { b.dataSizeError = -1; }},
        {"data size one long", [](BtexFile& b) { b.dataSizeError = 1; }},
        {"unknown pixel type 0x14", [](BtexFile& b) { b.flags = 0x14; }},
        {"pixel type 0x00", [](BtexFile& b) { b.flags = 0x00; }},
        {"pixel type 0x1A", [](BtexFile& b) { b.flags = 0x1A; }},
        {"zero width", [](BtexFile& b) { b.width = 0; }},
        {"zero height", [](BtexFile& b) { b.height = 0; }},
        {"more mip levels than data", [](BtexFile& b) { b.mipMapCount = 1; }},
        {"mip-map count wraps the level count", [](BtexFile& b) { b.mipMapCount = 0xFFFFFFFF; }},
        // The level sizes come from the pixel type, not from this field: a file whose data is
        // sized by a lying field would let an upload read past the buffer.
        {"bits-per-pixel field smaller than the type",
         [](BtexFile& b)
         {
             // A 4 x 4 RGBA 8888 level needs 64 bytes, but the data holds only the 16 bytes that
             // an 8-bit-per-pixel field would claim.
             b.width = b.height = 4;
             b.bitsPerPixel = 8;
             b.data = std::string(16, '\0');
         }},
        {"huge sides", [](BtexFile& b) { b.width = b.height = 0xFFFFFFFF; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BtexFile btex;
        c.damage(btex);
        video::CNativeTextureFile file;
        EXPECT_FALSE(parsePayload(file, btex));
        // A refused payload leaves the file with no levels.
        EXPECT_EQ(file.getLevelCount(), 0u);
    }
    video::CNativeTextureFile file;
    // 51 bytes is one byte short of the 52-byte header.
    const std::string shortPayload = BtexFile().bytes().substr(8, 51);
    EXPECT_FALSE(file.parse(reinterpret_cast<const u8*>(shortPayload.data()), 51));
}

TEST(NativeTextureFile, ContainerTag)
{
    const struct
    {
        std::string bytes;
        bool native;
    } cases[] = {{std::string("BTEXpvr\0", 8), true},
                 {std::string("BTEXpvr!", 8), false},
                 {std::string("BTEXpvr\x01", 8), false},
                 {std::string("btexpvr\0", 8), false},
                 {std::string("BTEXPVR\0", 8), false}};
    // Only the exact eight bytes are accepted. A different last byte or a change in letter case is
    // refused.
    for (const auto& c : cases)
        EXPECT_EQ(video::CNativeTextureFile::isContainerTag(reinterpret_cast<const u8*>(c.bytes.data())), c.native)
            << c.bytes;
}

} // namespace
} // namespace gltex_test
