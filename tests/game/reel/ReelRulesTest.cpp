// The fight's rules of one frame: reel speed, slack change, limits, break allowance, the reel
// loop's pitch and the choice of reel-in voices.
#include "Actors/PSReeling.h"

#include "support/NumpyOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>

namespace
{
using Frame = PSReeling::FightFrame;

TEST(ReelRules, ReelSpeedIsCappedBeforeTheBonusAndDoubledAgainstAnExhaustedFish)
{
    const struct
    {
        float factor;
        int level;
        bool exhausted;
        float speed;
    } cases[] = {{60.f, 0, false, 45.f}, {60.f, 2, false, 59.f}, {60.f, 2, true, 118.f},
                 {45.f, 1, false, 52.f}, {20.f, 3, true, 82.f},  {0.f, 3, true, 0.f}};
    for (const auto& c : cases)
        EXPECT_EQ(PSReeling::ReelSpeed(c.factor, c.level, c.exhausted), c.speed) << c.factor << " " << c.level;
}

TEST(ReelRules, ThePitchRunsFromPointSixToOnePointFour)
{
    const struct
    {
        float speed;
        float pitch;
    } cases[] = {{-5.f, 0.6f}, {0.f, 0.6f}, {15.f, 1.0f}, {30.f, 1.4f}, {118.f, 1.4f}};
    for (const auto& c : cases)
        EXPECT_NEAR(PSReeling::ReelPitch(c.speed), c.pitch, 1e-5) << c.speed;
}

// A fish pushing back without the angler reeling: the slack rises by band, the bands' upper
// edges included in the band below.
TEST(ReelRules, TheSlackRisesPerBandWhileTheAnglerDoesNotReel)
{
    const struct
    {
        float slack;
        float risePerSecond;
    } cases[] = {{0.f, 0.25f}, {0.25f, 0.25f}, {0.5f, 0.25f}, {0.6f, 0.1875f}, {0.75f, 0.1875f}, {0.8f, 0.125f}};
    for (const auto& c : cases)
    {
        Frame f;
        f.dt = 1000;
        f.subState = 1;
        f.slack = c.slack;
        f.energy = 50.f;
        PSReeling::ApplyFight(f);
        EXPECT_NEAR(f.slack - c.slack, c.risePerSecond, 1e-5) << c.slack;
        EXPECT_EQ(f.energy, 50.f);
    }
}

// Hooking, a fish taken or escaping and one resting leave the slack alone, as does a clip that
// does not loop.
TEST(ReelRules, OnlyALoopingPushChangesTheSlack)
{
    for (int sub : {0, 1, 2, 3, 4, 5})
        for (bool loops : {true, false})
        {
            Frame f;
            f.dt = 100;
            f.subState = sub;
            f.clipLoops = loops;
            f.slack = 0.3f;
            f.energy = 20.f;
            PSReeling::ApplyFight(f);
            EXPECT_EQ(f.slack != 0.3f, loops && (sub == 1 || sub == 2)) << sub << " " << loops;
        }
}

TEST(ReelRules, ACounterCostsTheFishEnergyOncePerMove)
{
    Frame f;
    f.dt = 20;
    f.subState = 2;
    f.slack = 0.6f;
    f.energy = 30.f;
    f.strength = 3;
    f.pullSpeed = 0.2f;
    f.countered = true;
    f.newMove = true;
    EXPECT_TRUE(PSReeling::ApplyFight(f));
    EXPECT_NEAR(f.energy, 30.f - 10.f / 4.f, 1e-5);
    f.newMove = false;
    const float energy = f.energy;
    EXPECT_FALSE(PSReeling::ApplyFight(f));
    EXPECT_EQ(f.energy, energy);
}

TEST(ReelRules, TheLineHoldsLongerAtTheFirstLocationsWithBetterLineAndWhenSuperEasy)
{
    const struct
    {
        int lineRow;
        int location;
        bool superEasy;
        unsigned int allowed;
    } cases[] = {{0, 2, false, 3000u}, {0, 0, false, 5000u}, {0, 1, false, 5000u},
                 {2, 3, false, 4000u}, {0, 2, true, 6000u},  {0, 0, true, 10000u}};
    for (const auto& c : cases)
        EXPECT_EQ(PSReeling::BreakAllowance(c.lineRow, c.location, c.superEasy), c.allowed)
            << c.lineRow << " " << c.location << " " << c.superEasy;
}

// Zero slack counts the time towards a break, a single frame above it starts the count over, full
// slack is an escape.
TEST(ReelRules, TheLimitsCountFullTensionAndEndInAnEscapeAtFullSlack)
{
    Frame f;
    f.dt = 100;
    const unsigned int allowed = PSReeling::BreakAllowance(0, 2, false);
    int frames = 0;
    for (f.slack = -0.1f; f.tautTime <= allowed; f.slack = 0.f, ++frames)
        PSReeling::ApplyLimits(f);
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(f.slack, 0.f);
    f.slack = 0.01f;
    PSReeling::ApplyLimits(f);
    EXPECT_EQ(f.tautTime, 0u);
    EXPECT_FALSE(f.escaped);
    f.slack = 1.2f;
    PSReeling::ApplyLimits(f);
    EXPECT_EQ(f.slack, 1.f);
    EXPECT_TRUE(f.escaped);
}

TEST(ReelRules, AReelInVoiceNeverFollowsItself)
{
    std::set<int> heard;
    int last = -1;
    for (int i = 0; i < 400; ++i)
    {
        const int voice = PSReeling::NextReelInVoice(last);
        ASSERT_GE(voice, PSReeling::kFirstReelInVoice);
        ASSERT_LE(voice, PSReeling::kLastReelInVoice);
        ASSERT_NE(voice, last);
        heard.insert(voice);
        last = voice;
    }
    EXPECT_EQ(heard.size(), 4u);
}

// A scripted fight against an independent model of the rules: a break, then mixed frames (pushes,
// rests, reeling, counters, jerks, clips that stop looping), then a rest to an escape.
TEST(ReelRules, AScriptedFightFollowsTheModel)
{
    std::mt19937 rng(72);
    auto pick = [&rng](std::initializer_list<float> values)
    { return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng)); };
    const unsigned int allowed = PSReeling::BreakAllowance(1, 2, false);
    Frame f;
    f.slack = 0.2f;
    f.energy = 300.f;
    f.strength = 2;
    f.rodRow = 1;
    std::ostringstream script;
    script.precision(9);
    script << allowed << '\n';
    std::vector<Frame> frames;
    for (int i = 0; i < 1500; ++i)
    {
        Frame in = f;
        in.dt = static_cast<unsigned int>(pick({16.f, 33.f, 50.f}));
        in.subState = static_cast<int>(pick({0.f, 1.f, 1.f, 2.f, 2.f, 3.f, 5.f}));
        in.clipLoops = pick({0.f, 1.f, 1.f, 1.f}) != 0.f;
        in.pullSpeed = pick({0.f, 0.2f, -0.3f});
        // Long stretches of each: reeling, resting.
        in.reelSpeed = (i / 150) % 2 ? pick({10.f, 45.f, 59.f, 118.f}) : 0.f;
        in.tiltFwdBack = pick({-0.2f, 0.3f, 0.8f});
        in.jerkFwdBack = pick({0.f, 0.f, 0.f, 12.f});
        in.jerkLeftRight = pick({0.f, 0.f, 0.f, -11.f});
        in.countered = pick({0.f, 1.f}) != 0.f;
        in.newMove = pick({0.f, 0.f, 1.f}) != 0.f;
        if (i < 200)
        {
            // Reeling hard against an unanswered side pull: full tension until the line breaks.
            in.subState = 2;
            in.clipLoops = true;
            in.pullSpeed = 0.2f;
            in.reelSpeed = 59.f;
            in.countered = false;
        }
        else if (i >= 1100)
        {
            // Resting while the fish holds still: the slack rises through its bands to an escape.
            in.subState = 1;
            in.clipLoops = true;
            in.pullSpeed = 0.f;
            in.reelSpeed = 0.f;
            in.tiltFwdBack = 0.3f;
            in.jerkFwdBack = in.jerkLeftRight = 0.f;
        }
        script << in.slack << ' ' << in.energy << ' ' << in.dt << ' ' << in.subState << ' ' << in.clipLoops << ' '
               << in.strength << ' ' << in.pullSpeed << ' ' << in.reelSpeed << ' ' << in.tiltFwdBack << ' '
               << in.jerkFwdBack << ' ' << in.jerkLeftRight << ' ' << in.countered << ' ' << in.newMove << ' '
               << in.rodRow << '\n';
        PSReeling::ApplyFight(in);
        PSReeling::ApplyLimits(in);
        frames.push_back(in);
        f = in;
    }
    const auto rows = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/reel/slack_oracle.py", script.str());
    ASSERT_EQ(rows.size(), frames.size());
    bool broke = false, escaped = false, taut = false;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(rows[i].size(), 5u);
        ASSERT_NEAR(frames[i].slack, rows[i][0], 1e-5);
        // Relative: the energy runs in the hundreds, where a float's step is above 1e-5.
        ASSERT_NEAR(frames[i].energy, rows[i][1], 1e-5 * std::max(1.0, std::fabs(rows[i][1])));
        ASSERT_EQ(frames[i].tautTime, static_cast<unsigned int>(rows[i][2]));
        ASSERT_EQ(frames[i].tautTime > allowed, rows[i][3] != 0.0);
        ASSERT_EQ(frames[i].escaped, rows[i][4] != 0.0);
        taut = taut || frames[i].tautTime > 0;
        broke = broke || frames[i].tautTime > allowed;
        escaped = escaped || frames[i].escaped;
    }
    // The script reaches full tension, a break and an escape.
    EXPECT_TRUE(taut);
    EXPECT_TRUE(broke);
    EXPECT_TRUE(escaped);
}
} // namespace
