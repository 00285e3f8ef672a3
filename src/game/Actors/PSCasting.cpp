#include "Actors/PSCasting.h"

#include "Actors/AnimationManager.h"
#include "Actors/CPlayer.h"
#include "Actors/PSThrowing.h"

void PSCasting::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    player->m_fishTaken = false;
    player->SetFishermanAnim("throw", false, false);
}

void PSCasting::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    if (player->m_anglerAnim)
        player->m_anglerAnim->PlayCurrentAnim();
    player->UpdateBoatMovement();
    // Setting the stack deletes this state: nothing of it is used after that.
    player->SetState(new PSThrowing());
}
