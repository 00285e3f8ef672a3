// The catch scene: the lift and its timing, the fish's turn towards the rod against an independent
// computation, the close-up, keep and release with what each records, the record marks as drawn,
// and leaving play in the middle of it.
#include "CatchRun.h"

#include "Actors/AnimationManager.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "Camera/CCameraControl.h"
#include "GlobalServices.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Livewell.h"
#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"
#include "Tutorial/Tutorial.h"
#include "WorldTables.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"

#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/CapturedOutput.h"
#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <sstream>

namespace catch_test
{
namespace
{
// The script reads one request per input line and prints one row of numbers per request, in the
// same order.
const std::string kOracle = std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/catch/catch_rotation.py";

float Fov()
{
    return CVavorivo::s_scene->getActiveCamera()->getFOV();
}

// The comparison is per component, so q and -q, which are the same rotation, do not match: the
// sign must agree too.
void ExpectQuaternion(const irr::core::quaternion& q, const std::vector<double>& row)
{
    ASSERT_EQ(row.size(), 4u);
    EXPECT_NEAR(q.X, row[0], 1e-5);
    EXPECT_NEAR(q.Y, row[1], 1e-5);
    EXPECT_NEAR(q.Z, row[2], 1e-5);
    EXPECT_NEAR(q.W, row[3], 1e-5);
}

std::string GoalLine(const irr::core::vector3df& end, const irr::core::vector3df& tip)
{
    std::ostringstream line;
    // Nine significant digits carry each float to the script without loss.
    line.precision(9);
    line << "goal " << end.X << ' ' << end.Y << ' ' << end.Z << ' ' << tip.X << ' ' << tip.Y << ' ' << tip.Z << '\n';
    return line.str();
}

class CatchSceneTest : public CatchRun
{
protected:
    //! Statistics and the angler set so that every check of a choice reaches its first level.
    void EveryCheckWithinReach(Fish* fish)
    {
        // Both are reset first, so only the values set below decide which checks reach a level.
        AchievementsManager::GetInstance()->Reset();
        Statistics* stats = Statistics::GetInstance();
        stats->Reset();
        for (int s = 0; s < 8; ++s)
            stats->m_speciesMet[s] = 1;
        // Dividing by SPOTS_PER_LOCATION picks the location and the remainder picks the spot
        // within it, so the six spots fill consecutive locations.
        for (int spot = 0; spot < 6; ++spot)
            stats->m_spotFished[spot / SPOTS_PER_LOCATION][spot % SPOTS_PER_LOCATION] = 1;
        stats->m_fishCaught = 4;
        stats->m_totalWeight = 7000.f;
        stats->m_fishReleased = 99;
        Angler()->m_castCount = 1;
        // A weight of 120 and the species' maximum length give the one-fish weight and trophy
        // checks their inputs.
        fish->m_weight = 120.f;
        fish->m_length = fish->m_info->maxLength;
    }

    //! The picture as the player sees it.
    host::ViewPicture Picture()
    {
        host::ViewPicture picture;
        std::string error;
        EXPECT_TRUE(g_window->readPicture(picture, lastOrientation, &error)) << error;
        return picture;
    }

    //! The pixels of a box of the picture.
    static std::vector<uint8_t> Box(const host::ViewPicture& picture, int x, int y, int w, int h)
    {
        std::vector<uint8_t> box;
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                for (int c = 0; c < 3; ++c)
                    box.push_back(picture.rgb[(static_cast<size_t>(row) * picture.width + col) * 3 + c]);
        return box;
    }
};

TEST_F(CatchSceneTest, TheLiftTakesMoreThanTwoSecondsAndTurnsTheFishToItsGoal)
{
    Launch();
    Fish* fish = FlickAtTheBoat();
    ASSERT_EQ(AnglerState(), "PSTakeFish");
    // The lift starts from the line as the flick's frame left it (held still, the tip at the rod).
    const irr::core::vector3df end = Angler()->m_fishingLine->m_points[FishingLine::kLure];
    const irr::core::vector3df tip = Angler()->m_fishingLine->m_points[0];
    EXPECT_EQ(CCameraControl::GetInstance()->m_mode, CAM_CATCH);
    // The lift's start time; the close-up's arrival is measured against it below.
    const unsigned int start = static_cast<unsigned int>(TakeFish()->m_camStart);
    const irr::core::quaternion goal = TakeFish()->m_fishRotGoal;

    // A single goal request should give a single row; no row means the script could not run.
    const auto rows = test_support::runNumpyOracle(kOracle, GoalLine(end, tip));
    ASSERT_EQ(rows.size(), 1u) << "the oracle needs numpy";
    ExpectQuaternion(goal, rows[0]);

    irr::core::quaternion lastLifted;
    unsigned int closeUp = 0;
    bool fadeSeen = false;
    // Runs after each update: while lifting it records the fish's rotation and whether a fade ran,
    // and at the first frame of the close-up it records the time. Once closeUp is set nothing
    // changes, so lastLifted holds the last lifted frame.
    m_game->m_afterUpdate = [&]()
    {
        if (closeUp != 0 || AnglerState() != "PSTakeFish")
            return;
        if (Angler()->m_showHugeCatch)
            closeUp = GetCurrentTimeMiliseconds();
        else
        {
            lastLifted = fish->m_node->getRotation();
            fadeSeen = fadeSeen || TakeFish()->m_fadeTime > 0;
        }
    };
    for (int frame = 0; frame < 150 && closeUp == 0; ++frame)
        Frame();
    m_game->m_afterUpdate = nullptr;
    ASSERT_NE(closeUp, 0u);
    EXPECT_TRUE(fadeSeen);
    EXPECT_GT(closeUp - start, 2000u);
    // The lift must last more than 2000 ms, with at most 34 ms over for the frame in which it
    // ends.
    EXPECT_LE(closeUp - start, 2000u + 34u);
    // By then the turn is complete: the goal itself.
    ExpectQuaternion(lastLifted, {goal.X, goal.Y, goal.Z, goal.W});
    EXPECT_EQ(CCameraControl::GetInstance()->m_mode, CAM_CATCH_END);
    EXPECT_FLOAT_EQ(Fov(), PSTakeFish::kCatchFov);
    EXPECT_TRUE(fish->m_inCatchScene);
    EXPECT_FALSE(Angler()->m_rodNode->isVisible());

    // Released, then back to aiming: the field of view of play.
    TakeFish()->m_releaseButton->m_clicked = true;
    Frame();
    // Until the pop-ups close, the angler cannot reach PSTurning.
    DismissPopUps();
    ASSERT_TRUE(FramesUntilAngler("PSTurning", 400));
    EXPECT_FLOAT_EQ(Fov(), PSTakeFish::kPlayFov);
}

TEST_F(CatchSceneTest, TheTurnIsTheShorterSphericalInterpolation)
{
    const irr::core::vector3df tip(12.f, 40.f, -7.f);
    const irr::core::vector3df ends[] = {{400.f, -90.f, 310.f}, {-250.f, -5.f, 20.f}, {12.f, -50.f, 600.f}};
    // The turns cover both ends of t, a start negated to the same rotation with the opposite sign,
    // and an almost equal pair (W differs by 0.0001).
    const irr::core::quaternion q1(0.1f, 0.7f, -0.2f, 0.677f), q2(-0.5f, 0.1f, 0.3f, 0.8062f);
    const irr::core::quaternion near(0.1f, 0.7f, -0.2f, 0.6771f);
    const struct
    {
        irr::core::quaternion from, to;
        float t;
    } turns[] = {{q1, q2, 0.f}, {q1, q2, 0.35f}, {q1, q2, 1.f}, {q1 * -1.f, q2, 0.6f}, {q1, near, 0.5f}};
    std::string input;
    for (const irr::core::vector3df& end : ends)
        input += GoalLine(end, tip);
    std::vector<irr::core::quaternion> ours;
    for (const irr::core::vector3df& end : ends)
        ours.push_back(PSTakeFish::RotationGoal(end, tip));
    for (const auto& turn : turns)
    {
        irr::core::quaternion from = turn.from, to = turn.to;
        // Both sides get the same unit quaternions, because the script and LiftRotation are given
        // these normalized values.
        from.normalize();
        to.normalize();
        std::ostringstream line;
        line.precision(9);
        line << "slerp " << from.X << ' ' << from.Y << ' ' << from.Z << ' ' << from.W << ' ' << to.X << ' ' << to.Y
             << ' ' << to.Z << ' ' << to.W << ' ' << turn.t << '\n';
        input += line.str();
        ours.push_back(PSTakeFish::LiftRotation(from, to, turn.t));
    }
    const auto rows = test_support::runNumpyOracle(kOracle, input);
    // Rows come back in input order, three goals and then five slerps, which is the same order as
    // ours.
    ASSERT_EQ(rows.size(), ours.size()) << "the oracle needs numpy";
    for (size_t i = 0; i < ours.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectQuaternion(ours[i], rows[i]);
    }
}

TEST_F(CatchSceneTest, KeepAndReleaseRecordTheirChoiceAndRunTheirChecksInOrder)
{
    Launch();
    // Achievement indices: 0 fish landed, 1 species met, 2 spots fished, 6 tonnes, 8 pounds of one
    // fish, 9 first cast, 11 trophy-sized fish, 12 fish released.
    const struct
    {
        bool keep, release, mission;
        std::vector<int> checks;
    } cases[] = {{true, false, false, {1, 2, 0, 8, 6, 9}},
                 {true, false, true, {1, 2, 0, 8, 6, 9}},
                 {false, true, false, {1, 12, 2, 9, 11}},
                 {true, true, false, {1, 12, 2, 9, 11}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.keep ? "keep " : "") + (c.release ? "release " : "") + (c.mission ? "mission" : ""));
        Fish* fish = ToCloseUp();
        ASSERT_TRUE(Angler()->m_showHugeCatch);
        EveryCheckWithinReach(fish);
        // The mission flag decides which of the livewell's two counts a kept fish goes to.
        ProgressData::GetInstance()->m_missionActive = c.mission ? 1 : 0;
        Livewell* well = Livewell::GetInstance();
        const int free = well->GetFishCount(true), mission = well->GetFishCount(false);
        PSTakeFish* scene = TakeFish();
        scene->m_keepButton->m_clicked = c.keep;
        scene->m_releaseButton->m_clicked = c.release;
        Frame();
        // Cleared right after the choice's frame, so later cases and the rest of play run without
        // a mission.
        ProgressData::GetInstance()->m_missionActive = 0;

        EXPECT_EQ(PopUps(), c.checks);
        // A release press decides even when keep is pressed too.
        const bool kept = !c.release;
        EXPECT_EQ(well->GetFishCount(true), free + (kept && !c.mission ? 1 : 0));
        EXPECT_EQ(well->GetFishCount(false), mission + (kept && c.mission ? 1 : 0));
        // EveryCheckWithinReach started the statistics at 4 caught and 99 released.
        EXPECT_EQ(Statistics::GetInstance()->m_fishCaught, kept ? 5 : 4);
        EXPECT_EQ(Statistics::GetInstance()->m_fishReleased, kept ? 99 : 100);
        EXPECT_EQ(fish->m_taken, kept);
        EXPECT_TRUE(scene->m_choiceMade);
        EXPECT_FALSE(Angler()->m_showHugeCatch);
        const int size = fish->m_info->sizeClass;
        EXPECT_TRUE(Angler()->m_anglerAnim->IsCurrentAnim(kept ? F_KEEP_ANIM_NAME[size] : F_RELEASE_ANIM_NAME[size]));
        EXPECT_FALSE(Angler()->m_anglerAnim->GetLoop());
        // The pop-ups over play hid both buttons; neither takes a press any more.
        EXPECT_FALSE(scene->m_keepButton->m_enabled || scene->m_releaseButton->m_enabled);
        DismissPopUps();
        EXPECT_FALSE((kept ? scene->m_keepButton : scene->m_releaseButton)->m_visible);
        ASSERT_TRUE(FramesUntilAngler("PSTurning", 400));
        // Cleared so the next case starts with an untaken fish.
        fish->m_taken = false;
    }
}

TEST_F(CatchSceneTest, OnlyAHugeFishPlaysItsCloseUpOnce)
{
    Launch();
    for (int size = 0; size < 3; ++size)
    {
        SCOPED_TRACE(size);
        const FishInfo* info = nullptr;
        // The last species of each size class is used.
        for (const FishInfo& species : Fish::FishSpecies)
            if (species.sizeClass == size)
                info = &species;
        ASSERT_NE(info, nullptr);
        Fish* fish = Play()->m_fishes.at(0);
        const FishInfo* own = fish->m_info;
        fish->m_info = info;
        ToCloseUp();
        EXPECT_TRUE(Angler()->m_anglerAnim->IsCurrentAnim(F_SIZE_ANIM_NAME[size]));
        // Sizes 0 and 1 loop their size animation; size 2, the huge fish, plays it once.
        EXPECT_EQ(Angler()->m_anglerAnim->GetLoop(), size != 2);
        TakeFish()->m_releaseButton->m_clicked = true;
        Frame();
        DismissPopUps();
        // With a huge fish the angler keeps the boat's second place after the choice too.
        Frame();
        // The angler stands at Dummy02 with a huge fish and at Dummy01 otherwise, and must be at
        // that node's world position.
        irr::scene::ISceneNode* stand = Angler()->m_boatNode->getSceneNodeFromName(size == 2 ? "Dummy02" : "Dummy01");
        EXPECT_EQ(Angler()->m_anglerNode->getPosition(), stand->getAbsolutePosition());
        ASSERT_TRUE(FramesUntilAngler("PSTurning", 400));
        // The fish's own species is restored before the next size.
        fish->m_info = own;
    }
}

TEST_F(CatchSceneTest, TheRecordMarksShowOnlyAboveNinetyFivePercent)
{
    Launch();
    Fish* fish = ToCloseUp();
    // Only the 2D layer, after the close-up's fade-in.
    CVavorivo::s_scene->getRootSceneNode()->setVisible(false);
    for (int frame = 0; frame < 130; ++frame)
        Frame();
    // Each share below is taken of the species' maximum, so the same shares fit every species.
    const float maxLength = fish->m_info->maxLength, maxWeight = fish->m_info->maxWeight;
    // The two marks' places: left of the length and the weight values, the panel at the right edge.
    const auto marks = [&](float lengthShare, float weightShare)
    {
        fish->m_length = lengthShare * maxLength;
        fish->m_weight = weightShare * maxWeight;
        Frame();
        const host::ViewPicture picture = Picture();
        // Two 12 by 12 boxes at x 347, at y 170 for the length mark and y 200 for the weight mark.
        return std::make_pair(Box(picture, 347, 170, 12, 12), Box(picture, 347, 200, 12, 12));
    };
    const auto none = marks(0.5f, 0.5f);
    const auto exact = marks(0.95f, 0.95f);
    // The marks at exactly 0.95 match those at 0.5, so the threshold is strictly above 95 percent.
    EXPECT_EQ(exact, none) << "exactly 95 % is no record";
    // Only the length rises above the threshold, so only the first box may change.
    const auto length = marks(0.951f, 0.95f);
    EXPECT_NE(length.first, none.first);
    EXPECT_EQ(length.second, none.second);
    const auto weight = marks(0.95f, 1.f);
    EXPECT_EQ(weight.first, none.first);
    EXPECT_NE(weight.second, none.second);
    CVavorivo::s_scene->getRootSceneNode()->setVisible(true);
}

TEST_F(CatchSceneTest, TheQuestionShowsDuringTheLiftAndGivesWayToTheCloseUp)
{
    Launch();
    FlickAtTheBoat();
    // The catch scene's own layer over a blank frame: the band left of the species panel, where
    // the question stands and the tutorial's tip box lies in the close-up.
    const auto band = [&]
    {
        irr::video::IVideoDriver* driver = CVavorivo::s_driver;
        driver->beginScene2D();
        // The whole 480 by 320 frame is cleared to black, so any byte that is not zero comes from
        // the scene's own Render.
        driver->draw2DRectangle(irr::video::SColor(255, 0, 0, 0), irr::core::rect<irr::s32>(0, 0, 480, 320));
        driver->endScene2D();
        TakeFish()->Render(Angler());
        // The band is 170 wide and 45 high from y 150; any byte that is not zero counts as drawn.
        const std::vector<uint8_t> pixels = Box(Picture(), 0, 150, 170, 45);
        return std::any_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v != 0; });
    };
    // Twenty frames in, the lift is still running and the close-up flag is not yet set.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    ASSERT_FALSE(Angler()->m_showHugeCatch);
    EXPECT_TRUE(band()) << "the question shows during the lift";
    for (int frame = 0; frame < 150 && !Angler()->m_showHugeCatch; ++frame)
        Frame();
    ASSERT_TRUE(Angler()->m_showHugeCatch);
    // One more frame after the flag, so the close-up's layout is the one that gets drawn.
    Frame();
    EXPECT_FALSE(band()) << "the question stays under the panel and the tip box in the close-up";
}

TEST_F(CatchSceneTest, WithoutTheAnglersViewTheCloseUpKeepsTheCameraWhereItWas)
{
    Launch();
    // With both nodes renamed, a lookup by their names finds nothing.
    Angler()->m_anglerNode->getSceneNodeFromName("D_cam1")->setName("D_cam1_gone");
    Angler()->m_anglerNode->getSceneNodeFromName("D_target1")->setName("D_target1_gone");
    irr::core::vector3df position, target;
    // Records the camera on every lift frame; after the close-up starts, the camera must stay at
    // the last values recorded.
    m_game->m_afterUpdate = [&]()
    {
        if (AnglerState() == "PSTakeFish" && !Angler()->m_showHugeCatch)
        {
            position = CCameraControl::GetInstance()->m_position;
            target = CCameraControl::GetInstance()->m_target;
        }
    };
    const std::string log = m_run->folder().path("catch.log");
    {
        // Output goes to the log only within this scope, so the file is complete before it is read
        // below.
        test_support::CapturedOutput output(log);
        ToCloseUp();
        m_game->m_afterUpdate = nullptr;
        for (int frame = 0; frame < 6; ++frame)
        {
            Frame();
            EXPECT_EQ(CCameraControl::GetInstance()->m_position, position);
            EXPECT_EQ(CCameraControl::GetInstance()->m_target, target);
        }
    }
    const std::string printed = test_support::readBytes(log);
    const std::string line = "the angler model has no \"D_cam1\" or \"D_target1\"";
    const size_t first = printed.find(line);
    EXPECT_NE(first, std::string::npos);
    // Searching again from one past the first match finds no second line.
    EXPECT_EQ(printed.find(line, first + 1), std::string::npos) << "logged once";
}

TEST_F(CatchSceneTest, TheTutorialHearsOfTheLandingAndOfTheChoice)
{
    // LaunchInto is called without Launch's DropTutorial, so the tutorial stays.
    LaunchInto(0, 0);
    Tutorial* tutorial = Play()->m_tutorial;
    ASSERT_NE(tutorial, nullptr);
    ToCloseUp();
    EXPECT_TRUE(tutorial->m_actionDone[Tutorial::TSTakeFish]) << "landing completes its step";
    EXPECT_EQ(tutorial->m_currentAction, Tutorial::TSKeepOrRelease) << "the close-up shows the choice's step";
    TakeFish()->m_keepButton->m_clicked = true;
    Frame();
    EXPECT_TRUE(tutorial->m_hintHidden);
    DismissPopUps();
    ASSERT_TRUE(FramesUntilAngler("PSTurning", 400));
    EXPECT_TRUE(tutorial->m_actionDone[Tutorial::TSKeepOrRelease]);
}

TEST_F(CatchSceneTest, LeavingPlayDuringTheLiftOrTheCloseUpIsClean)
{
    Launch();
    FlickAtTheBoat();
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    ASSERT_EQ(AnglerState(), "PSTakeFish");
    // Leaves during the lift, and again below after the keep choice, each time back to aiming at
    // the same spot.
    Travel(0, 0);
    UntilAiming();
    DropTutorial();
    ToCloseUp();
    TakeFish()->m_keepButton->m_clicked = true;
    Frame();
    Travel(0, 0);
    UntilAiming();
    EXPECT_EQ(AnglerState(), "PSTurning");
}
} // namespace
} // namespace catch_test
