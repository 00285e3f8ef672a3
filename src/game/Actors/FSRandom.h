// STAND-IN of the wandering state until the fish's wandering, chase and flight are built: a fish in
// it stays where it is. It carries the real state's name, which other code compares.
#pragma once

#include "StateMachine/IState.h"

class Fish;

class FSRandom : public IState<Fish>
{
public:
    FSRandom();
    void Render(Fish*) override {}
};
