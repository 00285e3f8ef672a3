// The question shown when the tutorial has run through all its steps: play it again (it restarts
// from its first step) or not (the progress marks it complete, so it is not started again). Either
// answer returns to play, which stands still behind the question, and checks the tutorial's
// achievement.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

class Tutorial;

class GSReplayTutorial : public GameState
{
public:
    //! tutorial: the play state's tutorial, not owned.
    explicit GSReplayTutorial(Tutorial* tutorial);
    GSReplayTutorial(const GSReplayTutorial&) = delete;
    GSReplayTutorial& operator=(const GSReplayTutorial&) = delete;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    HUD::Button* m_yesButton;
    HUD::Button* m_noButton;
    Tutorial* m_tutorial;

private:
    void ShowButtons(bool show);
};
