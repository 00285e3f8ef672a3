// Reeling in the launched game on the generated spot: circling the reel, and a hooked fish held at
// one slack while the line's limits, the reel-in voices and the vibrations run.
#include "ReelRun.h"

#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Actors/Gear.h"
#include "Actors/PSReeling.h"
#include "GlobalServices.h"

#include "host/FrameTimer.h"
#include "host/Record.h"
#include "support/Gestures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cast_test
{
namespace
{
class ReelingTest : public ReelRun
{
protected:
    //! The first fish is hooked and fights in a move that leaves the slack alone (the hook's).
    Fish* Hook()
    {
        Fish* fish = Play()->m_fishes.at(0);
        FSStruggle* fight = new FSStruggle();
        fish->SetState(fight);
        fight->m_subState = 0;
        Angler()->m_hookedFish = fish;
        Angler()->m_isHooked = true;
        return fish;
    }

    //! The record's vibrations, each as the time from its first to its last entry: the device
    //! plays the alert in every frame that began with vibration time left.
    static std::vector<unsigned int> VibrationSpans()
    {
        std::vector<unsigned int> spans;
        uint64_t first = 0, last = 0;
        const auto entries = host::Record::entries("vibrate");
        for (size_t i = 0; i <= entries.size(); ++i)
        {
            if (i == entries.size() || (i > 0 && entries[i].timeMillis - last > 100))
                spans.push_back(static_cast<unsigned int>(last - first));
            if (i == entries.size())
                break;
            if (i == 0 || entries[i].timeMillis - last > 100)
                first = entries[i].timeMillis;
            last = entries[i].timeMillis;
        }
        if (entries.empty())
            spans.clear();
        return spans;
    }

    //! Frames at that slack until the line breaks (at most limit frames); the full-tension time
    //! then, or 0 when it held.
    unsigned int HoldUntilBroken(float slack, int limit)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            Angler()->m_lineSlack = slack;
            Frame();
            if (Angler()->m_lineBroken)
                return Reeling()->m_tautTime;
        }
        return 0;
    }
};

TEST_F(ReelingTest, CirclingTheReelReelsTheLureBackAndEndsTheCast)
{
    CastToReeling();
    Angler()->IsLineNear();
    const int start = Angler()->m_lineTipDistance;
    float fastest = 0.f;
    bool aiming = false;
    m_game->m_afterUpdate = [&]()
    {
        if (AnglerState() == "PSReeling")
            fastest = std::max(fastest, Angler()->m_reelSpeed);
        else if (!aiming && AnglerState() == "PSTurning")
        {
            aiming = true;
            host::FrameTimer::main().stop();
        }
    };
    const size_t heard = m_game->m_sounds.size();
    // Reel centre and reach of the left-handed layout; a quarter turn every 4 frames.
    Run(3000, test_support::CircleTheReel(0, 88.f, 227.f, 60.f, 12.f, 16, 2900));
    m_game->m_afterUpdate = nullptr;
    EXPECT_GT(fastest, 0.f);
    EXPECT_LE(fastest, 45.f + 7.f * 3);
    EXPECT_TRUE(aiming) << "the line is still " << Angler()->m_lineTipDistance << " of " << start << " out";
    int loops = 0;
    for (size_t i = heard; i < m_game->m_sounds.size(); ++i)
        if (m_game->m_sounds[i].id == PSReeling::kReelSound && m_game->m_sounds[i].kind == "PlaySound")
        {
            EXPECT_TRUE(m_game->m_sounds[i].loop);
            ++loops;
        }
    EXPECT_GE(loops, 1);
}

TEST_F(ReelingTest, TheLineBreaksAfterItsTimeAtFullTensionUnlessUnbreakable)
{
    CastToReeling();
    Hook();
    // Line row 0 at the first location: 5000 ms, twice that with the super-easy toggle.
    const struct
    {
        bool superEasy;
        bool safe;
        unsigned int allowed;
    } cases[] = {{false, false, 5000u}, {true, false, 10000u}, {false, true, 0u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.allowed);
        Play()->m_cheatAttract = c.superEasy;
        Play()->m_safeLine = c.safe;
        // One frame above 0 starts the count over.
        HoldUntilBroken(0.f, 40);
        ASSERT_FALSE(Angler()->m_lineBroken);
        HoldUntilBroken(0.2f, 1);
        EXPECT_EQ(Reeling()->m_tautTime, 0u);
        const unsigned int taut = HoldUntilBroken(0.f, 1000);
        if (c.safe)
        {
            EXPECT_EQ(taut, 0u);
            EXPECT_FALSE(Angler()->m_lineBroken);
            // Nor does its slack leave the gauge's range, either way, so that it eases as soon as
            // the player stops reeling.
            for (const float beyond : {-6.f, 7.f})
            {
                Angler()->m_lineSlack = beyond;
                Frame();
                EXPECT_GE(Angler()->m_lineSlack, 0.f);
                EXPECT_LE(Angler()->m_lineSlack, 1.f);
                EXPECT_FALSE(Angler()->m_fishEscaped);
            }
            continue;
        }
        EXPECT_GT(taut, c.allowed);
        EXPECT_LE(taut, c.allowed + 50);
        HoldUntilBroken(0.5f, 1);
        EXPECT_FALSE(Angler()->m_lineBroken) << "recomputed every frame";
    }
    // Full slack: the fish escapes, also while the line is unbreakable only in tension.
    Play()->m_safeLine = false;
    HoldUntilBroken(1.f, 1);
    EXPECT_TRUE(Angler()->m_fishEscaped);
}

// The allowance comes from the equipped line's row and the play's location: rows and locations
// where the two differ, so that either taken for the other shows.
TEST_F(ReelingTest, TheLineHoldsForTheEquippedRowAtThePlayedLocation)
{
    CastToReeling();
    Hook();
    Play()->m_cheatAttract = false;
    Play()->m_safeLine = false;
    const int location = Play()->m_location;
    const LINE line = static_cast<LINE>(Gear::GetInstance()->GetLineIndex());
    const struct
    {
        LINE row;
        int location;
        unsigned int allowed; //!< with the two swapped: 3000, 6000, 3500, 5000
    } cases[] = {{LINE_2, 3, 4000u}, {LINE_0, 2, 3000u}, {LINE_4, 1, 7000u}, {LINE_1, 0, 5500u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.row) + " at location " + std::to_string(c.location));
        Gear::GetInstance()->SetLineIndex(c.row);
        Play()->m_location = c.location;
        HoldUntilBroken(0.5f, 1);
        ASSERT_FALSE(Angler()->m_lineBroken);
        const unsigned int taut = HoldUntilBroken(0.f, 1000);
        EXPECT_GT(taut, c.allowed);
        EXPECT_LE(taut, c.allowed + 50);
    }
    HoldUntilBroken(0.5f, 1);
    Play()->m_location = location;
    Gear::GetInstance()->SetLineIndex(line);
}

TEST_F(ReelingTest, ReelInVoicesAndVibrationsKeepTheirSpacing)
{
    CastToReeling();
    Hook();
    m_game->m_settings.m_vibration = 1;
    host::Record::clear();
    const size_t heard = m_game->m_sounds.size();
    std::vector<std::pair<unsigned int, unsigned int>> voices;
    m_game->m_afterUpdate = [&]()
    {
        for (size_t i = heard; i < m_game->m_sounds.size(); ++i)
            if (m_game->m_sounds[i].id >= 86 && m_game->m_sounds[i].id <= 89 &&
                m_game->m_sounds[i].kind == "QueueSound" && (voices.empty() || i >= voices.back().second))
                voices.push_back({GetCurrentTimeMiliseconds(), static_cast<unsigned int>(i + 1)});
    };
    for (int frame = 0; frame < 1500; ++frame)
    {
        Angler()->m_lineSlack = 0.7f;
        Frame();
    }
    m_game->m_afterUpdate = nullptr;
    ASSERT_GE(voices.size(), 3u);
    for (size_t i = 1; i < voices.size(); ++i)
    {
        EXPECT_GT(voices[i].first - voices[i - 1].first, PSReeling::kReelInVoiceGapMs);
        EXPECT_NE(m_game->m_sounds[voices[i].second - 1].id, m_game->m_sounds[voices[i - 1].second - 1].id);
    }
    EXPECT_EQ(host::Record::count("vibrate"), 0u);

    // One 500 ms vibration per bite, however long it lasts, and one per reach of full tension;
    // none without the setting.
    const struct
    {
        bool vibration;
        bool bite;
        float slack;
    } phases[] = {{true, true, 0.7f},  {true, false, 0.7f}, {true, true, 0.7f},   {true, false, 0.f},
                  {true, false, 0.3f}, {true, false, 0.f},  {false, false, 0.3f}, {false, true, 0.f}};
    for (const auto& p : phases)
    {
        m_game->m_settings.m_vibration = p.vibration ? 1 : 0;
        Angler()->m_hasBite = p.bite;
        for (int frame = 0; frame < 60; ++frame)
        {
            Angler()->m_lineSlack = p.slack;
            Frame();
        }
    }
    const std::vector<unsigned int> spans = VibrationSpans();
    ASSERT_EQ(spans.size(), 4u);
    for (unsigned int span : spans)
    {
        // The last entry is from the last frame that began before the 500 ms were over.
        EXPECT_LT(span, 500u);
        EXPECT_GE(span, 500u - 40u);
    }
}
} // namespace
} // namespace cast_test
