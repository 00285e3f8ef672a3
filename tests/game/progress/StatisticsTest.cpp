/*
 * Tests Statistics against the game fixture: counting catches, releases and event results at the
 * game singleton's location and spot, the saved block's byte layout, and how Load treats short or
 * impossible input. SaveBlock and LoadBlock pass each block through one file in the fixture's
 * folder, so tests can compare and splice raw bytes. Le32 builds the little-endian words the
 * expected layouts are made from. Load returns the bytes it consumed, or -1 when it rejects the
 * block.
 */
#include "Progress/Statistics.h"

#include "ProgressTestSupport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using progress_test::MakeFish;

class StatisticsTest : public progress_test::GameFixture
{
protected:
    // Each call rewrites the same block.bin, so the bytes returned belong only to this save.
    std::string SaveBlock(Statistics& stats)
    {
        const std::string path = m_folder.path("block.bin");
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_TRUE(stats.Save(file));
        std::fclose(file);
        return test_support::readBytes(path);
    }

    // Returns Load's own result: the count of bytes consumed, 0 for an empty file, or -1 for a
    // damaged block.
    int LoadBlock(Statistics& stats, const std::string& bytes)
    {
        const std::string path = m_folder.path("block.bin");
        test_support::writeBytes(path, bytes);
        FILE* file = std::fopen(path.c_str(), "rb");
        const int consumed = stats.Load(file);
        std::fclose(file);
        return consumed;
    }
};

// Low byte first, e.g. 450 gives bytes 0xc2, 0x01, 0, 0.
std::string Le32(uint32_t v)
{
    return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

TEST_F(StatisticsTest, CountsCatchesAtTheCurrentSpot)
{
    // OnFishCatch marks the spot from this singleton's m_location and m_spot, here
    // m_spotFished[2][1].
    CSingletonFast<GSGame>::s_instance = new GSGame();
    CSingletonFast<GSGame>::s_instance->m_location = 2;
    CSingletonFast<GSGame>::s_instance->m_spot = 1;
    Statistics stats;
    Fish bass = MakeFish(4, 2.5f);
    stats.OnFishCatch(&bass);
    stats.OnFishCatch(&bass);
    stats.OnFishRelease();
    // Three event results give one mission and one tournament won, so one of these codes counts as
    // neither.
    stats.OnEventFinish(0);
    stats.OnEventFinish(1);
    stats.OnEventFinish(2);
    EXPECT_EQ(stats.m_fishCaught, 2);
    EXPECT_FLOAT_EQ(stats.m_totalWeight, 5.0f);
    EXPECT_EQ(stats.GetFishMeetCount(), 1);
    EXPECT_EQ(stats.GetSpotFishedCount(), 1);
    EXPECT_EQ(stats.m_spotFished[2][1], 1);
    EXPECT_TRUE(stats.IsFishSpecieMeet(&bass));
    EXPECT_EQ(stats.m_fishReleased, 1);
    EXPECT_EQ(stats.m_missionsWon, 1);
    EXPECT_EQ(stats.m_tournamentsWon, 1);

    // A play state outside the world marks no spot; a fish without species meets nothing.
    CSingletonFast<GSGame>::s_instance->m_location = 7;
    Fish unknown;
    stats.OnFishCatch(&unknown);
    EXPECT_EQ(stats.GetSpotFishedCount(), 1);
    EXPECT_EQ(stats.GetFishMeetCount(), 1);
    EXPECT_FALSE(stats.IsFishSpecieMeet(&unknown));
}

TEST_F(StatisticsTest, BlockHasItsLayoutAndRoundTrips)
{
    Statistics stats;
    stats.m_fishCaught = 12;
    stats.m_missionsWon = 3;
    stats.m_tournamentsWon = 2;
    stats.m_moneySpent = 450;
    stats.m_totalWeight = 1.5f;
    stats.m_fishReleased = 7;
    stats.m_extraCount = -1;
    stats.m_speciesMet[0] = 1;
    stats.m_speciesMet[28] = 1;
    stats.m_spotFished[0][2] = 1;
    stats.m_spotFished[4][0] = 1;

    // Seven 4-byte words (28 bytes), 0x3fc00000 being 1.5f, then 29 species flags and 15 spot
    // flags: 72 bytes.
    std::string expected = Le32(12) + Le32(3) + Le32(2) + Le32(450) + Le32(0x3fc00000) + Le32(7) + Le32(0xffffffff);
    std::string species(29, '\0');
    species[0] = species[28] = 1;
    std::string spots(15, '\0');
    // Spot flags run location by location, three per location: [0][2] is byte 2, [4][0] is byte
    // 12.
    spots[2] = spots[12] = 1;
    expected += species + spots;
    const std::string block = SaveBlock(stats);
    ASSERT_EQ(block.size(), 72u);
    EXPECT_EQ(block, expected);

    Statistics back;
    EXPECT_EQ(LoadBlock(back, block), 72);
    EXPECT_EQ(SaveBlock(back), block);

    Statistics cheated;
    cheated.Cheat();
    Statistics loaded;
    // Cheat fills every flag and large counts, and a cheated block still loads whole.
    EXPECT_EQ(LoadBlock(loaded, SaveBlock(cheated)), 72);
    EXPECT_EQ(loaded.GetFishMeetCount(), 29);
    EXPECT_EQ(loaded.GetSpotFishedCount(), 15);
    EXPECT_EQ(loaded.m_extraCount, 99999999);
    EXPECT_EQ(loaded.m_missionsWon, 27);
    EXPECT_EQ(loaded.m_tournamentsWon, 23);
}

TEST_F(StatisticsTest, ShortBlockKeepsTheFieldsItDoesNotReach)
{
    Statistics written;
    written.Cheat();
    const std::string block = SaveBlock(written);

    Statistics stats;
    stats.m_spotFished[1][1] = 1;
    stats.m_speciesMet[5] = 1;
    // 30 bytes are the 28-byte words plus species flags 0 and 1; anything past the cut keeps its
    // earlier value, and the count is still returned.
    EXPECT_EQ(LoadBlock(stats, block.substr(0, 30)), 30);
    EXPECT_EQ(stats.m_fishCaught, 9999);
    EXPECT_EQ(stats.m_extraCount, 99999999);
    EXPECT_EQ(stats.m_speciesMet[0], 1); // read before the cut
    EXPECT_EQ(stats.m_speciesMet[2], 0); // after it
    EXPECT_EQ(stats.m_speciesMet[5], 1);
    EXPECT_EQ(stats.GetSpotFishedCount(), 1);

    Statistics empty;
    // Nothing to read: 0 consumed and the defaults stay.
    EXPECT_EQ(LoadBlock(empty, std::string()), 0);
    EXPECT_EQ(empty.m_fishCaught, 0);
}

// What no play can make marks the block damaged: every field back to its default.
TEST_F(StatisticsTest, ImpossibleValuesMarkTheBlockDamaged)
{
    Statistics written;
    written.m_fishCaught = 5;
    written.m_totalWeight = 12.5f;
    written.m_speciesMet[3] = 1;
    const std::string sound = SaveBlock(written);
    const struct
    {
        const char* what;
        size_t at;
        std::string bytes;
    } cases[] = {{"fish caught -1", 0, Le32(0xffffffff)},
                 {"missions won -1", 4, Le32(0xffffffff)},
                 {"tournaments won -2^31", 8, Le32(0x80000000)},
                 {"money spent -5", 12, Le32(0xfffffffb)},
                 {"weight NaN", 16, Le32(0x7fc00000)},
                 {"weight infinite", 16, Le32(0x7f800000)},
                 {"weight -1", 16, Le32(0xbf800000)},
                 {"fish released -1", 20, Le32(0xffffffff)},
                 {"species flag 2", 28 + 4, std::string(1, '\x02')},
                 {"spot flag 255", 57 + 14, std::string(1, '\xff')}};
    // Each case splices one bad field into a sound block; offset 32 is species flag 4 and 71 is
    // the last spot flag (57 = 28 + 29).
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string block = sound;
        block.replace(c.at, c.bytes.size(), c.bytes);
        Statistics stats;
        // Preset so the test shows a rejected load resets fields instead of leaving them.
        stats.m_missionsWon = 9;
        EXPECT_EQ(LoadBlock(stats, block), -1);
        EXPECT_EQ(stats.m_fishCaught, 0);
        EXPECT_EQ(stats.m_missionsWon, 0);
        EXPECT_EQ(stats.m_totalWeight, 0.0f);
        EXPECT_EQ(stats.GetFishMeetCount(), 0);
        EXPECT_EQ(stats.GetSpotFishedCount(), 0);
    }
    // The extra count is read by nothing: a negative one is kept.
    std::string block = sound;
    // Offset 24 is m_extraCount, the seventh word.
    block.replace(24, 4, Le32(0xffffffff));
    Statistics stats;
    EXPECT_EQ(LoadBlock(stats, block), 72);
    EXPECT_EQ(stats.m_extraCount, -1);
    EXPECT_EQ(stats.m_fishCaught, 5);
}

} // namespace
