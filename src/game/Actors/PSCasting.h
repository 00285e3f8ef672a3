// The flick was accepted: the angler starts the throw clip and hands over to the throw in its first
// update.
#pragma once

#include "StateMachine/StateMachine.h"

class CPlayer;

class PSCasting : public IState<CPlayer>
{
public:
    PSCasting() : IState<CPlayer>("PSCasting") {}
    void OnEnter(CPlayer* player, unsigned int now) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer*) override {}
};
