// The location intro in the launched game: the fly-over at a spot seen for the first time, its
// skip by a released touch, its natural end, the bars it draws and a terminate in its middle.
#include "game/play/PlayRun.h"

#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/TempFolder.h"

#include <string>

namespace
{
using play_test::PlayRun;

const float kDegrees = 0.017453292f;

class IntroTest : public PlayRun
{
protected:
    void SetUp() override
    {
        m_playIntros = true;
        PlayRun::SetUp();
    }

    std::string AnglerState() const { return Angler() ? Angler()->GetCurrentState()->m_name : ""; }
    irr::scene::ICameraSceneNode* Camera() const { return CVavorivo::s_scene->getActiveCamera(); }
    HUD::Button* Pause() const { return Play()->m_pauseButton; }

    // Frames until the angler leaves the intro (at most limit); the number run.
    int FramesThroughIntro(int limit)
    {
        int frames = 0;
        while (frames < limit && AnglerState() == "PSScene")
        {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Play after the intro: aiming, the usual field of view, the intro scene out of the scene;
    // once aiming is free to start (the camera in place), the pause button is back.
    void ExpectPlayAfterIntro()
    {
        EXPECT_EQ(AnglerState(), "PSTurning");
        EXPECT_EQ(Play()->m_fovAbove, 45);
        EXPECT_FLOAT_EQ(Camera()->getFOV(), 45 * kDegrees);
        EXPECT_EQ(Angler()->m_introSceneNode->getParent(), nullptr);
        for (int frame = 0; frame < 200 && Angler()->m_cameraGlide; ++frame)
            Frame();
        Frame();
        EXPECT_TRUE(Pause()->m_visible);
        EXPECT_TRUE(Pause()->m_enabled);
    }
};

TEST_F(IntroTest, TheFlyOverFramesTheBoatAndAHeldTouchDoesNotSkipItARelease)
{
    LaunchInto(1, 2);
    ASSERT_EQ(AnglerState(), "PSScene");
    EXPECT_TRUE(ProgressData::GetInstance()->IsIntroViewed(1, 2)) << "seen before it starts";
    EXPECT_EQ(Play()->m_fovAbove, 31);
    EXPECT_FLOAT_EQ(Camera()->getFOV(), 31 * kDegrees);
    EXPECT_FALSE(Pause()->m_visible);
    EXPECT_FALSE(Pause()->m_enabled);
    EXPECT_FALSE(Angler()->m_cameraGlide);
    ASSERT_NE(Angler()->m_introBoatNode, nullptr);
    ASSERT_NE(Angler()->m_introCameraNode, nullptr);
    EXPECT_EQ(Angler()->m_introSceneNode->getParent(), CVavorivo::s_scene->getRootSceneNode());

    // The boat sails with the intro's "Boat".
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    const irr::core::vector3df early = Angler()->m_boatNode->getPosition();
    // Touch 0 goes down and stays down for 20 frames, then lifts.
    int finger = 0;
    CControlManager* controls = CControlManager::GetInstance();
    controls->OnTouchDown(240, 160, &finger);
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    ASSERT_NE(controls->GetTouchWithId(0), nullptr);
    EXPECT_EQ(AnglerState(), "PSScene") << "a finger still down does not skip";
    const irr::core::vector3df later = Angler()->m_boatNode->getPosition();
    EXPECT_GT(early.getDistanceFrom(later), 1.f);
    EXPECT_LT(later.getDistanceFrom(Angler()->m_introBoatNode->getAbsolutePosition()), 50.f);

    const float nearValue = Camera()->getNearValue();
    const float farValue = Camera()->getFarValue();
    controls->OnTouchUp(240, 160, &finger);
    Frame();
    EXPECT_FALSE(Angler()->m_cameraGlide) << "a skip cuts to aiming";
    EXPECT_EQ(Camera()->getNearValue(), nearValue);
    EXPECT_EQ(Camera()->getFarValue(), farValue);
    ExpectPlayAfterIntro();
    EXPECT_EQ(Angler()->m_boatNode->getPosition(), Angler()->m_basePos) << "at the resting place";
}

TEST_F(IntroTest, LeftToItsEndTheCameraGlidesIntoAiming)
{
    LaunchInto(0, 0);
    ASSERT_EQ(AnglerState(), "PSScene");
    // The generated fly-over lasts 9 s: 273 frames of 33 ms.
    const int frames = FramesThroughIntro(400);
    EXPECT_GT(frames, 260);
    EXPECT_LT(frames, 290);
    EXPECT_TRUE(Angler()->m_cameraGlide);
    ExpectPlayAfterIntro();
}

TEST_F(IntroTest, BlackBarsCoverTheTopAndBottomThirtyRows)
{
    LaunchInto(2, 1);
    // Late in the fly-over the camera looks down at the boat, away from the sun and its flare.
    for (int frame = 0; frame < 240; ++frame)
        Frame();
    ASSERT_EQ(AnglerState(), "PSScene");

    test_support::TempFolder pictures;
    const std::string shot = pictures.path("intro.png");
    host::ViewPicture picture;
    std::string error;
    ASSERT_TRUE(g_window->readPicture(picture, lastOrientation, &error)) << error;
    ASSERT_TRUE(picture.writePng(shot, &error)) << error;
    // The brightest channel value of each band of the landscape capture.
    const auto brightest = [&](int top, int rows)
    {
        return test_support::commandOutput("identify -format '%[fx:maxima]' '" + shot + "[480x" + std::to_string(rows) +
                                           "+0+" + std::to_string(top) + "]'");
    };
    EXPECT_EQ(brightest(0, 30), "0");
    EXPECT_EQ(brightest(290, 30), "0");
    EXPECT_NE(brightest(30, 1), "0") << "the scene shows right below the top bar";
    EXPECT_NE(brightest(289, 1), "0") << "and right above the bottom bar";
}

// Over the damaged bundle, whose intros have no "Camera".
class IntroWithoutCameraTest : public IntroTest
{
protected:
    void SetUp() override
    {
        m_bundle = DamagedBundle();
        IntroTest::SetUp();
    }
};

TEST_F(IntroWithoutCameraTest, EndsAtOnce)
{
    LaunchInto(0, 1);
    const int frames = FramesThroughIntro(5);
    EXPECT_LE(frames, 1);
    ExpectPlayAfterIntro();
    EXPECT_EQ(Angler()->m_introCameraNode, nullptr);
}

TEST_F(IntroTest, TerminatingDuringTheIntroEndsCleanly)
{
    LaunchInto(0, 2);
    ASSERT_EQ(AnglerState(), "PSScene");
    // The run stops at the terminate: the angler leaves the intro with its nodes still alive (the
    // sanitizer watches), and the progress saved holds the intro as seen.
    m_run->run(30, "300 terminate\n");
    EXPECT_EQ(Device::s_instance, nullptr);
    EXPECT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
    ProgressData* progress = ProgressData::GetInstance();
    progress->LoadProgress();
    EXPECT_TRUE(progress->IsIntroViewed(0, 2));
    delete progress;
}
} // namespace
