#include "FishTutorialLinks.h"

namespace FishTutorialLinks
{

TutorialStandIn& Links()
{
    static TutorialStandIn links;
    return links;
}

bool ActionDone(const Tutorial*, int step)
{
    return step >= 0 && step < kStepCount && Links().actionDone[step];
}

void SetActionComplete(Tutorial*, int step, bool advance)
{
    Links().completions.emplace_back(step, advance);
}

} // namespace FishTutorialLinks
