// The fish's fight in the launched game on the generated spot: a fish bites the lure while the angler
// reels, and the device's jerks reach the fight through the input layer's accelerometer samples.
#include "../reel/ReelRun.h"

#include "Actors/FSRandom.h"
#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "GameStates/GSLoadMenu.h"
#include "GlobalServices.h"
#include "Menus/GSFishingDiary.h"
#include "TouchScreen/CControlManager.h"

#include "support/CapturedOutput.h"
#include "support/TempFolder.h"
#include "Tutorial/Tutorial.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace cast_test
{
namespace
{
class FightTest : public ReelRun
{
protected:
    void SetUp() override
    {
        ReelRun::SetUp();
    }

    //! The first fish of the spot bites the lure, as the chase's bite does: the fight state alone
    //! on its stack, the fish awake at the lure. The pattern is the test's.
    FSStruggle* Bite(std::vector<int> pattern = {1, 1, 1, 1, 1})
    {
        Fish* fish = Play()->m_fishes.at(0);
        fish->SetActive(true);
        fish->SetVisible(true);
        fish->m_position = Angler()->m_fishingLine->m_points[FishingLine::kLure];
        Angler()->m_hasBite = true;
        FSStruggle* fight = new FSStruggle();
        fish->SetState(fight);
        for (size_t i = 0; i < pattern.size() && i < 5; ++i)
            fight->m_pattern[i + 1] = pattern[i];
        return fight;
    }

    Fish* Hooked() const { return Play()->m_fishes.at(0); }

    //! The fight state of the first fish, or null once it left the fight.
    FSStruggle* Fight() const { return dynamic_cast<FSStruggle*>(Hooked()->GetCurrentState()); }

    //! A device jerk of that rotation speed (forwards/backwards), seen from the next frame on.
    static void Jerk(float speed)
    {
        CControlManager* input = CControlManager::GetInstance();
        input->OnAccelerate(irr::core::vector3df(0.f, 0.f, 0.f));
        input->OnAccelerate(irr::core::vector3df(0.f, 0.f, speed / 30.f));
    }
    //! The device at rest again.
    static void Still()
    {
        CControlManager* input = CControlManager::GetInstance();
        input->OnAccelerate(irr::core::vector3df(0.f, 0.f, 0.f));
        input->OnAccelerate(irr::core::vector3df(0.f, 0.f, 0.f));
    }

    //! Frames until the condition holds (at most limit); the fight's clock at the end of the frame
    //! in which it first held (counted on, should that frame have started the clock over), or -1
    //! when it never did.
    template <class Condition> long FramesUntil(Condition condition, int limit)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            const unsigned int before = FSStruggle::m_subStateTime;
            const unsigned int start = GetCurrentTimeMiliseconds();
            Frame();
            if (condition())
                return static_cast<long>(before + (GetCurrentTimeMiliseconds() - start));
        }
        return -1;
    }

    //! Hooks the fish at once and runs until its fight begins.
    FSStruggle* HookAndFight(std::vector<int> pattern = {1, 1, 1, 1, 1})
    {
        FSStruggle* fight = Bite(std::move(pattern));
        Frame();
        Jerk(-20.f);
        Frame();
        Still();
        EXPECT_GE(FramesUntil([&] { return fight->m_subState != FSStruggle::kHook; }, 200), 0);
        return fight;
    }

    //! One frame; its length as the fight's clock sees it.
    unsigned int FramePeriod()
    {
        const unsigned int before = FSStruggle::m_subStateTime;
        Frame();
        return FSStruggle::m_subStateTime - before;
    }
    //! The longest frame: the frames of the 30 Hz timer take 33 or 34 ms.
    static constexpr unsigned int kLongestFrame = 34;
};

TEST_F(FightTest, OnlyAJerkFasterThanTenSetsTheHookAndAMissLetsTheFishGo)
{
    CastToReeling();
    const struct
    {
        float speed;
        bool hooks;
    } cases[] = {{-10.f, false}, {-10.1f, true}, {10.5f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.speed);
        Angler()->m_isHooked = false;
        Angler()->m_missedHook = false;
        Angler()->m_fishEscaped = false;
        FSStruggle* fight = Bite();
        Frame();
        Jerk(c.speed);
        if (c.speed == -10.f)
        {
            ASSERT_EQ(CControlManager::GetInstance()->GetAccelRotSpeedFwdBack(), -10.f);
        }
        Frame();
        Still();
        EXPECT_EQ(Angler()->m_isHooked, c.hooks);
        EXPECT_EQ(Angler()->m_hasBite, !c.hooks);
        EXPECT_EQ(Hooked()->GetCurrentState(), fight);
        if (c.hooks)
        {
            EXPECT_EQ(fight->m_hookTime, FSStruggle::m_subStateTime);
            continue;
        }
        // Too late from the first frame past 1500 ms: a missed hook and the escape.
        Frame();
        const long missed = FramesUntil([&] { return Angler()->m_missedHook; }, 100);
        EXPECT_GT(missed, 1500);
        EXPECT_LE(missed, 1500 + static_cast<long>(kLongestFrame));
        EXPECT_TRUE(Angler()->m_fishEscaped);
        EXPECT_FALSE(Angler()->m_isHooked);
        EXPECT_EQ(fight->m_subState, FSStruggle::kEscape);
    }
}

TEST_F(FightTest, TheTutorialsStrikeStepWaitsForTheStrike)
{
    CastToReeling();
    Play()->m_tutorial = new Tutorial(0);
    FSStruggle* fight = Bite();
    EXPECT_TRUE(fight->m_tutorialHold);
    EXPECT_EQ(Play()->m_tutorial->m_currentAction, Tutorial::TSHook);
    for (int frame = 0; frame < 300; ++frame)
        Frame();
    EXPECT_GT(FSStruggle::m_subStateTime, 9000u);
    EXPECT_FALSE(Angler()->m_missedHook);
    EXPECT_EQ(fight->m_subState, FSStruggle::kHook);
    EXPECT_TRUE(Play()->m_safeLine) << "no line limits while the tutorial runs";

    Jerk(-11.f);
    Frame();
    Still();
    EXPECT_TRUE(Angler()->m_isHooked);
    EXPECT_FALSE(fight->m_tutorialHold);
    EXPECT_TRUE(Play()->m_tutorial->m_actionDone[Tutorial::TSHook]);
    EXPECT_EQ(Play()->m_tutorial->m_currentAction, Tutorial::TSHook) << "the hook step does not advance";
}

TEST_F(FightTest, TheFightBeginsTwoAndAHalfSecondsAfterTheStrikeWithThePatternsFirstMove)
{
    CastToReeling();
    GSFishingDiary* diary = GSFishingDiary::GetInstance();
    const float hooked = diary->m_hookCount;
    // Entry 0 would push back; the fight's first move is entry 1, a side run.
    FSStruggle* fight = Bite({1, 1, 1, 1, 1});
    fight->m_pattern[0] = 2;
    Frame();
    Jerk(-12.f);
    Frame();
    Still();
    ASSERT_TRUE(Angler()->m_isHooked);
    const unsigned int strike = fight->m_hookTime;
    const long begun = FramesUntil([&] { return !Angler()->m_isHooked; }, 200);
    ASSERT_GE(begun, 0);
    EXPECT_GT(static_cast<unsigned long>(begun) - strike, 2500u);
    EXPECT_LE(static_cast<unsigned long>(begun) - strike, 2500u + kLongestFrame);
    EXPECT_EQ(fight->m_subState, FSStruggle::kPushSide);
    EXPECT_GT(fight->m_sideSpeed, 0.f);
    EXPECT_EQ(fight->m_patternIndex, 1);
    EXPECT_EQ(diary->m_hookCount, hooked + 1.f);
    EXPECT_EQ(Angler()->m_fightSubState, FSStruggle::kPushSide);
}

TEST_F(FightTest, AMoveOutsideThePatternsRangeMakesNoMoveButUsesItsEntry)
{
    CastToReeling();
    for (int move : {7, -1})
    {
        SCOPED_TRACE(move);
        Angler()->m_isHooked = false;
        FSStruggle* fight = Bite({move, 1, 1, 1, 1});
        Frame();
        Jerk(-12.f);
        Frame();
        Still();
        ASSERT_GE(FramesUntil([&] { return !Angler()->m_isHooked; }, 200), 0);
        EXPECT_EQ(fight->m_subState, FSStruggle::kHook);
        EXPECT_EQ(fight->m_patternIndex, 1);
    }
}

TEST_F(FightTest, TheMovesRunThroughEntriesOneToFiveAndStartOver)
{
    CastToReeling();
    // Every entry a run to the same side: each move taken leaves the run as it is.
    FSStruggle* fight = HookAndFight({5, 6, 1, 5, 6});
    Play()->m_safeLine = true;
    ASSERT_EQ(fight->m_subState, FSStruggle::kPushSide);
    std::vector<int> indices;
    for (int move = 0; move < 6; ++move)
    {
        fight->m_moveDuration = 0;
        Frame();
        indices.push_back(fight->m_patternIndex);
    }
    EXPECT_EQ(indices, (std::vector<int>{2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(fight->m_subState, FSStruggle::kPushSide);
}

TEST_F(FightTest, ReelingTurnsAPushingFishSidewaysAndWearsItsPullDown)
{
    CastToReeling();
    FSStruggle* fight = HookAndFight({2, 6, 6, 6, 6});
    Play()->m_safeLine = true;
    ASSERT_EQ(fight->m_subState, FSStruggle::kPushBack);
    EXPECT_EQ(fight->m_pushForce, 5.f - static_cast<float>(Hooked()->GetStrength()));
    // The fish 1000 units out, so that the push stays within the 2000 that would end it.
    FishingLine* line = Angler()->m_fishingLine;
    irr::core::vector3df out = line->m_points[FishingLine::kLure] - line->m_points[FishingLine::kTip];
    out.Y = 0.f;
    irr::core::vector3df end = line->m_points[FishingLine::kTip] + out.normalize() * 1000.f;
    end.Y = line->m_points[FishingLine::kLure].Y;
    line->SetBottomVertex(end);
    // Without reeling the fish keeps its heading away from the side.
    for (int frame = 0; frame < 30; ++frame)
    {
        Angler()->m_reelSpeed = 0.f;
        Hooked()->m_energy = 100.f;
        Frame();
    }
    EXPECT_EQ(fight->m_subState, FSStruggle::kPushBack);
    EXPECT_LT(fight->m_headingGoal, -178.f);
    // Reeling at 45 turns the goal 1.35 degrees a frame towards -90; within 5 of it the run begins
    // (the fish keeps its stamina, which would end the push on its own).
    const float force = fight->m_pushForce;
    int frames = 0;
    for (; frames < 100 && fight->m_subState == FSStruggle::kPushBack; ++frames)
    {
        Angler()->m_reelSpeed = 45.f;
        Hooked()->m_energy = 100.f;
        Frame();
    }
    EXPECT_EQ(fight->m_subState, FSStruggle::kPushSide);
    EXPECT_GE(frames, static_cast<int>((178.f - 95.f) / 1.35f));
    EXPECT_LE(frames, static_cast<int>((182.f - 85.f) / 1.35f) + 1);
    EXPECT_FLOAT_EQ(fight->m_headingGoal, -90.f);
    EXPECT_EQ(fight->m_patternIndex, 2);
    EXPECT_NEAR(force - fight->m_pushForce, std::min(force, 0.045f * static_cast<float>(frames)), 1e-4f);
}

TEST_F(FightTest, AnExhaustedFishGetsOneSecondWindPerFight)
{
    CastToReeling();
    FSStruggle* fight = HookAndFight();
    Play()->m_safeLine = true;
    Fish* fish = Hooked();
    const float species = fish->m_info->energy;
    fish->m_energy = 0.f;
    Angler()->m_messageStrId = 0;
    Angler()->m_extraMessageStrId = 0;
    // At location 0 the wait is 10000 ms, counted from 1.
    const unsigned int start = fight->m_secondWindTime;
    unsigned int waited = 0;
    while (fish->m_energy <= 0.f && waited < 12000)
    {
        waited += FramePeriod();
        if (fish->m_energy <= 0.f)
        {
            EXPECT_EQ(fight->m_secondWindTime, start + waited);
        }
    }
    EXPECT_GT(start + waited, 10000u);
    EXPECT_LE(start + waited, 10000u + kLongestFrame);
    EXPECT_EQ(fight->m_secondWindTime, 0u);
    EXPECT_GT(fish->m_energy, species * 0.4f);
    EXPECT_LE(fish->m_energy, species * 0.5f);
    EXPECT_EQ(Angler()->m_extraMessageStrId, FSStruggle::kSecondWindExtraMsg);
    EXPECT_EQ(Angler()->m_messageStrId, FSStruggle::kSecondWindMsg);

    fish->m_energy = 0.f;
    for (int frame = 0; frame < 12000 / 33 + 2; ++frame)
        Frame();
    EXPECT_EQ(fish->m_energy, 0.f);
    EXPECT_EQ(fight->m_secondWindTime, 0u);
}

TEST_F(FightTest, AnEscapeOrABreakSendsTheFishAwayAndTheCastEndsFourSecondsLater)
{
    CastToReeling();
    const struct
    {
        bool broken;
        bool beforeFight; //!< the line breaks while the hook is being set: nothing was hooked yet
    } cases[] = {{false, false}, {true, true}, {true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.broken * 2 + c.beforeFight);
        if (AnglerState() != "PSReeling")
            Cast();
        GSFishingDiary* diary = GSFishingDiary::GetInstance();
        const float broken = diary->m_struggleEventCount;
        FSStruggle* fight = nullptr;
        if (c.beforeFight)
        {
            diary->m_hookCount = 0.f;
            fight = Bite();
            Frame();
        }
        else
            fight = HookAndFight();
        const size_t heard = m_game->m_sounds.size();
        (c.broken ? Angler()->m_lineBroken : Angler()->m_fishEscaped) = true;
        Play()->m_safeLine = true; // the test's flags stay as they are
        Frame();
        ASSERT_EQ(Fight(), fight);
        EXPECT_EQ(fight->m_subState, FSStruggle::kEscape);
        const bool lineSound = std::any_of(m_game->m_sounds.begin() + static_cast<long>(heard), m_game->m_sounds.end(),
                                           [](const test_support::SoundCall& s)
                                           { return s.kind == "QueueSound" && s.id == 30u; });
        EXPECT_EQ(lineSound, c.broken);
        EXPECT_EQ(diary->m_struggleEventCount, broken + (c.broken ? 1.f : 0.f));
        if (c.broken && c.beforeFight)
        {
            EXPECT_EQ(diary->m_struggleEventRatio, 0.f) << "no fish hooked yet";
        }
        else if (c.broken)
        {
            EXPECT_EQ(diary->m_struggleEventRatio, diary->m_struggleEventCount / diary->m_hookCount);
        }

        const long ended = FramesUntil([&] { return Fight() == nullptr; }, 200);
        ASSERT_GE(ended, 0);
        EXPECT_GT(ended, 4000);
        EXPECT_LE(ended, 4000 + static_cast<long>(kLongestFrame));
        EXPECT_NE(dynamic_cast<FSRandom*>(Hooked()->GetCurrentState()), nullptr);
        EXPECT_EQ(AnglerState(), "PSTurning");
        EXPECT_EQ(Angler()->m_hookedFish, nullptr);
        Play()->m_safeLine = false;
    }
}

TEST_F(FightTest, AFishWithoutAMouthNodeIsHeldByItsNodeWithOneLogLine)
{
    CastToReeling();
    Fish* fish = Play()->m_fishes.at(0);
    fish->m_biteNode = nullptr;
    test_support::TempFolder folder;
    {
        test_support::CapturedOutput output(folder.path("log.txt"));
        FSStruggle* fight = HookAndFight({2, 2, 2, 2, 2});
        ASSERT_EQ(fight->m_subState, FSStruggle::kPushBack);
        for (int frame = 0; frame < 10; ++frame)
        {
            Frame();
            EXPECT_EQ(fish->m_position, Angler()->m_fishingLine->m_points[FishingLine::kLure]);
        }
    }
    std::ifstream in(folder.path("log.txt"));
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        lines += line.find("\"d_bite\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(FightTest, LeavingPlayMidFightWithFishInFlightIsClean)
{
    CastToReeling();
    Play()->SetUnderwater(true);
    for (Fish* fish : Play()->m_fishes)
    {
        fish->SetActive(true);
        fish->SetVisible(true);
    }
    FSStruggle* fight = HookAndFight({2, 2, 2, 2, 2});
    EXPECT_EQ(fight->m_subState, FSStruggle::kPushBack);
    Frame();
    setRand(1);
    m_game->SetState(new GSLoadMenu(GS_MAIN_MENU));
    ASSERT_TRUE(FramesUntilTop("GSMainMenu", 60));
    EXPECT_EQ(CSingletonFast<GSGame>::s_instance, nullptr);
    EXPECT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
}
} // namespace
} // namespace cast_test
