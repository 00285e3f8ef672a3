// ".gtx" pictures and PNG / JPEG pictures as textures; pictures are written at test time by
// Python and ImageMagick.
#include "CGLImage.h"
#include "CKivraMemoryStream.h"
#include "KivraUtil.h"
#include "PictureCodec.h"

#include "host/Display.h"
#include "support/PngFile.h"
#include "online/kivra_packs/ClientBundle.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using kivra::CGLImage;
using kivra::CKivraMemoryStream;
using kivra::GtxPicture;

// Each test gets a headless display, so GL calls and texture uploads have a context; TearDown
// drops it.
class ClientImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
    }
    void TearDown() override { m_display.reset(); }

    void makeGtx(const std::string& name, unsigned format, unsigned type, int width, int height,
                 const std::string& hexData)
    {
        std::string data;
        // Two hex digits make one byte; a trailing odd digit is dropped by the i + 1 bound.
        for (size_t i = 0; i + 1 < hexData.size(); i += 2)
            data += char(std::stoi(hexData.substr(i, 2), nullptr, 16));
        test_support::writeBytes(m_folder.path("payload"), data);
        // The script gets the output name, format, type, width, height and the payload file as
        // @path, each path quoted for the shell.
        const std::string arguments = "'" + m_folder.path(name) + "' " + std::to_string(format) + " " +
                                      std::to_string(type) + " " + std::to_string(width) + " " +
                                      std::to_string(height) + " '@" + m_folder.path("payload") + "'";
        ASSERT_EQ(kivra_test::runWriter("kivra_images/make_gtx.py", arguments), 0) << arguments;
    }

    bool readGtx(const std::string& name, bool flip, GtxPicture& picture)
    {
        CKivraMemoryStream stream(name.c_str());
        return CGLImage::ReadGtx(stream, flip, 2048, picture);
    }

    //! PNG bytes of a width x height picture of one RGBA colour.
    std::string png(int width, int height, std::vector<uint8_t> rgba = {255, 0, 0, 255})
    {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        const std::string path = m_folder.path("picture.png");
        EXPECT_TRUE(test_support::WritePng(path, width, height, pixels));
        return test_support::readBytes(path);
    }

    kivra_test::ClientBundle m_folder;
    std::unique_ptr<host::Display> m_display;
};

std::string zeros(size_t bytes)
{
    // Two hex zeros per byte, as makeGtx reads them.
    return std::string(bytes * 2, '0');
}

TEST_F(ClientImageTest, DataSizesFollowTheFormat)
{
    struct Case
    {
        unsigned format, type;
        int width, height;
        size_t size;
        int bits, rowSize;
        unsigned uploaded;
    };
    // Sizes are palette plus indices, or plain pixels: 16 entries x 2 bytes + 32 x 32 / 2 = 544 in
    // the 4-bit case, 256 x 2 + 32 x 32 = 1536 in the 8-bit case, then 4 x 2 x 4 = 32 or 4 x 2 x 2
    // = 16. Row size is width x bits / 8, e.g. 32 x 4 / 8 = 16.
    const Case cases[] = {
        {0x8B92, 0, 32, 32, 544, 4, 16, 0x8B94},    {0x8B97, 0, 32, 32, 1536, 8, 32, 0x8B99},
        {0x1908, 0x1401, 4, 2, 32, 32, 16, 0x1908}, {0x1907, 0x1401, 4, 2, 32, 32, 16, 0x1907},
        {0x1907, 0x8363, 4, 2, 16, 16, 8, 0x1907},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        makeGtx("p.gtx", c.format, c.type, c.width, c.height, zeros(c.size));
        GtxPicture picture;
        ASSERT_TRUE(readGtx("p.gtx", false, picture));
        EXPECT_EQ(picture.data.size(), c.size);
        EXPECT_EQ(picture.bitsPerPixel, c.bits);
        EXPECT_EQ(picture.rowSize, c.rowSize);
        EXPECT_EQ(picture.format, c.uploaded);

        // The same file then goes through the texture constructor, which must report the reader's
        // sizes and upload without a GL error.
        CKivraMemoryStream stream("p.gtx");
        CGLImage image(stream, false);
        EXPECT_NE(image.m_texture, 0u);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(image.m_width, c.width);
        EXPECT_EQ(image.m_rowSize, c.rowSize);
        EXPECT_EQ(image.m_bitsPerPixel, c.bits);
        EXPECT_EQ(image.m_textureFormat, c.uploaded);
        EXPECT_FALSE(image.IsNull());
    }
}

TEST_F(ClientImageTest, PaletteBecomesRGBA5551)
{
    // Palette entries 0xF81F, 0x07E0, 0x001F, 0xFFFF, 0x0000, little-endian; then 2 x 2 pixels.
    makeGtx("p.gtx", 0x8B97, 0, 2, 2, "1ff8e0071f00ffff0000" + zeros(502) + "00010203");
    GtxPicture picture;
    ASSERT_TRUE(readGtx("p.gtx", false, picture));
    const uint8_t* d = picture.data.data();
    const uint16_t expected[] = {0xFFFE, 0x07C1, 0x003F, 0xFFFF, 0x0001};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(uint16_t(d[2 * i] | d[2 * i + 1] << 8), expected[i]) << i;
    // Indices after the palette are copied unchanged, so offsets 512 and 515 hold 0 and 3.
    EXPECT_EQ(d[512], 0);
    EXPECT_EQ(d[515], 3);
}

TEST_F(ClientImageTest, FlipExchangesRowsAndKeepsThePalette)
{
    // 4-bit, 2 x 3: palette of 16 colours, then rows 0x11, 0x22, 0x33.
    makeGtx("p.gtx", 0x8B92, 0, 2, 3, "0100" + zeros(30) + "112233");
    GtxPicture picture;
    ASSERT_TRUE(readGtx("p.gtx", true, picture));
    // 32 palette bytes plus one byte per 2-pixel row at 4 bits: 32 + 3 = 35.
    ASSERT_EQ(picture.data.size(), 35u);
    EXPECT_EQ(picture.data[0], 0x03); // the palette is converted, not moved: 0x0001 → 0x0003
    EXPECT_EQ(picture.data[1], 0x00);
    EXPECT_EQ(picture.data[32], 0x33);
    EXPECT_EQ(picture.data[33], 0x22);
    EXPECT_EQ(picture.data[34], 0x11);
}

TEST_F(ClientImageTest, DamagedPicturesAreRefused)
{
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    struct Case
    {
        const char* what;
        unsigned format, type;
        int width, height;
        size_t bytes;
    };
    // Each case has one fault in an otherwise readable file; 1535 is one byte under the 1536 that
    // an 8-bit 32 x 32 picture needs.
    const Case cases[] = {
        {"unknown format", 0x1234, 0, 2, 2, 64},
        {"data cut short", 0x8B97, 0, 32, 32, 1535},
        {"width 0", 0x1908, 0x1401, 0, 2, 64},
        {"side over the GL's maximum", 0x1908, 0x1401, maxSide + 1, 1, size_t(maxSide + 1) * 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        makeGtx("p.gtx", c.format, c.type, c.width, c.height, zeros(c.bytes));
        CKivraMemoryStream stream("p.gtx");
        CGLImage image(stream, false);
        // A refused picture leaves texture and width at 0, yet IsNull stays false.
        EXPECT_EQ(image.m_texture, 0u);
        EXPECT_EQ(image.m_width, 0);
        EXPECT_FALSE(image.IsNull());
    }
    // Four bytes only, too few for a whole picture, must also give no texture.
    test_support::writeBytes(m_folder.path("short.gtx"), std::string("\x92\x8B\x02\x00", 4));
    CKivraMemoryStream stream("short.gtx");
    CGLImage image(stream, false);
    EXPECT_EQ(image.m_texture, 0u);
}

TEST_F(ClientImageTest, SizeShift)
{
    struct Case
    {
        int width, height, rowSize;
        unsigned shift;
    };
    // The cases expect 0x67 when height 64 and row size 128 are both powers of two, 255 when
    // either is not (60, 100), and 0 when all are one; the width, 100 in the first case, need not
    // be a power of two.
    const Case cases[] = {{100, 64, 128, 0x67}, {64, 60, 128, 255}, {64, 64, 100, 255}, {1, 1, 1, 0x00}};
    for (const Case& c : cases)
    {
        kivra::CKivraImage image;
        image.SetSize(c.width, c.height, c.rowSize);
        EXPECT_EQ(image.m_sizeShift, c.shift) << c.width << " " << c.height << " " << c.rowSize;
        EXPECT_EQ(image.m_width, c.width);
    }
}

TEST_F(ClientImageTest, PicturesMakeSquareTexturesOfDoubledSides)
{
    struct Case
    {
        int width, height, side;
    };
    // The side is a power of two that holds the longer side: 65 x 10 gives 128, 100 x 300 gives
    // 512, and 10 x 10 is raised to 64.
    const Case cases[] = {{64, 64, 64}, {10, 10, 64}, {65, 10, 128}, {100, 300, 512}, {2048, 1, 2048}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string bytes = png(c.width, c.height);
        CGLImage image(&bytes[0], int(bytes.size()));
        EXPECT_NE(image.m_texture, 0u);
        EXPECT_EQ(image.m_width, c.side);
        EXPECT_EQ(image.m_height, c.side);
        EXPECT_EQ(image.m_rowSize, c.side * 4);
    }
    // A JPEG takes the same path: its longer side, 100, becomes 128.
    ASSERT_EQ(test_support::runCommand("convert -size 100x40 xc:blue '" + m_folder.path("p.jpg") + "'"), 0);
    std::string jpeg = test_support::readBytes(m_folder.path("p.jpg"));
    CGLImage fromJpeg(&jpeg[0], int(jpeg.size()));
    EXPECT_NE(fromJpeg.m_texture, 0u);
    EXPECT_EQ(fromJpeg.m_width, 128);
}

TEST_F(ClientImageTest, UndecodableOrOversizedPicturesGiveTextureZero)
{
    // 2049 is one past the 2048 side the previous test still accepts; cut keeps only a PNG's first
    // 40 bytes.
    std::string wide = png(2049, 1);
    std::string jpegHigh;
    ASSERT_EQ(test_support::runCommand("convert -size 1x2049 xc:blue '" + m_folder.path("high.jpg") + "'"), 0);
    jpegHigh = test_support::readBytes(m_folder.path("high.jpg"));
    std::string cut = png(8, 8).substr(0, 40);
    std::string garbage = "not a picture at all";
    for (std::string* bytes : {&wide, &jpegHigh, &cut, &garbage})
    {
        CGLImage image(&(*bytes)[0], int(bytes->size()));
        EXPECT_EQ(image.m_texture, 0u);
        EXPECT_FALSE(image.IsNull());
    }
    // No bytes at all still leave a width of 64 and no texture, whereas a default-built image is
    // null.
    CGLImage none(nullptr, 0);
    EXPECT_EQ(none.m_texture, 0u);
    EXPECT_EQ(none.m_width, 64);
    EXPECT_TRUE(CGLImage().IsNull());
}

TEST_F(ClientImageTest, TextureHoldsThePicturePremultipliedInItsLastRows)
{
    // 2 x 2: half-transparent red, opaque green / opaque blue, clear.
    const std::vector<uint8_t> rgba = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 0};
    ASSERT_TRUE(test_support::WritePng(m_folder.path("p.png"), 2, 2, rgba));
    const std::string bytes = test_support::readBytes(m_folder.path("p.png"));
    irr::video::IImage* picture = kivra::picture::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_NE(picture, nullptr);
    // The 2 x 2 picture is placed in a 64 x 64 texture of four bytes per texel.
    const std::vector<uint8_t> texture = kivra::picture::ToTextureBytes(picture, 64);
    picture->drop();
    ASSERT_EQ(texture.size(), 64u * 64 * 4);
    auto at = [&](int x, int y)
    {
        const uint8_t* p = &texture[(size_t(y) * 64 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // The picture's top row lands in row 62 and its bottom row in row 63, and colours are
    // premultiplied: red 255 at alpha 128 becomes 255 x 128 / 255 = 128, and the clear pixel's 9,
    // 9, 9 become 0.
    EXPECT_EQ(at(0, 62), (std::vector<int>{128, 0, 0, 128}));
    EXPECT_EQ(at(1, 62), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(at(0, 63), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(at(1, 63), (std::vector<int>{0, 0, 0, 0}));
    // Three pixels hold two non-zero bytes each, so six bytes in all.
    size_t lit = 0;
    for (size_t i = 0; i < texture.size(); ++i)
        lit += texture[i] != 0;
    EXPECT_EQ(lit, 2u + 2 + 2); // nothing outside the picture
}

} // namespace
