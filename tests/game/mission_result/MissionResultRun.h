// The result screen's tests over the play tests' launched game: play at the northern lakes' first
// spot with the mission scripts and the sparkle and report sprites, an entry of that spot accepted,
// and the screen pushed over play and driven by releases of touch 0.
#pragma once

#include "game/play/PlayRun.h"

#include "GameStates/GSMissionFinished.h"
#include "Missions/GameObjectives.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"

#include "support/LaunchedGame.h"

#include <string>

namespace mission_result_test
{
class MissionResultRun : public play_test::PlayRun
{
protected:
    // Entries of location 0, spot 0.
    static constexpr int kMoneyMission = 1;
    static constexpr int kTackleMission = 0;
    static constexpr int kSpotMission = 3;
    static constexpr int kTournament = 2;

    static void SetUpTestSuite() { GenerateSuiteBundle("1,139", " --only missions"); }

    //! Accepts entry number of location 0 during play; it runs from now.
    GameObjectives* Accept(int number)
    {
        ProgressData* progress = ProgressData::GetInstance();
        progress->AddMail(0, number);
        for (size_t i = 0; i < progress->m_mails.size(); ++i)
        {
            if (progress->m_mails[i]->m_location == 0 && progress->m_mails[i]->m_number == number)
            {
                EXPECT_TRUE(progress->AcceptMission(static_cast<int>(i), true));
            }
        }
        EXPECT_EQ(progress->m_currentMission[0], number);
        return progress->GetEntry(0, number);
    }

    //! Pushes the screen over play; it is on top after it.
    GSMissionFinished* Show(bool success, bool reportFirst, MissionReward* reward, bool endedByItself)
    {
        m_game->PushState(new GSMissionFinished(success, reportFirst, reward, endedByItself));
        return Screen();
    }

    GSMissionFinished* Screen() const { return dynamic_cast<GSMissionFinished*>(m_game->GetCurrentState()); }

    //! A finger put down and lifted at (x, y) before the next frame, which runs.
    void Release(int x = 20, int y = 20)
    {
        static int s_finger;
        CControlManager* input = CControlManager::GetInstance();
        input->OnTouchDown(x, y, &s_finger);
        input->OnTouchUp(x, y, &s_finger);
        Frame();
    }

    static bool Shown(const HUD::Button* button) { return button && button->m_visible && button->m_enabled; }
};
} // namespace mission_result_test
