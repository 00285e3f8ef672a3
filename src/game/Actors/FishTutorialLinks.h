// What the fish states reach of the play state's tutorial: its done flags and its completion call.
// Callers test the play state's tutorial pointer first.
#pragma once

#include "Tutorial/Tutorial.h"

namespace FishTutorialLinks
{

//! The tutorial's steps that the fish states name.
enum
{
    TSFishInfo = Tutorial::TSFishInfo,
    TSReel = Tutorial::TSReel,
    kStepCount = Tutorial::kStepCount
};

//! tutorial->m_actionDone[step]; false outside the steps.
bool ActionDone(const Tutorial* tutorial, int step);
//! tutorial->SetActionComplete(step, advance).
void SetActionComplete(Tutorial* tutorial, int step, bool advance);

} // namespace FishTutorialLinks
