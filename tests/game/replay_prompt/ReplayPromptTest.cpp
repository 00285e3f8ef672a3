// The tutorial replay prompt in the launched game: the play state asks when its tutorial has
// finished; yes restarts the tutorial (which asks again when it finishes again), no marks it
// complete; both check the tutorial's achievement; a screen over the prompt hides its buttons.
#include "game/play/PlayRun.h"

#include "GameStates/GSReplayTutorial.h"
#include "GameStates/GSShowAchievement.h"
#include "Progress/AchievementsManager.h"
#include "Progress/ProgressData.h"
#include "Tutorial/Tutorial.h"

#include <algorithm>
#include <iterator>

namespace
{
using play_test::PlayRun;

// The tutorial's achievement.
const int kJourneyman = 10;

class ReplayPromptTest : public PlayRun
{
protected:
    //! The tutorial reports it has finished; the play state's next update asks.
    GSReplayTutorial* Finish()
    {
        Play()->m_tutorial->m_finished = true;
        EXPECT_TRUE(FramesUntilTop("GSReplayTutorial", 3));
        auto* prompt = dynamic_cast<GSReplayTutorial*>(m_game->GetCurrentState());
        EXPECT_NE(prompt, nullptr);
        if (prompt)
        {
            EXPECT_EQ(prompt->m_tutorial, Play()->m_tutorial);
        }
        return prompt;
    }

    //! The answer clicked and the update that reads it.
    void Answer(GSReplayTutorial* prompt, bool yes)
    {
        (yes ? prompt->m_yesButton : prompt->m_noButton)->m_clicked = true;
        Frame();
    }

    //! The tutorial's achievement pop-up is on top; go returns below it.
    void ExpectAchievementThenGo()
    {
        auto* popUp = dynamic_cast<GSShowAchievement*>(m_game->GetCurrentState());
        ASSERT_NE(popUp, nullptr) << m_game->Stack().back();
        EXPECT_EQ(popUp->m_achievementIndex, kJourneyman);
        popUp->m_goButton->m_clicked = true;
        Frame();
    }

    static bool Shown(const HUD::Button* button) { return button->m_visible && button->m_enabled; }

    //! Marks every step done, so that a restart shows as every step open again at the first.
    void MarkAllDone()
    {
        for (bool& done : Play()->m_tutorial->m_actionDone)
            done = true;
    }
    bool Restarted()
    {
        const Tutorial* tutorial = Play()->m_tutorial;
        return std::none_of(std::begin(tutorial->m_actionDone), std::end(tutorial->m_actionDone),
                            [](bool done) { return done; }) &&
               tutorial->m_currentAction == Tutorial::TSCast1;
    }
};

TEST_F(ReplayPromptTest, YesRestartsTheTutorialWhichAsksAgain)
{
    LaunchInto(0, 0);
    ProgressData* progress = ProgressData::GetInstance();
    ASSERT_FALSE(progress->IsTutorialComplete());
    ASSERT_NE(Play()->m_tutorial, nullptr);
    MarkAllDone();
    GSReplayTutorial* prompt = Finish();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(Shown(prompt->m_yesButton));
    EXPECT_TRUE(Shown(prompt->m_noButton));
    Answer(prompt, true);
    EXPECT_TRUE(Restarted());
    EXPECT_FALSE(progress->IsTutorialComplete());
    EXPECT_FALSE(Play()->m_tutorial->m_finished);
    // The achievement is checked after the answer: its pop-up comes over play.
    EXPECT_EQ(m_game->Stack(), (std::vector<std::string>{"GSGame", "GSShowAchievement"}));
    ExpectAchievementThenGo();
    ASSERT_EQ(m_game->Stack().back(), "GSGame");
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(m_game->Stack().back(), "GSGame") << "the restarted tutorial has not finished";

    // Finishing again asks again; the achievement, already reached, shows no second pop-up.
    MarkAllDone();
    prompt = Finish();
    ASSERT_NE(prompt, nullptr);
    Answer(prompt, true);
    EXPECT_TRUE(Restarted());
    EXPECT_EQ(m_game->Stack(), std::vector<std::string>{"GSGame"});
    EXPECT_EQ(AchievementsManager::GetInstance()->m_achievements[kJourneyman].m_level, 1);
}

TEST_F(ReplayPromptTest, NoCompletesTheTutorialAndPlayLetsItGo)
{
    LaunchInto(0, 0);
    ProgressData* progress = ProgressData::GetInstance();
    MarkAllDone();
    GSReplayTutorial* prompt = Finish();
    ASSERT_NE(prompt, nullptr);
    Answer(prompt, false);
    EXPECT_TRUE(progress->IsTutorialComplete());
    EXPECT_FALSE(Restarted());
    ExpectAchievementThenGo();
    ASSERT_EQ(m_game->Stack().back(), "GSGame");
    Frame();
    EXPECT_EQ(Play()->m_tutorial, nullptr) << "play deletes the completed tutorial";
}

TEST_F(ReplayPromptTest, AScreenOverThePromptHidesItsButtonsUntilItGoes)
{
    LaunchInto(0, 0);
    GSReplayTutorial* prompt = Finish();
    ASSERT_NE(prompt, nullptr);
    m_game->PushState(new StandInState("GSHelp"));
    EXPECT_FALSE(Shown(prompt->m_yesButton));
    EXPECT_FALSE(Shown(prompt->m_noButton));
    Frame();
    m_game->PopState();
    EXPECT_TRUE(Shown(prompt->m_yesButton));
    EXPECT_TRUE(Shown(prompt->m_noButton));
    // Leaving takes both buttons out of the HUD.
    const size_t buttons = HUD::s_instance->m_buttons.size();
    Answer(prompt, false);
    EXPECT_EQ(HUD::s_instance->m_buttons.size(), buttons - 2 + 1) << "the pop-up's go button came in";
}
} // namespace
