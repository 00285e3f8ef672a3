// The achievement pop-up in the launched game, over play and over a menu: what it holds of play,
// its go button, the text and icon it shows, and bloom over a menu.
#include "game/play/PlayRun.h"

#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "GameStates/GSShowAchievement.h"
#include "Progress/AchievementsManager.h"
#include "Progress/ProgressData.h"
#include "video/gles/LibEffects.h"

#include "ISceneManager.h"
#include "IVideoDriver.h"

#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/LaunchedGame.h"

namespace
{
using play_test::PlayRun;
using play_test::RecordingState;

class AchievementPopUpTest : public PlayRun
{
protected:
    //! Pushes the pop-up and runs a frame; it is on top after it.
    GSShowAchievement* Show(int index, int level)
    {
        m_game->PushState(new GSShowAchievement(index, level));
        Frame();
        EXPECT_EQ(m_game->GetCurrentState()->m_name, std::string("GSShowAchievement"));
        return static_cast<GSShowAchievement*>(m_game->GetCurrentState());
    }

    //! The go button released: the pop-up goes in that update, and the state below is on top.
    void Go(GSShowAchievement* popUp, const char* below)
    {
        ASSERT_NE(popUp->m_goButton, nullptr);
        popUp->m_goButton->m_clicked = true;
        popUp->Update(m_game, 16);
        EXPECT_EQ(m_game->GetCurrentState()->m_name, std::string(below));
    }

    static bool Shown(const HUD::Button* button) { return button->m_visible && button->m_enabled; }

    //! A frame's picture as the window shows it.
    host::ViewPicture Picture()
    {
        host::ViewPicture picture;
        std::string error;
        EXPECT_TRUE(g_window->readPicture(picture, lastOrientation, &error)) << error;
        return picture;
    }
};

TEST_F(AchievementPopUpTest, OverPlayItHoldsTheAnglerAndTheClockUntilGo)
{
    LaunchInto(0, 0);
    GSGame* play = Play();
    RecordingState* state = new RecordingState();
    Angler()->SetState(state);
    ProgressData* progress = ProgressData::GetInstance();
    progress->SetMissionPause(false);
    StandInCalls().clear();
    StandInFrameCalls() = true;

    GSShowAchievement* popUp = Show(4, 2);
    EXPECT_FALSE(Shown(play->m_pauseButton));
    EXPECT_TRUE(play->m_achievementShown);
    EXPECT_EQ(progress->m_missionPaused, 1);
    ASSERT_NE(popUp->m_goButton, nullptr);
    EXPECT_TRUE(Shown(popUp->m_goButton));
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    for (const std::string& call : StandInCalls())
        EXPECT_EQ(call.find("PSRecording::Update"), std::string::npos) << "the angler's own update ran: " << call;
    EXPECT_EQ(state->m_timeInState, 0u);

    // A screen over the pop-up hides its button; coming back holds play again.
    m_game->PushState(new StandInState("GSOver"));
    EXPECT_FALSE(Shown(popUp->m_goButton));
    play->m_achievementShown = false;
    progress->SetMissionPause(false);
    m_game->PopState();
    EXPECT_TRUE(Shown(popUp->m_goButton));
    EXPECT_TRUE(play->m_achievementShown);
    EXPECT_EQ(progress->m_missionPaused, 1);

    Go(popUp, "GSGame");
    EXPECT_FALSE(play->m_achievementShown);
    EXPECT_EQ(progress->m_missionPaused, 0);
}

TEST_F(AchievementPopUpTest, OverAMenuPlayIsLeftAloneAndGoStillCloses)
{
    LaunchInto(0, 0);
    LeaveToMenu();
    ASSERT_EQ(Play(), nullptr);
    ProgressData* progress = ProgressData::GetInstance();
    // Whatever the clock was left at stays: paused here, so a resume by the pop-up would show.
    progress->SetMissionPause(true);
    const size_t buttons = HUD::s_instance->m_buttons.size();

    GSShowAchievement* popUp = Show(0, 1);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(progress->m_missionPaused, 1);
    Go(popUp, "GSMainMenu");
    EXPECT_EQ(progress->m_missionPaused, 1);
    EXPECT_EQ(HUD::s_instance->m_buttons.size(), buttons) << "the go button is removed";
}

TEST_F(AchievementPopUpTest, BracketsOnlyForTieredAchievementsWithTheLevelsIcon)
{
    LaunchInto(0, 0);
    const AchievementsManager* achievements = AchievementsManager::GetInstance();
    int tiered = -1;
    int single = -1;
    for (int i = 0; i < AchievementsManager::kCount; ++i)
        (achievements->m_achievements[i].m_hasLevels ? tiered : single) = i;
    ASSERT_GE(tiered, 0);
    ASSERT_GE(single, 0);

    struct Case
    {
        int index;
        int level;
        bool brackets;
    };
    for (const Case& c : {Case{tiered, 1, true}, Case{tiered, 2, true}, Case{tiered, 3, true}, Case{single, 1, false}})
    {
        const AchievementInfo& record = achievements->m_achievements[c.index];
        irr::core::stringw expected = m_game->GetString(303);
        expected += L"\n";
        expected += m_game->GetString(record.m_nameStrId);
        if (c.brackets)
        {
            expected += L" (";
            expected += m_game->GetString(280 + c.level);
            expected += L")";
        }
        EXPECT_EQ(GSShowAchievement::BodyText(m_game, c.index, c.level), expected)
            << "achievement " << c.index << " level " << c.level;
        EXPECT_EQ(GSShowAchievement(c.index, c.level).IconSprite(), record.m_spriteId + c.level - 1);
    }
    // An index outside the table names nothing and has no icon.
    EXPECT_EQ(GSShowAchievement(AchievementsManager::kCount, 1).IconSprite(), -1);
    EXPECT_EQ(GSShowAchievement::BodyText(m_game, -1, 1), m_game->GetString(303) + L"\n");
}

TEST_F(AchievementPopUpTest, OverAMenuBloomOnDrawsAsBloomOff)
{
    LaunchInto(0, 0);
    LeaveToMenu();
    if (!CVavorivo::s_driver->getPostProcess())
        m_game->InitPostProcess();
    ASSERT_NE(CVavorivo::s_driver->getPostProcess(), nullptr);
    // The bloom of play left switched on in the effect, its targets holding play's last frame.
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->getPostProcess()->Flags = 2;
    driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
    driver->beginScene();
    driver->beginPostProcess();
    driver->endPostProcess();
    driver->endScene();
    Show(0, 1);
    // A still world of one colour, so that two frames differ only by the setting.
    CVavorivo::s_scene->getRootSceneNode()->setVisible(false);
    CVavorivo::s_driver->setClearColor(irr::video::SColor(255, 200, 120, 40));

    m_game->m_settings.m_postEffect = 0;
    Frame();
    const host::ViewPicture off = Picture();
    m_game->m_settings.m_postEffect = 1;
    Frame();
    const host::ViewPicture on = Picture();
    m_game->m_settings.m_postEffect = 0;
    CVavorivo::s_scene->getRootSceneNode()->setVisible(true);
    ASSERT_EQ(off.width, on.width);
    EXPECT_TRUE(off.rgb == on.rgb);
}
} // namespace
