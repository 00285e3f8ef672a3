// STAND-IN of the fight state until the fish fight is built: a fish that bit stays where it is. It
// carries the real state's name, which other code compares.
#pragma once

#include "StateMachine/IState.h"

class Fish;

class FSStruggle : public IState<Fish>
{
public:
    FSStruggle();
    void Render(Fish*) override {}
    //! The fight move being played; reeling charges a countered move's energy once per move.
    int m_patternIndex = 0;
    //! STAND-IN: the sub-state only (the fight's timers and sounds come with the fight).
    void SetStruggleState(int s) { m_subState = s; }
    //! STAND-IN fields of the fight that the landing sets.
    float m_heading = 0.f;
    float m_pushForce = 0.f;
};
