// A fish swimming straight away from the lure until it is out of view; then it is hidden, inactive
// and back where it started to flee, wandering again. The state carries the chase's name, which
// other code compares.
#pragma once

#include "StateMachine/IState.h"

#include "Vector3d.h"

class Fish;

class FSFlee : public IState<Fish>
{
public:
    FSFlee();
    void OnEnter(Fish* fish, unsigned int now) override;
    //! Puts the fish back where it started to flee, whatever ended the flight.
    void OnExit(Fish* fish) override;
    void Update(Fish* fish, unsigned int dt) override;
    void Render(Fish*) override {}

    irr::core::vector3df m_startPosition;
};
