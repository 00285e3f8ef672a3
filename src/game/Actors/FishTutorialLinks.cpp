/*
 * ActionDone range-checks the step before it indexes m_actionDone. SetActionComplete casts the int
 * straight to the tutorial's action enum.
 */
#include "FishTutorialLinks.h"

namespace FishTutorialLinks
{

bool ActionDone(const Tutorial* tutorial, int step)
{
    return step >= 0 && step < kStepCount && tutorial->m_actionDone[step];
}

void SetActionComplete(Tutorial* tutorial, int step, bool advance)
{
    tutorial->SetActionComplete(static_cast<Tutorial::TUTORIAL_ACTIONS>(step), advance);
}

} // namespace FishTutorialLinks
