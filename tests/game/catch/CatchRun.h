// The launched game at the generated spot with a hooked fish brought to the boat: the landing
// chance, the catch scene and its choices are driven from here frame by frame. The line is held
// still (paused) so that the fish's run after a miss can be measured from where its end was.
#pragma once

#include "../cast/CastRun.h"

#include "Actors/PSRetrieve.h"
#include "Actors/PSTakeFish.h"

class Fish;

namespace catch_test
{
class CatchRun : public cast_test::CastRun
{
protected:
    void TearDown() override;

    //! Launches into the first spot and aims, without the tutorial.
    void Launch();
    //! The first fish hooked (its fight idle at the rod tip), the line's end held where given
    //! relative to the rod tip and the fish there, and the angler in a new landing state.
    Fish* AtTheBoat(const irr::core::vector3df& fromTip = irr::core::vector3df(300.f, -80.f, 400.f));
    //! The underwater camera's swing towards the boat.
    void SetSwing(float degrees);
    //! The device jerked upwards (rotation speed below -10) until Rest.
    void Flick();
    void Rest();
    //! AtTheBoat with the camera arrived, then a flick, the frame that reads it and the device at
    //! rest again.
    Fish* FlickAtTheBoat();
    //! FlickAtTheBoat: frames until the close-up shows.
    Fish* ToCloseUp();
    //! Frames until the angler's state has that name (at most limit).
    bool FramesUntilAngler(const char* name, int limit);

    PSRetrieve* Retrieve() const { return dynamic_cast<PSRetrieve*>(Angler()->GetCurrentState()); }
    PSTakeFish* TakeFish() const { return dynamic_cast<PSTakeFish*>(Angler()->GetCurrentState()); }
    //! The achievement pop-ups on the game's stack, bottom up, by achievement index.
    std::vector<int> PopUps() const;
    //! The achievement pop-ups closed, so that play goes on.
    void DismissPopUps();
    //! Horizontal distance.
    static float Across(const irr::core::vector3df& a, const irr::core::vector3df& b);
};
} // namespace catch_test
