/*
 * Runs the guided trip's steps as a state machine whose running state is the current step, with
 * one HUD hint box shared by every step. TriggerAction, SetActionComplete, PassOver and Withdraw
 * only change flags and queue the next step's state in m_pendingState. Update then works through
 * them once per frame in a fixed order: it ends a running fade, shows a box waiting to show,
 * installs a queued state, then runs the active step and its completion test. So a step completed
 * with advance first fades out; its successor is installed on the frame the fade ends, and its box
 * shows on the frame after that.
 */
#include "Tutorial/Tutorial.h"

#include "AnglecrestGame.h"
#include "HUD/HUDSupport.h"
#include "Tutorial/TutorialState.h"

namespace
{
// The box sprite and font are marked needed for as long as a Tutorial exists: the constructor asks
// for them and the destructor releases them, both through SetBoxResourcesNeeded.
const int kBoxSprite = 146;
const int kBoxFont = 1;
const int kBoxAnchor = 20;
const int kConfirmSound = 37;
// A fade ends on the first frame its summed dt goes past this value. At 16 ms a frame, 25 frames
// reach exactly 400 and keep fading; the 26th (416) ends it.
const unsigned int kFadeMs = 400;

// Looks whose box has a closing animation, and that animation.
const int kWideLook = 6;
// StartFade plays a closing animation only for these two looks; a box in any other look fades out
// with no animation.
const int kWideLookClosing = 10;
const int kTallLook = 7;
const int kTallLookClosing = 11;

// Without a game this does nothing, so a Tutorial made with no running game neither asks for these
// resources nor releases them. Otherwise it marks both and then refreshes fonts and sprites.
void SetBoxResourcesNeeded(bool needed)
{
    AnglecrestGame* game = HUDSupport::Game();
    if (!game)
        return;
    game->SetSpriteNeeded(kBoxSprite, needed);
    game->SetFontNeeded(kBoxFont, needed);
    game->RefreshFonts();
    game->RefreshSprites();
}

// The one range test behind every step guard: 0 to 10 inclusive. It rejects 11, the value reached
// by advancing past the last step, and any negative number.
bool IsStep(int step)
{
    return step >= Tutorial::TSCast1 && step <= Tutorial::TSKeepOrRelease;
}
} // namespace

// Indexed by step value, not sorted: step 2 takes 248 and step 3 takes 247, so reordering the enum
// means moving these entries with it. The twelfth entry can be read only through SetText, which
// accepts kStepCount itself.
const int32_t Tutorial::s_kStringIds[12] = {245, 246, 248, 247, 249, 250, 251, 252, 253, 254, 256, 568};

// A first value outside the steps falls back to TSCast1, so a bad number passed through the int
// constructor still yields a real state.
Tutorial::Tutorial(TUTORIAL_ACTIONS first)
    : m_hintHidden(false), m_currentAction(IsStep(first) ? first : TSCast1), m_actionDone{}, m_stepActive(false),
      m_finished(false), m_hintBox(nullptr), m_currentState(nullptr), m_pendingState(nullptr), m_showPending(false),
      m_fadingOut(false), m_fadeTime(0), m_withdrawn(false), m_castAgain(false)
{
    m_owner = this;
    // The box is made before Install because the step's OnEnter writes the box's text and its Init
    // places it, both through m_hintBox, and both skip that work when the box is null.
    SetBoxResourcesNeeded(true);
    AnglecrestGame* game = HUDSupport::Game();
    if (HUD* hud = HUD::s_instance)
    {
        ASprite* sprite = game ? game->GetLoadedSprite(kBoxSprite) : nullptr;
        int w0 = 0;
        int h0 = 0;
        HUDSupport::FrameSize(sprite, 0, w0, h0);
        // For a frame 0 of 100 by 40 the box is created at (425, 25). Most steps' Init then
        // re-place it at once.
        m_hintBox = hud->AddTextBox(s_kStringIds[m_currentAction], irr::core::position2di(475 - w0 / 2, h0 / 2 + 5),
                                    game ? game->GetFont(kBoxFont) : nullptr, sprite, 0, kBoxAnchor, 255, true);
    }
    // The step was range-checked, so this cannot install null, and no later path installs a null
    // state; that is why Update calls m_currentState without a test. The box is then hidden again,
    // whatever the step's OnEnter did.
    Install(CreateTSFromAction(m_currentAction));
    if (m_hintBox)
        m_hintBox->m_visible = false;
    m_showPending = false;
}

Tutorial::Tutorial(int first) : Tutorial(static_cast<TUTORIAL_ACTIONS>(first)) {}

Tutorial::~Tutorial()
{
    SetBoxResourcesNeeded(false);
    if (m_hintBox && HUD::s_instance)
        HUD::s_instance->RemoveTextBox(m_hintBox);
    m_hintBox = nullptr;
    // Only the queued state is deleted here; the installed one is left to the state machine that
    // runs it.
    delete m_pendingState;
    m_pendingState = nullptr;
}

TutorialState* Tutorial::CreateTSFromAction(TUTORIAL_ACTIONS step)
{
    // The global qualifier is needed because, inside Tutorial, each bare name is the enum value. A
    // value outside the steps, such as 11 after advancing past the last step, returns null.
    switch (step)
    {
    case TSCast1:
        return new ::TSCast1();
    case TSCast2:
        return new ::TSCast2();
    case TSFishInfo:
        return new ::TSFishInfo();
    case TSReel:
        return new ::TSReel();
    case TSHook:
        return new ::TSHook();
    case TSTension1:
        return new ::TSTension1();
    case TSTension2:
        return new ::TSTension2();
    case TSStruggle1:
        return new ::TSStruggle1();
    case TSStruggle2:
        return new ::TSStruggle2();
    case TSTakeFish:
        return new ::TSTakeFish();
    case TSKeepOrRelease:
        return new ::TSKeepOrRelease();
    }
    return nullptr;
}

bool Tutorial::ShowsStep(int step) const
{
    // True only in the steady phase between the box coming up and the step finishing: a queued
    // state, a pending show or a running fade each make it false.
    return IsStep(step) && m_currentAction == step && m_stepActive && !m_fadingOut && !m_showPending &&
           !m_pendingState && !m_actionDone[step];
}

void Tutorial::Install(TutorialState* state)
{
    // m_currentState mirrors the running state, so Tutorial can call Init, Update and
    // CheckCompletion on it directly.
    m_currentState = state;
    if (state)
        SetState(state);
}

void Tutorial::SetText(int step)
{
    // Accepts 0 to kStepCount inclusive. The top value is one past the last step and picks the
    // table's twelfth entry.
    if (m_hintBox && step >= 0 && step <= kStepCount)
        m_hintBox->m_stringId = s_kStringIds[step];
}

void Tutorial::Update(unsigned int dt)
{
    if (m_fadingOut)
    {
        m_fadeTime += dt;
        if (m_fadeTime <= kFadeMs)
            return;
        m_fadingOut = false;
        m_fadeTime = 0;
        if (m_hintBox)
        {
            m_hintBox->m_visible = false;
            m_hintBox->ActivateAnimation(-1);
        }
        // m_finished waits for the end of the fade rather than for the completion itself, so the
        // last box is gone before the play state sees the flag.
        if (m_actionDone[TSKeepOrRelease])
            m_finished = true;
        // When a step was triggered during the fade, this frame only hides the old box; the new
        // one shows from the next Update.
        if (m_showPending)
            return;
    }
    else if (m_showPending)
    {
        m_showPending = false;
        m_fadeTime = 0;
        if (m_hintBox)
        {
            m_hintBox->m_visible = !m_hintHidden;
            m_hintBox->ActivateAnimation(-1);
        }
        // A step completed while the previous one still faded shows and fades in its turn; it
        // does not come back as an active step that nothing would close.
        if (IsStep(m_currentAction) && m_actionDone[m_currentAction])
        {
            StartFade(false);
            return;
        }
        // A step queued by an advancing completion or by PassOver becomes active here, on the
        // frame its box shows.
        m_stepActive = true;
    }

    // This is reached only with no fade running and no box waiting, so a queued state never
    // replaces the running one mid-fade. The state is installed and its text set, and its box
    // shows on the next frame.
    if (m_pendingState)
    {
        TutorialState* state = m_pendingState;
        m_pendingState = nullptr;
        Install(state);
        SetText(m_currentAction);
        m_showPending = true;
        return;
    }

    if (m_stepActive)
        m_currentState->Update(this, dt);
    else if (m_hintBox)
        m_hintBox->m_visible = false;

    // This test runs every frame, whether the step is active or not. m_actionDone keeps a flagged
    // state from finishing its step twice, and IsStep stops it once m_currentAction has passed the
    // last step.
    if (m_currentState->CheckCompletion(this) && IsStep(m_currentAction) && !m_actionDone[m_currentAction])
        FinishCurrentStep();
}

// For example, with TSReel current and up, TriggerAction(TSReel) is ignored; after
// Withdraw(TSReel), the same call queues it again.
void Tutorial::TriggerAction(TUTORIAL_ACTIONS step)
{
    // The current step triggered again restarts only when it is the first step or was withdrawn.
    if (!IsStep(step) || (step == m_currentAction && step != TSCast1 && !m_withdrawn) || m_actionDone[step])
        return;
    m_withdrawn = false;
    // Triggering the first step again restarts it; any other step closes the one still open.
    if (step != m_currentAction && m_stepActive && IsStep(m_currentAction) && !m_actionDone[m_currentAction])
        FinishCurrentStep();
    // Closing the open step starts a fade, so the new step's box waits for that fade to end.
    m_currentAction = step;
    delete m_pendingState;
    m_pendingState = CreateTSFromAction(step);
    // m_stepActive is set at once although the state is only queued; Update installs the state on
    // its first frame with no fade running.
    m_stepActive = true;
    SetText(step);
    m_showPending = true;
}

// Without advance, m_currentAction stays on the finished step and nothing is queued, so the next
// step waits for its own TriggerAction. With advance from TSKeepOrRelease, m_currentAction becomes
// 11 and the queued state is null.
void Tutorial::SetActionComplete(TUTORIAL_ACTIONS step, bool advance)
{
    if (!IsStep(step) || step != m_currentAction || m_actionDone[step])
        return;
    m_actionDone[step] = true;
    m_stepActive = false;
    m_withdrawn = false;
    if (advance)
    {
        m_currentAction = static_cast<TUTORIAL_ACTIONS>(step + 1);
        delete m_pendingState;
        m_pendingState = CreateTSFromAction(m_currentAction);
    }
    StartFade(true);
}

// For example, with TSCast2 up, PassOver(TSFishInfo) marks that step done and triggers TSReel, and
// that call closes TSCast2 as done, with the sound. Passing over the shown current step instead
// queues the next one as an advancing completion would, but fades without sound.
void Tutorial::PassOver(TUTORIAL_ACTIONS step)
{
    if (!IsStep(step) || step < m_currentAction || m_actionDone[step])
        return;
    m_actionDone[step] = true;
    const TUTORIAL_ACTIONS next = static_cast<TUTORIAL_ACTIONS>(step + 1);
    if (step != m_currentAction || !m_stepActive)
    {
        // Its box never came up: the next step shows at once.
        if (IsStep(next))
            TriggerAction(next);
        return;
    }
    m_stepActive = false;
    if (IsStep(next))
    {
        m_currentAction = next;
        delete m_pendingState;
        m_pendingState = CreateTSFromAction(next);
    }
    StartFade(false);
}

void Tutorial::Withdraw(TUTORIAL_ACTIONS step)
{
    if (!IsStep(step) || step != m_currentAction || m_actionDone[step] || !m_stepActive)
        return;
    // A step triggered but not yet up becomes the running state, so nothing of the step before
    // it is left to complete.
    if (m_pendingState)
    {
        Install(m_pendingState);
        m_pendingState = nullptr;
    }
    // Clearing m_showPending stops a box still waiting from coming up after the fade. m_withdrawn
    // lets the same step's next TriggerAction through the restart guard.
    m_stepActive = false;
    m_showPending = false;
    m_withdrawn = true;
    StartFade(false);
}

void Tutorial::FinishCurrentStep()
{
    // Reached from Update's completion test and from TriggerAction closing an open step; the sound
    // always plays.
    m_actionDone[m_currentAction] = true;
    m_stepActive = false;
    StartFade(true);
}

void Tutorial::StartFade(bool withSound)
{
    if (m_hintBox)
    {
        if (m_hintBox->m_frame == kWideLook)
            m_hintBox->ActivateAnimation(kWideLookClosing);
        else if (m_hintBox->m_frame == kTallLook)
            m_hintBox->ActivateAnimation(kTallLookClosing);
        // The arrow goes at once, before the 400 ms fade, which Update runs and ends.
        m_hintBox->SetHintArrow(-1);
    }
    m_fadingOut = true;
    if (withSound)
        HUDSupport::PlaySound(kConfirmSound);
}

void Tutorial::AskToCastAgain()
{
    // Recomputed on every call, so a later call can clear it. With TSCast2 done and TSReel (3)
    // current it is set; once TSHook (4) is current or done, it is not.
    m_castAgain = m_actionDone[TSCast2] && !m_actionDone[TSHook] && m_currentAction < TSHook;
}

void Tutorial::SetUnderwater(bool underwater)
{
    if (m_castAgain && m_hintBox)
    {
        if (!underwater)
        {
            // Placed as the cast tip: the box shows whatever the step is, with no fade pending.
            if (m_hintBox->m_stringId != kCastAgainText)
            {
                TutorialState::PlaceCastTip(this);
                m_hintBox->m_stringId = kCastAgainText;
                m_hintBox->ActivateAnimation(-1);
            }
            m_hintBox->m_visible = !m_hintHidden;
            return;
        }
        // Cast: the current step's tip takes the box back.
        m_castAgain = false;
        // Re-running Init moves the box back from the cast tip's place to the step's own place.
        if (m_currentState)
            m_currentState->Init(this);
        SetText(m_currentAction);
    }
    // The box follows the water only while a step is active; otherwise it is left to Update, which
    // hides it.
    if (!m_stepActive || !m_hintBox)
        return;
    if (m_hintHidden)
    {
        m_hintBox->m_visible = false;
        return;
    }
    const bool aboveWaterStep = m_currentAction < TSFishInfo || m_currentAction == TSKeepOrRelease;
    // Example: TSReel under water gives a visible box; TSCast2 under water gives a hidden one,
    // because TSCast1, TSCast2 and TSKeepOrRelease count as above-water steps.
    m_hintBox->m_visible = underwater != aboveWaterStep;
}

void Tutorial::Reset()
{
    // Installs TSCast1 and marks it active at once, but sets no pending show. A fade already
    // running, m_fadeTime and m_showPending are left as they are.
    for (bool& done : m_actionDone)
        done = false;
    m_currentAction = TSCast1;
    delete m_pendingState;
    m_pendingState = nullptr;
    Install(CreateTSFromAction(TSCast1));
    m_stepActive = true;
    m_finished = false;
    m_hintHidden = false;
    m_withdrawn = false;
    m_castAgain = false;
}
