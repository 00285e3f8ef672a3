// The angler's side of a cast: turning the on-screen reel, the line's distance from the rod tip,
// and how a cast ends (voice, fish, line).
#include "AnglerFixture.h"

#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "GlobalServices.h"
#include "IMeshSceneNode.h"

#include "support/NumpyOracle.h"

#include <set>
#include <sstream>

namespace
{
using angler_test::AnglerTest;
using angler_test::ExpectClose;

const std::string kAngleScript = std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/angler/screen_angle.py";

class ReelTest : public AnglerTest
{
protected:
    //! Moves the one finger to the offset from the reel centre and turns the reel.
    float TurnTo(int centreX, int dx, int dy)
    {
        CControlManager* input = CControlManager::GetInstance();
        if (input->GetTouches().empty())
            input->OnTouchDown(centreX + dx, 227 + dy, &finger);
        else
            input->OnTouchMoved(centreX + dx, 227 + dy, &finger);
        return player->UpdateReelingFactor();
    }

    std::vector<double> Angles(const std::vector<std::pair<int, int>>& offsets)
    {
        std::ostringstream input;
        for (const auto& offset : offsets)
            input << offset.first << ' ' << offset.second << '\n';
        std::vector<double> angles;
        for (const auto& row : test_support::runNumpyOracle(kAngleScript, input.str()))
            angles.push_back(row.at(0));
        return angles;
    }

    int finger = 0;
};

TEST_F(ReelTest, TurningTheReelCountsDegreesOnceItIsGrabbed)
{
    // 70 degrees (25 off the rest angle 45), then a finger 141 points away, then grabbing at 50 and
    // a turn through the four quarters and both axes.
    const std::vector<std::pair<int, int>> steps = {{34, -94}, {141, 0},  {64, -77}, {-50, -87}, {-94, 34},
                                                    {34, 94},  {87, -50}, {-60, 0},  {0, -60}};
    const std::vector<double> angles = Angles(steps);
    ASSERT_EQ(angles.size(), steps.size());

    EXPECT_EQ(TurnTo(88, 34, -94), 0.f);
    EXPECT_FALSE(player->m_reelGrabbed);
    EXPECT_EQ(player->m_reelAngle, 45.f) << "not grabbed: the angle stays";
    EXPECT_EQ(TurnTo(88, 141, 0), 0.f);
    EXPECT_FALSE(player->m_reelGrabbed) << "141 points from the centre is outside the reel";

    // Grabbed 5.3 degrees from the rest angle; then each step turns by the difference, and a
    // difference over 180 counts 180 less.
    double previous = 45.0;
    for (size_t i = 2; i < steps.size(); ++i)
    {
        const float turned = TurnTo(88, steps[i].first, steps[i].second);
        double expected = std::fabs(angles[i] - previous);
        if (expected > 180.0)
            expected -= 180.0;
        ExpectClose(expected, turned, "step " + std::to_string(i));
        ExpectClose(angles[i], player->m_reelAngle, "angle " + std::to_string(i));
        EXPECT_TRUE(player->m_reelGrabbed);
        previous = angles[i];
    }
    // From (29.9 to) 180 is 150.1; the step from 289.9 to 29.9 counted 260 - 180 = 80.
    EXPECT_NEAR(angles[6], 29.9, 0.1);

    // Lifting every finger lets go of the reel.
    CControlManager::GetInstance()->ReleaseAllTouchs();
    EXPECT_EQ(player->UpdateReelingFactor(), 0.f);
    EXPECT_FALSE(player->m_reelGrabbed);
}

TEST_F(ReelTest, FromThreeFiftyToTenCountsOneSixty)
{
    const std::vector<double> angles = Angles({{98, -17}});
    ASSERT_EQ(angles.size(), 1u);
    player->m_reelAngle = 350.f;
    player->m_reelGrabbed = true;
    const float turned = TurnTo(88, 98, -17);
    ExpectClose(350.0 - angles[0] - 180.0, turned, "350 to ~10");
    EXPECT_NEAR(turned, 160.f, 0.2f);
}

TEST_F(ReelTest, TheReelSideSettingMovesTheReelCentre)
{
    object.game->m_settings.m_reelSide = 1;
    // A finger on the left reel is ignored; the right reel at x = 378 grabs at 50 degrees.
    EXPECT_EQ(TurnTo(88, 64, -77), 0.f);
    EXPECT_FALSE(player->m_reelGrabbed);
    CControlManager::GetInstance()->ReleaseAllTouchs();
    TurnTo(378, 64, -77);
    EXPECT_TRUE(player->m_reelGrabbed);
}

TEST_F(AnglerTest, LineNearIsHorizontalAndTruncated)
{
    player->m_fishingLine = new FishingLine();
    struct Case
    {
        float distance;
        bool near;
        int stored;
    };
    for (const Case& c : {Case{299.9f, true, 299}, Case{300.f, false, 300}, Case{0.f, true, 0}})
    {
        player->m_fishingLine->m_points[0] = {10.f, 300.f, -20.f};
        // The height difference does not count.
        player->m_fishingLine->m_points[FishingLine::kPointCount - 1] = {10.f + c.distance * 0.6f, -500.f,
                                                                         -20.f + c.distance * 0.8f};
        EXPECT_EQ(player->IsLineNear(), c.near) << c.distance;
        EXPECT_EQ(player->m_lineTipDistance, c.stored) << c.distance;
    }
}

TEST_F(AnglerTest, ResetPicksTheVoiceMissedHookFirstThenBrokenLineThenEscape)
{
    player->m_fishingLine = new FishingLine();
    struct Case
    {
        const char* what;
        bool missed, broken, escaped;
        std::set<int> voices;
    };
    const Case cases[] = {
        {"missed strike and broken line", true, true, true, {83, 84}},
        {"broken line and escape", false, true, true, {77, 78}},
        {"escape", false, false, true, {79, 80, 81, 82}},
        {"nothing", false, false, false, {-1}},
    };
    setRand(1234);
    for (const Case& c : cases)
    {
        std::set<int> heard;
        for (int i = 0; i < 60; ++i)
        {
            player->m_missedHook = c.missed;
            player->m_lineBroken = c.broken;
            player->m_fishEscaped = c.escaped;
            sounds->calls.clear();
            player->Reset();
            // The aiming state's entry plays the chosen voice (ids 62 to 101), if any.
            int voice = -1;
            for (const std::string& entry : sounds->calls)
                if (entry.rfind("QueueSound ", 0) == 0)
                {
                    const int id = std::stoi(entry.substr(11));
                    if (id < 62 || id > 101)
                        continue;
                    EXPECT_EQ(voice, -1) << "one voice per reset";
                    voice = id;
                }
            heard.insert(voice);
        }
        EXPECT_EQ(heard, c.voices) << c.what;
        EXPECT_FALSE(player->m_missedHook || player->m_lineBroken || player->m_fishEscaped) << c.what;
        EXPECT_EQ(player->m_voiceId, -1) << "the aiming state used the voice up";
    }
}

TEST_F(AnglerTest, ResetSendsTheHookedFishAndEveryFishBackToWandering)
{
    player->m_fishingLine = new FishingLine();
    player->m_fishingLine->m_throwing = true;
    Fish hooked(&Fish::FishSpecies[0]), other(&Fish::FishSpecies[1]);
    // The hooked fish has a model whose vertex colours the reset turns back on.
    hooked.m_node = static_cast<irr::scene::ISceneNode*>(scene.smgr->addCubeSceneNode());
    hooked.m_node->grab();
    CVavorivo::SetNodeMaterialFlag(hooked.m_node, irr::video::EMF_LIGHTING, true);
    play->m_fishes = {&hooked, &other};
    play->m_fishCount = 2;
    player->m_hookedFish = &hooked;
    player->m_chasingFish = &other;
    player->m_isHooked = player->m_hasBite = player->m_fishTaken = true;
    player->m_lineTipNode = scene.smgr->getRootSceneNode();
    // The camera reads the hooked fish through the world's seam.
    EXPECT_EQ(player->GetHookedFish(), static_cast<IWorldFish*>(&hooked));

    sounds->calls.clear();
    player->Reset();
    for (const std::string& entry : sounds->calls)
        if (entry.rfind("QueueSound ", 0) == 0)
        {
            const int id = std::stoi(entry.substr(11));
            EXPECT_TRUE(id < 62 || id > 101) << "no voice after a clean reset: " << entry;
        }
    EXPECT_FALSE(hooked.m_node->getMaterial(0).getFlag(irr::video::EMF_LIGHTING));
    for (Fish* fish : {&hooked, &other})
    {
        EXPECT_STREQ(fish->GetCurrentState()->m_name, "FSRandom");
    }
    EXPECT_FALSE(player->m_fishingLine->m_throwing) << "the line is reset";
    EXPECT_EQ(player->m_hookedFish, nullptr);
    EXPECT_EQ(player->GetHookedFish(), nullptr);
    EXPECT_EQ(player->m_chasingFish, nullptr);
    EXPECT_FALSE(player->m_isHooked || player->m_hasBite || player->m_fishTaken);
    EXPECT_EQ(player->m_lineTipNode, nullptr);
    EXPECT_STREQ(player->GetCurrentState()->m_name, "PSTurning");
    play->m_fishes.clear();
    play->m_fishCount = 0;
}
} // namespace
