// Row and pixel conversions between the encodings of files and images.
#include "video/images/CColorConverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace irr;
using namespace irr::video;

namespace
{

std::vector<u16> words16(const std::vector<u8>& bytes)
{
    // The bytes are read as 16-bit words in host order, and an odd last byte is dropped.
    std::vector<u16> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

TEST(ColorConverterRows, BitRowsStartOnByteBoundaries)
{
    // Width 3: one byte per row for 1 bit, two bytes per row for 4 bits (the last low nibble unused).
    const u8 oneBit[] = {0xA0, 0x40};
    std::vector<u8> out(3 * 2 * 2);
    CColorConverter::convert1BitTo16Bit(oneBit, out.data(), 3, 2);
    // 0xA0 gives bits 1, 0, 1 and 0x40 gives 0, 1, 0; a set bit becomes 0xFFFF and a clear bit
    // becomes 0x8000, black with the alpha bit set.
    EXPECT_EQ(words16(out), (std::vector<u16>{0xFFFF, 0x8000, 0xFFFF, 0x8000, 0xFFFF, 0x8000}));

    u32 palette[16] = {};
    palette[1] = 0x00FF0000; // red
    palette[2] = 0x0000FF00; // green
    palette[3] = 0x000000FF; // blue
    palette[4] = 0xAA808080; // the top byte is not read
    const u8 fourBit[] = {0x12, 0x3F, 0x41, 0x2E};
    CColorConverter::convert4BitTo16Bit(fourBit, out.data(), 3, 2, palette);
    // Row 2's nibbles 4, 1, 2 start with the gray entry: each 0x80 channel becomes 16 in five
    // bits, and with the alpha bit set that makes 0xC210. The F and E nibbles are never read.
    EXPECT_EQ(words16(out), (std::vector<u16>{0xFC00, 0x83E0, 0x801F, 0xC210, 0xFC00, 0x83E0}));
}

TEST(ColorConverterRows, FillIsSkippedInTheRoutinesUnit)
{
    struct Case
    {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*convert)(const void*, void*, s32 linepad);
        s32 linepad;
        std::vector<u8> input;
        std::vector<u8> expected;
    };
    const Case cases[] = {
        {"8 bit, fill of 2 bytes",
         [](const void* in, void* out, s32 pad)
         {
             // The palette is static so it outlives each call; entry 1 is white, so pixel 1 gives
             // FF FF and pixel 0 gives black with alpha, 00 80.
             static const u32 palette[256] = {0x000000, 0xFFFFFF};
             CColorConverter::convert8BitTo16Bit(in, out, 1, 2, palette, pad);
         },
         2,
         {1, 9, 9, 0},
         {0xFF, 0xFF, 0x00, 0x80}},
        {"16 bit, fill of 3 bytes skips 2",
         [](const void* in, void* out, s32 pad) { CColorConverter::convert16BitTo16Bit(in, out, 1, 2, pad); },
         3,
         {0x34, 0x12, 9, 9, 0x78, 0x56},
         {0x34, 0x12, 0x78, 0x56}},
        {"24 bit, fill of 1 byte",
         [](const void* in, void* out, s32 pad) { CColorConverter::convert24BitTo24Bit(in, out, 1, 2, pad); },
         1,
         {1, 2, 3, 9, 4, 5, 6},
         {1, 2, 3, 4, 5, 6}},
        {"32 bit, fill of 1 word skips 4 bytes",
         [](const void* in, void* out, s32 pad) { CColorConverter::convert32BitTo32Bit(in, out, 1, 2, pad); },
         1,
         {1, 2, 3, 4, 9, 9, 9, 9, 5, 6, 7, 8},
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases)
    {
        // The output is prefilled with 0xEE, so any byte the routine skipped or overran would show
        // in the comparison.
        std::vector<u8> out(c.expected.size(), 0xEE);
        c.convert(c.input.data(), out.data(), c.linepad);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(ColorConverterRows, FlipWritesTheFirstInputRowLast)
{
    const u8 in[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<u8> out(9);
    // The two trailing flags flip the rows and swap each pixel's bytes, so the row 7 8 9 is
    // written first, as 9 8 7.
    CColorConverter::convert24BitTo24Bit(in, out.data(), 1, 3, 0, true, true);
    EXPECT_EQ(out, (std::vector<u8>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(ColorConverterRows, MissingBuffersOrPaletteLeaveTheOutputAlone)
{
    const u8 in[4] = {1, 2, 3, 4};
    std::vector<u8> out(8, 0xEE);
    // A null palette, a null input and a height of 0 each end the call without any write.
    CColorConverter::convert8BitTo16Bit(in, out.data(), 2, 2, nullptr);
    CColorConverter::convert32BitTo32Bit(nullptr, out.data(), 1, 1);
    CColorConverter::convert16BitTo16Bit(in, out.data(), 1, 0);
    EXPECT_EQ(out, std::vector<u8>(8, 0xEE));
}

struct ViaFormatCase
{
    ECOLOR_FORMAT from;
    std::vector<u8> source;
    ECOLOR_FORMAT to;
    std::vector<u8> expected;
};

TEST(ColorConverterPixels, ConvertViaFormatKnownPairs)
{
    // Source and expected bytes are listed low byte first, so {0xFF, 0x7F} is the word 0x7FFF.
    const ViaFormatCase cases[] = {
        // 0x7FFF: white without alpha bit; channels widened by repeating their top bits.
        {ECF_A1R5G5B5, {0xFF, 0x7F}, ECF_A8R8G8B8, {0xFF, 0xFF, 0xFF, 0x00}},
        {ECF_A1R5G5B5, {0x1F, 0xFC}, ECF_R8G8B8, {0xF8, 0x00, 0xF8}},
        {ECF_A1R5G5B5, {0xFF, 0xFF}, ECF_R5G6B5, {0xDF, 0xFF}},
        // R5G6B5 white is not widened: 0xFFF8FCF8.
        {ECF_R5G6B5, {0xFF, 0xFF}, ECF_A8R8G8B8, {0xF8, 0xFC, 0xF8, 0xFF}},
        {ECF_R5G6B5, {0xFF, 0xFF}, ECF_A1R5G5B5, {0xFF, 0xFF}},
        {ECF_R5G6B5, {0x00, 0xF8}, ECF_R8G8B8, {0xF8, 0x00, 0x00}},
        {ECF_R8G8B8, {0xFF, 0x80, 0x08}, ECF_A1R5G5B5, {0x01, 0xFE}},
        {ECF_R8G8B8, {0xFF, 0x80, 0x08}, ECF_R5G6B5, {0x01, 0xFC}},
        {ECF_R8G8B8, {0x11, 0x22, 0x33}, ECF_A8R8G8B8, {0x33, 0x22, 0x11, 0xFF}},
        {ECF_A8R8G8B8, {0x33, 0x22, 0x11, 0x80}, ECF_R8G8B8, {0x11, 0x22, 0x33}},
        {ECF_A8R8G8B8, {0xF8, 0x00, 0x00, 0x80}, ECF_A1R5G5B5, {0x1F, 0x80}},
        {ECF_A8R8G8B8, {0x00, 0x00, 0xF8, 0x7F}, ECF_R5G6B5, {0x00, 0xF8}},
        // 0x80112233 becomes 0x11223380.
        {ECF_A8R8G8B8, {0x33, 0x22, 0x11, 0x80}, ECF_R8G8B8A8, {0x80, 0x33, 0x22, 0x11}},
    };
    for (const ViaFormatCase& c : cases)
    {
        // 0xEE prefill shows any byte the conversion leaves unwritten.
        std::vector<u8> out(c.expected.size(), 0xEE);
        CColorConverter::convert_viaFormat(c.source.data(), c.from, 1, out.data(), c.to);
        EXPECT_EQ(out, c.expected) << "from " << c.from << " to " << c.to;
    }
}

TEST(ColorConverterPixels, ConvertViaFormatLeavesUnknownPairsAlone)
{
    const u8 source[4] = {1, 2, 3, 4};
    for (const auto& pair : {std::make_pair(ECF_A8, ECF_A8R8G8B8), std::make_pair(ECF_A8R8G8B8, ECF_A8),
                             std::make_pair(ECF_R8G8B8A8, ECF_A8R8G8B8), std::make_pair(ECF_R8G8B8, ECF_R8G8B8A8)})
    {
        std::vector<u8> out(4, 0xEE);
        // For these pairs convert_viaFormat writes nothing, and the prefill stays.
        CColorConverter::convert_viaFormat(source, pair.first, 1, out.data(), pair.second);
        EXPECT_EQ(out, std::vector<u8>(4, 0xEE)) << pair.first << " to " << pair.second;
    }
}

TEST(ColorConverterPixels, ConvertPixelsFallsBackToColours)
{
    // Pairs the direct table lacks still convert, through a colour.
    const u8 alpha[2] = {0x40, 0xC0};
    std::vector<u8> out(8, 0xEE);
    CColorConverter::convertPixels(alpha, ECF_A8, 2, out.data(), ECF_A8R8G8B8);
    // Each alpha byte becomes a black pixel with that alpha, stored low byte first as 0, 0, 0,
    // alpha.
    EXPECT_EQ(out, (std::vector<u8>{0, 0, 0, 0x40, 0, 0, 0, 0xC0}));

    const u8 rgb[3] = {0x11, 0x22, 0x33};
    CColorConverter::convertPixels(rgb, ECF_R8G8B8, 1, out.data(), ECF_R8G8B8A8);
    // Only the first four bytes hold the converted pixel; the rest is left from the previous call.
    EXPECT_EQ(std::vector<u8>(out.begin(), out.begin() + 4), (std::vector<u8>{0xFF, 0x33, 0x22, 0x11}));
}

TEST(ColorConverterPixels, WriterRowOrders)
{
    const u8 red[2] = {0x00, 0xFC}; // opaque A1R5G5B5 red
    std::vector<u8> out(3);
    CColorConverter::convert_A1R5G5B5toR8G8B8(red, 1, out.data());
    // The two routines write the same red in opposite byte orders: blue first for R8G8B8, red
    // first for B8G8R8.
    EXPECT_EQ(out, (std::vector<u8>{0x00, 0x00, 0xF8}));
    CColorConverter::convert_A1R5G5B5toB8G8R8(red, 1, out.data());
    EXPECT_EQ(out, (std::vector<u8>{0xF8, 0x00, 0x00}));

    const u8 argb[4] = {0x33, 0x22, 0x11, 0x80}; // 0x80112233
    CColorConverter::convert_A8R8G8B8toB8G8R8(argb, 1, out.data());
    EXPECT_EQ(out, (std::vector<u8>{0x33, 0x22, 0x11}));

    const u8 r5g6b5[2] = {0x1F, 0xF8}; // red 31, blue 31
    CColorConverter::convert_R5G6B5toR8G8B8(r5g6b5, 1, out.data());
    EXPECT_EQ(out, (std::vector<u8>{0xF8, 0x00, 0xF8}));
    const u8 green[2] = {0xE0, 0x07}; // green 63
    std::vector<u8> packed(2);
    CColorConverter::convert_R5G6B5toA1R5G5B5(green, 1, packed.data());
    // The six-bit green 63 drops to five bits (31), and the alpha bit is set, giving 0x83E0.
    EXPECT_EQ(words16(packed), (std::vector<u16>{0x83E0}));
}

} // namespace
