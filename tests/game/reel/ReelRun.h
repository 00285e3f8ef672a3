// The cast tests' launched game taken on to reeling: a cast from the first spot of the first
// location, the lure in the water and the angler in its reeling state.
#pragma once

#include "../cast/CastRun.h"

#include "Actors/PSReeling.h"

#include "support/Gestures.h"

namespace cast_test
{
class ReelRun : public CastRun
{
protected:
    //! Aims and casts from the first spot of the first location until reeling starts.
    void CastToReeling()
    {
        LaunchInto(0, 0);
        DropTutorial();
        Cast();
    }

    //! From aiming: casts until reeling starts.
    void Cast()
    {
        Settle();
        ASSERT_TRUE(FlickUntil("PSReeling", 600)) << "the angler is in " << AnglerState();
    }

    PSReeling* Reeling() const { return dynamic_cast<PSReeling*>(Angler()->GetCurrentState()); }
};
} // namespace cast_test
