// The deck's tests over the pause tests' launched game (the play bundle with the mission scripts
// and the menu sounds): a spot is played, the angler is put on the deck and the camera flown there.
#pragma once

#include "game/pause/PauseRun.h"

#include "Actors/PSDeck.h"
#include "Camera/CCameraControl.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"

#include "support/SoundRecordingGame.h"

#include <string>
#include <vector>

namespace deck_test
{
//! The pause tests' game with the queued sounds recorded too.
using DeckGame = test_support::SoundRecordingGame<pause_test::PauseGame>;

class DeckRun : public pause_test::PauseRun
{
protected:
    pause_test::PauseGame* NewGame() override { return new DeckGame(); }
    DeckGame* Sounds() const { return static_cast<DeckGame*>(m_game); }

    void TearDown() override
    {
        ProgressData::GetInstance()->m_missionJustAccepted = 0;
        PauseRun::TearDown();
    }

    PSDeck* Deck() const { return static_cast<PSDeck*>(Angler()->GetCurrentState()); }
    std::string AnglerState() const { return Angler() ? Angler()->GetCurrentState()->m_name : ""; }
    std::vector<HUD::Button*> Group() const
    {
        PSDeck* deck = Deck();
        return {deck->m_tackleButton, deck->m_livewellButton, deck->m_guideButton, deck->m_leaveButton,
                deck->m_backButton};
    }

    //! Play at the spot with the angler on the deck; frames until the camera is there and the hub
    //! shows.
    void OnDeck(int location = 0)
    {
        Launch(location);
        Angler()->SetState(new PSDeck());
        ASSERT_EQ(AnglerState(), "PSDeck");
        for (int frame = 0; frame < 80 && !Deck()->m_tackleButton->m_visible; ++frame)
            Frame();
        ASSERT_TRUE(PSDeck::IsCameraArrived());
        ASSERT_TRUE(Deck()->m_tackleButton->m_visible);
        Frame();
    }

    //! A mission accepted at the location, its clock running.
    void StartMission(int location)
    {
        ProgressData* progress = ProgressData::GetInstance();
        progress->AddMail(location, 1);
        ASSERT_TRUE(progress->AcceptMission(static_cast<int>(progress->m_mails.size()) - 1, true));
    }

    //! Finger 0 put down and lifted at (x, y), a frame each.
    void Tap(int x, int y)
    {
        CControlManager::GetInstance()->OnTouchDown(x, y, &m_finger);
        Frame();
        CControlManager::GetInstance()->OnTouchUp(x, y, &m_finger);
        Frame();
    }

    void TapCentre(const HUD::Button* button)
    {
        const irr::core::position2di centre = button->m_rect.getCenter();
        Tap(centre.X, centre.Y);
    }

    //! The text drawn at (x, y) in the last frame; empty when none was.
    irr::core::stringw DrawnAt(int x, int y) const
    {
        for (const DrawnText& text : Deck()->m_drawnTexts)
            if (text.x == x && text.y == y)
                return text.text;
        return irr::core::stringw();
    }

    int m_finger = 0;
};
} // namespace deck_test
