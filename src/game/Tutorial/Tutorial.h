// Tutorial/ holds the guided first trip: its steps, hint boxes and menu tips.

// The guided first fishing trip: a small state machine whose one running state is the current
// step. Each step shows a hint box near the thing to use, with an optional arrow; the angler and
// fish states only say when a step's situation arises (TriggerAction) and when the player did what
// it asks (SetActionComplete). A finished step plays the confirmation sound and fades its box out
// over 400 ms before the next step's box shows; after the last step's fade m_finished is set and
// the play state offers a replay.
#pragma once

#include "HUD/HUD.h"
#include "StateMachine/StateMachine.h"

#include <cstdint>

class TutorialState;

class Tutorial : public StateMachine<Tutorial>
{
public:
    //! The steps, in play order; the names are the step states' class names.
    enum TUTORIAL_ACTIONS : int32_t
    {
        TSCast1 = 0,
        TSCast2,
        TSFishInfo,
        TSReel,
        TSHook,
        TSTension1,
        TSTension2,
        TSStruggle1,
        TSStruggle2,
        TSTakeFish,
        TSKeepOrRelease
    };
    static constexpr int kStepCount = 11;
    //! The hint text of each step, by step value (the last entry belongs to no step).
    static const int32_t s_kStringIds[12];

    //! Makes the hint box (hidden) and the first step's state (the first step for a value that is
    //! no step); nothing shows until the first TriggerAction.
    explicit Tutorial(TUTORIAL_ACTIONS first);
    //! The same with the step as a plain number, as the play state has always passed it.
    explicit Tutorial(int first);
    //! Releases the box's sprite and font and removes the box from the HUD.
    ~Tutorial() override;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    //! Once per play frame while the play state is on top.
    void Update(unsigned int dt);
    //! The situation for step has arisen.
    void TriggerAction(TUTORIAL_ACTIONS step);
    //! The player did what step asks; with advance the next step is prepared at once.
    void SetActionComplete(TUTORIAL_ACTIONS step, bool advance);
    //! The lesson goes on without step, which the player has no means to do now: it counts as done
    //! (what waits for it goes on), its box closes without the confirmation, and the next step
    //! follows as a completion with advance brings it. Only the current step or one still to come
    //! is passed over.
    void PassOver(TUTORIAL_ACTIONS step);
    //! The situation for step has gone before the player did what it asks (the fish swam off from
    //! the boat): its box closes without the confirmation and the step stays current and not done,
    //! so that its next TriggerAction shows it again. Only the current step is withdrawn.
    void Withdraw(TUTORIAL_ACTIONS step);
    //! The lure came home without a bite: while the lesson still waits for its first bite (the
    //! first cast made, the strike step not reached), the box says to cast again above water, until
    //! the view next goes under water and the current step's tip takes the box back.
    void AskToCastAgain();
    //! The cast-again tip (its key version in a window).
    static constexpr int kCastAgainText = 900;
    //! Shows the box only on the side of the water the current step belongs to; above water it
    //! shows the cast-again tip while one is asked for.
    void SetUnderwater(bool underwater);
    //! Back to the first step, waiting for aiming to trigger it.
    void Reset();
    //! A new state of the step's class, or null outside the steps.
    TutorialState* CreateTSFromAction(TUTORIAL_ACTIONS step);
    //! Whether step is the running step with its box up: installed, shown, not done and not fading.
    bool ShowsStep(int step) const;

    //! The box stays hidden from now on (keep or release was chosen).
    bool m_hintHidden;
    TUTORIAL_ACTIONS m_currentAction;
    bool m_actionDone[kStepCount];
    //! The current step's box is up and its completion test runs.
    bool m_stepActive;
    //! The last step's fade has ended.
    bool m_finished;
    HUD::TextBox* m_hintBox;
    TutorialState* m_currentState;
    //! The next step's state, installed by Update once no fade runs.
    TutorialState* m_pendingState;
    //! Show the box at the next Update.
    bool m_showPending;
    bool m_fadingOut;
    unsigned int m_fadeTime;
    //! The current step was withdrawn: its next TriggerAction shows it again.
    bool m_withdrawn;
    //! The cast-again tip is asked for (AskToCastAgain).
    bool m_castAgain;

private:
    //! The current step counts as done: its box plays its closing animation and fades.
    void FinishCurrentStep();
    //! The closing animation, no arrow, the fade and (unless it already played) the confirmation
    //! sound.
    void StartFade(bool withSound);
    //! Makes state the running step (the old one is exited and deleted).
    void Install(TutorialState* state);
    void SetText(int step);
};
