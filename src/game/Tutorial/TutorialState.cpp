/*
 * Each step's Init places the shared hint box through Place, giving a look, a centre and an arrow
 * frame. Most centres are measured from the box sprite's frame 0 or frame 3. OnEnter sets the step
 * text before calling Init. Suspend and resume keep the box's visibility in the running state
 * itself.
 */
#include "Tutorial/TutorialState.h"

#include "AnglecrestGame.h"
#include "HUD/HUDSupport.h"
#include "Packs/WindowTexts.h"
#include "Tutorial/Tutorial.h"

namespace
{
// TSCast1 and TSStruggle2 both test with strict greater-than, so exactly 5000 ms is not yet
// enough.
const unsigned int kShownAtLeastMs = 5000;

bool LeftHanded()
{
    AnglecrestGame* game = HUDSupport::Game();
    // Reads the reel side setting; gives false when there is no game.
    return game && game->m_settings.m_reelSide;
}

// Frames of the box's pointing arrow.
const int kNoArrow = -1;
const int kUpArrow = 28;

//! The arrow beside a tip that asks for a motion of the device. In a window the tip names the key
//! instead, and the arrow points as that key does, or is left out where the key has no direction.
int MotionArrow(int deviceArrow, int windowArrow)
{
    return WindowTexts::Windowed() ? windowArrow : deviceArrow;
}
} // namespace

void TutorialState::OnSuspend(Tutorial* tutorial, unsigned int)
{
    if (!tutorial->m_hintBox)
        return;
    // A suspend with no box saves nothing, and the next resume restores the last saved value (true
    // if none was saved).
    m_savedHintVisible = tutorial->m_hintBox->m_visible;
    tutorial->m_hintBox->m_visible = false;
}

void TutorialState::OnResume(Tutorial* tutorial, unsigned int)
{
    if (tutorial->m_hintBox)
        tutorial->m_hintBox->m_visible = m_savedHintVisible;
}

void TutorialState::OnEnter(Tutorial* tutorial, unsigned int now)
{
    IState<Tutorial>::OnEnter(tutorial, now);
    if (tutorial->m_hintBox)
        tutorial->m_hintBox->m_stringId = Tutorial::s_kStringIds[tutorial->m_currentAction];
    Init(tutorial);
}

void TutorialState::Place(Tutorial* tutorial, int look, int x, int y, int arrow)
{
    HUD::TextBox* box = tutorial->m_hintBox;
    if (!box)
        return;
    box->SetNewFrame(look);
    box->m_position = irr::core::position2di(x, y);
    box->SetHintArrow(arrow);
}

TutorialState::BoxFrames TutorialState::Frames(Tutorial* tutorial)
{
    const ASprite* sprite = tutorial->m_hintBox ? tutorial->m_hintBox->m_sprite : nullptr;
    BoxFrames frames;
    // Only frames 0 and 3 are measured, whatever look a step then sets.
    HUDSupport::FrameSize(sprite, 0, frames.w0, frames.h0);
    HUDSupport::FrameSize(sprite, 3, frames.w3, frames.h3);
    return frames;
}

void TSCast1::Init(Tutorial* tutorial)
{
    const BoxFrames f = Frames(tutorial);
    // With a frame 0 of 100 by 40, the centre is (380, 40).
    Place(tutorial, 6, 430 - f.w0 / 2, f.h0 / 2 + 20, 35);
}

bool TSCast1::CheckCompletion(Tutorial*)
{
    return m_complete && m_timeInState > kShownAtLeastMs;
}

void TutorialState::PlaceCastTip(Tutorial* tutorial)
{
    const BoxFrames f = Frames(tutorial);
    // In a window, kNoArrow is passed, so the cast tip has no arrow.
    Place(tutorial, 6, f.w0 / 2 + 5, 315 - f.h0 / 2, MotionArrow(27, kNoArrow));
}

void TSCast2::Init(Tutorial* tutorial)
{
    PlaceCastTip(tutorial);
}

void TSFishInfo::Init(Tutorial* tutorial)
{
    const BoxFrames f = Frames(tutorial);
    Place(tutorial, 7, f.w3 / 2 + 5, f.h3 / 2 + 55, -1);
}

void TSReel::Init(Tutorial* tutorial)
{
    const BoxFrames f = Frames(tutorial);
    // With w0 = 100, x is 425 for a left-handed reel and 55 otherwise.
    Place(tutorial, 6, LeftHanded() ? 475 - f.w0 / 2 : f.w0 / 2 + 5, f.h0 / 2 + 55, 33);
}

void TSHook::Init(Tutorial* tutorial)
{
    const BoxFrames f = Frames(tutorial);
    Place(tutorial, 1, 475 - f.w0 / 2, 315 - f.h0 / 2, -1);
}

void TSTension1::Init(Tutorial* tutorial)
{
    const BoxFrames f = Frames(tutorial);
    Place(tutorial, 3, f.w3 / 2 + 5, f.h3 / 2 + 55, 33);
}

void TSTension2::Init(Tutorial* tutorial)
{
    Place(tutorial, 3, 280, 100, 28);
}

void TSStruggle1::Init(Tutorial* tutorial)
{
    Place(tutorial, 3, 300, 180, 30);
}

bool TSStruggle2::CheckCompletion(Tutorial*)
{
    // Sets m_complete itself, so past 5000 ms the flag reads as complete to anything else that
    // checks it too.
    if (m_timeInState > kShownAtLeastMs)
        m_complete = true;
    return m_complete;
}

void TSTakeFish::Init(Tutorial* tutorial)
{
    const BoxFrames f = Frames(tutorial);
    Place(tutorial, 1, f.w0 / 2 + 5, 270 - f.h0 / 2, MotionArrow(29, kUpArrow));
}

void TSKeepOrRelease::Init(Tutorial* tutorial)
{
    const BoxFrames f = Frames(tutorial);
    Place(tutorial, 3, f.w3 / 2 + 5, 180, 30);
}
