// The client's pack, sprite description and picture writers: the name hash, the pack table, the
// refusal of names the client could not tell apart, and the exact layouts of the pictures.
#include "content/client/BSpriteWriter.h"
#include "content/client/ClientPackWriter.h"
#include "content/client/GtxWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace
{
uint32_t U32(const std::string& bytes, size_t at)
{
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

content::GtxPicture Solid(int width, int height, std::initializer_list<uint8_t> rgba)
{
    content::GtxPicture p{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        p.rgba.insert(p.rgba.end(), rgba);
    return p;
}

TEST(ClientPackWriterTest, NameHashFoldsCaseAndSlashesAndTakesBytesSigned)
{
    using content::ClientPackWriter;
    EXPECT_EQ(ClientPackWriter::NameHash("a"), 97u);
    EXPECT_EQ(ClientPackWriter::NameHash("ab"), 97u * 31 + 98);
    EXPECT_EQ(ClientPackWriter::NameHash("Fonts/Font1.BSPRITE"), ClientPackWriter::NameHash("fonts\\font1.bsprite"));
    EXPECT_EQ(ClientPackWriter::NameHash("\xE9"), 0xFFFFFFE9u); // 0xE9 is -23
    EXPECT_EQ(ClientPackWriter::NameHash("a\xE9"), 97u * 31 - 23);
}

TEST(ClientPackWriterTest, TableIsSortedByUnsignedHashAndEndsWithTheEndOffset)
{
    content::ClientPackWriter pack;
    pack.add("\xE9", "high");   // hash 0xFFFFFFE9: last, though negative as a signed value
    pack.add("b", "second");
    pack.add("a", "first");
    for (bool deflate : {false, true})
    {
        const std::string bytes = pack.bytes(deflate);
        ASSERT_EQ(U32(bytes, 0), 3u);
        EXPECT_EQ(U32(bytes, 4), deflate ? 1u : 0u);
        EXPECT_EQ(U32(bytes, 8), 97u);
        EXPECT_EQ(U32(bytes, 16), 98u);
        EXPECT_EQ(U32(bytes, 24), 0xFFFFFFE9u);
        EXPECT_EQ(U32(bytes, 12), 40u); // after the header and four table entries
        EXPECT_EQ(U32(bytes, 36), bytes.size());
        EXPECT_EQ(U32(bytes, 40), 5u); // "first", its size before compression
        if (!deflate)
        {
            EXPECT_EQ(bytes.substr(44, 5), "first");
        }
    }
    // An empty pack has only the end entry.
    const std::string empty = content::ClientPackWriter().bytes(false);
    ASSERT_EQ(empty.size(), 16u);
    EXPECT_EQ(U32(empty, 0), 0u);
    EXPECT_EQ(U32(empty, 12), 16u);
}

TEST(ClientPackWriterTest, NamesTheClientCannotTellApartAreRefused)
{
    struct Case
    {
        const char* first;
        const char* second;
    } cases[] = {
        {"b!", "a@"},                   // 98 * 31 + 33 == 97 * 31 + 64
        {"Menu.gtx", "menu.GTX"},       // letter case
        {"a/b", "A\\B"},                // slash and backslash
    };
    for (const Case& c : cases)
    {
        content::ClientPackWriter pack;
        pack.add(c.first, "x");
        EXPECT_THROW(pack.add(c.second, "y"), std::invalid_argument) << c.second;
    }
    content::ClientPackWriter pack;
    EXPECT_THROW(pack.add("", "x"), std::invalid_argument);
    EXPECT_THROW(pack.add(std::string(128, 'n'), "x"), std::invalid_argument);
    EXPECT_NO_THROW(pack.add(std::string(127, 'n'), "x"));
}

TEST(GtxWriterTest, DataSizesAreExactForEachLayout)
{
    const content::GtxPicture picture = Solid(32, 32, {10, 20, 30, 255});
    EXPECT_EQ(content::WriteGtxPaletted(picture, 4).size(), 12u + 544);
    EXPECT_EQ(content::WriteGtxPaletted(picture, 8).size(), 12u + 1536);
    EXPECT_EQ(content::WriteGtxRgba(picture).size(), 12u + 4096);
    const std::string header = content::WriteGtxPaletted(Solid(64, 16, {0, 0, 0, 255}), 4).substr(0, 12);
    EXPECT_EQ(header, std::string("\x92\x8B\x00\x00\x40\x00\x10\x00\x00\x00\x00\x00", 12));
}

TEST(GtxWriterTest, RowsAreStoredBottomUpWithTransparencyAsTheMagentaKey)
{
    // Two columns, three rows: the top row opaque white, the others transparent.
    content::GtxPicture picture = Solid(2, 3, {0, 0, 0, 0});
    for (int i = 0; i < 8; ++i)
        picture.rgba[static_cast<size_t>(i)] = 255;
    const std::string eight = content::WriteGtxPaletted(picture, 8);
    EXPECT_EQ(eight.substr(12, 4), std::string("\x1F\xF8\xFF\xFF", 4)); // key colour first, then white
    EXPECT_EQ(eight.substr(12 + 512), std::string("\x00\x00\x00\x00\x01\x01", 6));
    const std::string four = content::WriteGtxPaletted(picture, 4);
    EXPECT_EQ(four.substr(12 + 32), std::string("\x00\x00\x11", 3)); // left pixel in the high half
    const std::string rgba = content::WriteGtxRgba(picture);
    EXPECT_EQ(rgba.substr(12 + 16), std::string(8, '\xFF'));

    // An opaque pixel of the key colour itself stays opaque, one blue step away.
    const std::string magenta = content::WriteGtxPaletted(Solid(2, 1, {248, 0, 248, 255}), 4);
    EXPECT_EQ(magenta.substr(14, 2), std::string("\x1E\xF8", 2));
}

TEST(GtxWriterTest, PicturesThePaletteCannotHoldAreRefused)
{
    content::GtxPicture picture{16, 2, {}};
    for (int i = 0; i < 32; ++i)
        picture.rgba.insert(picture.rgba.end(), {static_cast<uint8_t>(i * 8), 0, 0, 255});
    EXPECT_THROW(content::WriteGtxPaletted(picture, 4), std::invalid_argument); // 32 colours and the key
    EXPECT_NO_THROW(content::WriteGtxPaletted(picture, 8));
    EXPECT_THROW(content::WriteGtxPaletted(Solid(3, 1, {0, 0, 0, 255}), 4), std::invalid_argument); // odd width
    EXPECT_THROW(content::WriteGtxRgba(content::GtxPicture{2, 2, std::vector<uint8_t>(15)}), std::invalid_argument);
}

TEST(BSpriteWriterTest, FrameModulesCarryTheHighBitsOfTheirModule)
{
    std::vector<content::BSpriteModule> modules(301, content::BSpriteModule{1, 2, 3, 4});
    content::BSpriteFrame frame;
    frame.modules.push_back({300, -5, 7, 0x05});
    frame.width = 200;
    const std::string bytes = content::WriteBSprite(modules, {frame});
    ASSERT_EQ(bytes.size(), 8u + 301 * 8 + 2 + 6 + 2 + 4 + 4 + 4);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xDF\x03\x30\x04\x00\x00\x2D\x01", 8));
    const size_t fm = 8 + 301 * 8 + 2;
    EXPECT_EQ(bytes.substr(fm, 6), std::string("\x2C\xFB\xFF\x07\x00\x45", 6)); // 300 = 0x12C
    EXPECT_EQ(bytes.substr(fm + 6, 6), std::string("\x01\x00\x01\x00\x00\x00", 6));
    EXPECT_EQ(static_cast<unsigned char>(bytes[fm + 6 + 6 + 2]), 200u); // the rectangle's width byte

    frame.modules[0].module = 301;
    EXPECT_THROW(content::WriteBSprite(modules, {frame}), std::invalid_argument);
}
} // namespace
