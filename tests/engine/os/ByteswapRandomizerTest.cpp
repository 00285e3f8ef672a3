/*
 * Checks the byte-swap helpers on 16-bit, 32-bit and float values, and the static random
 * generator's sequence from fixed seeds. The generator's seed is shared static state, so each
 * random test saves it first and puts it back at the end.
 */
#include "OsServices.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using namespace irr;

TEST(ByteswapTest, ReversesTheBytesOfEachWidth)
{
    EXPECT_EQ(os::Byteswap::byteswap(u16(0x1234)), 0x3412);
    // 0x1280 swaps to 0x8012, whose top bit makes the signed result negative. -2 is 0xFFFE and
    // swaps to 0xFEFF.
    EXPECT_EQ(os::Byteswap::byteswap(s16(0x1280)), s16(0x8012));
    EXPECT_EQ(os::Byteswap::byteswap(s16(-2)), s16(0xFEFF));
    EXPECT_EQ(os::Byteswap::byteswap(u32(0x12345678)), 0x78563412u);
    EXPECT_EQ(os::Byteswap::byteswap(u32(0xFF000001)), 0x010000FFu);
    EXPECT_EQ(os::Byteswap::byteswap(s32(0x000000F0)), s32(0xF0000000));
    EXPECT_EQ(os::Byteswap::byteswap(s32(-1)), -1);
}

TEST(ByteswapTest, ReversesTheBitPatternOfAFloat)
{
    struct Case
    {
        f32 value;
        u32 swappedBits;
    };
    // 1.0f is 0x3F800000 in IEEE single precision, so its reversed bytes read 0x0000803F. Swapping
    // twice gives the value back.
    const Case cases[] = {{1.0f, 0x0000803Fu}, {-2.5f, 0x000020C0u}, {0.0f, 0u}};
    for (const Case& c : cases)
    {
        const f32 swapped = os::Byteswap::byteswap(c.value);
        u32 bits;
        std::memcpy(&bits, &swapped, sizeof(bits));
        EXPECT_EQ(bits, c.swappedBits) << c.value;
        EXPECT_EQ(os::Byteswap::byteswap(swapped), c.value);
    }
}

// Expected values computed independently as seed × 40,692 mod 2,147,483,399.
TEST(RandomizerTest, FollowsTheGeneratorFromTheStartSeed)
{
    const s32 saved = os::Randomizer::seed;
    os::Randomizer::seed = 0x0F0F0F0F;
    const s32 expected[] = {632802407, 1669591634, 1237959964, 1548764745, 139693087, 2539051};
    for (s32 e : expected)
        EXPECT_EQ(os::Randomizer::rand(), e);
    os::Randomizer::seed = saved;
}

TEST(RandomizerTest, StaysInRangeAtTheEdgesOfTheSeed)
{
    struct Case
    {
        s32 seed;
        s32 first;
        s32 second;
    };
    // Seed 1 gives 1 × 40692. Seed 2147483398 is the modulus minus one, so its product leaves the
    // modulus minus 40692, which is 2147442707, still inside the range.
    const Case cases[] = {
        {1, 40692, 1655838864},
        {2147483398, 2147442707, 491644535},
    };
    const s32 saved = os::Randomizer::seed;
    for (const Case& c : cases)
    {
        os::Randomizer::seed = c.seed;
        EXPECT_EQ(os::Randomizer::rand(), c.first) << c.seed;
        EXPECT_EQ(os::Randomizer::rand(), c.second) << c.seed;
    }
    os::Randomizer::seed = saved;
}

} // namespace
