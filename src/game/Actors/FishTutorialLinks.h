// STAND-IN link from the fish to the tutorial until the tutorial is built: the tutorial the play
// state holds has no done flags or completion calls yet, so this storage answers for them. Each
// function names the member it stands for; the tutorial work points each body at that member and
// drops the storage below.
#pragma once

#include <utility>
#include <vector>

class Tutorial;

namespace FishTutorialLinks
{

//! The tutorial's steps that the fish states name.
enum
{
    TSFishInfo = 2,
    TSReel = 3,
    kStepCount = 11
};

//! tutorial->m_actionDone[step].
bool ActionDone(const Tutorial* tutorial, int step);
//! tutorial->SetActionComplete(step, advance).
void SetActionComplete(Tutorial* tutorial, int step, bool advance);

//! STAND-IN storage of the tutorial's values above, which the tests set; goes with the tutorial work.
struct TutorialStandIn
{
    bool actionDone[kStepCount] = {};
    //! The completion calls, in order: (step, advance).
    std::vector<std::pair<int, bool>> completions;
};
TutorialStandIn& Links();

} // namespace FishTutorialLinks
