/*
 * Pins down the colour types by their observable results: SColor's byte layout against its ARGB
 * integer, channel-wise interpolation, packing into 16-bit formats, and the byte-to-float round
 * trip through SColorf. Expected colours are compared as packed integers.
 */
#include "SColor.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace irr;
using video::SColor;
using video::SColorf;

TEST(SColor, HoldsRedGreenBlueAlphaInMemoryAndReadsARGBIntegers)
{
    const SColor c(0x80, 0x11, 0x22, 0x33); // alpha, red, green, blue
    u8 bytes[4];
    // In the raw bytes, red, green and blue come first and alpha last, while toARGB puts alpha in
    // the top byte and toMemoryWord swaps the red and blue places of that integer.
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x33);
    EXPECT_EQ(bytes[3], 0x80);
    EXPECT_EQ(c.toARGB(), 0x80112233u);
    EXPECT_EQ(c.toMemoryWord(), 0x80332211u);
    EXPECT_EQ(SColor(0x80112233u), c);
    EXPECT_NE(SColor(0x81112233u), c);
}

TEST(SColor, InterpolatesChannelByChannelWithClampedFactor)
{
    const SColor self(255, 200, 100, 0);
    const SColor other(0, 0, 200, 255);
    // d is the weight of self: at 0.25, green is 100*0.25 + 200*0.75 = 175 and blue is 255*0.75 =
    // 191.25, cut to 191.
    struct Case
    {
        f32 d;
        SColor expected;
    } cases[] = {
        {1.5f, self},                       // above 1: this colour
        {1.0f, self},                       //
        {-1.0f, other},                     // below 0: the other colour
        {0.0f, other},                      //
        {0.5f, SColor(127, 100, 150, 127)}, // halves truncated toward zero
        {0.25f, SColor(63, 50, 175, 191)},  // three quarters of the way to other
    };
    for (const Case& c : cases)
        EXPECT_EQ(self.getInterpolated(other, c.d).toARGB(), c.expected.toARGB()) << "d = " << c.d;
}

TEST(SColor, PacksToSixteenBitFormats)
{
    // In the third case the channels 0x08, 0x10 and 0x18 keep their top five bits, 1, 2 and 3,
    // which gives 0x0443. R5G6B5 keeps six green bits (4), which gives 0x0883.
    struct Case
    {
        SColor color;
        u16 a1r5g5b5;
        u16 r5g6b5;
    } cases[] = {
        {SColor(255, 255, 255, 255), 0xFFFF, 0xFFFF},
        {SColor(255, 255, 0, 0), 0xFC00, 0xF800},
        {SColor(0x7F, 0x08, 0x10, 0x18), 0x0443, 0x0883}, // alpha below 128 drops the alpha bit
        {SColor(0x80, 0, 0, 0), 0x8000, 0x0000},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.color.toA1R5G5B5(), c.a1r5g5b5) << std::hex << c.color.toARGB();
        EXPECT_EQ(c.color.toR5G6B5(), c.r5g6b5) << std::hex << c.color.toARGB();
    }
}

TEST(SColorf, ConvertsFromAndBackToBytes)
{
    const SColorf f(SColor(255, 0, 51, 255));
    EXPECT_FLOAT_EQ(f.r, 0.f);
    EXPECT_NEAR(f.g, 0.2f, 1e-6f);
    EXPECT_NEAR(f.b, 1.f, 1e-6f);
    EXPECT_NEAR(f.a, 1.f, 1e-6f);
    // Every byte value in each channel must survive the trip to float and back unchanged.
    for (u32 v = 0; v < 256; ++v)
    {
        const SColor c(v, 255 - v, v, v / 2);
        EXPECT_EQ(SColorf(c).toSColor(), c) << v;
    }
}
