// The location intro: the first time the player fishes at a spot, a short fly-over plays before
// aiming. The boat sails to its resting place along the intro scene's "Boat" node while the camera
// control follows "Camera" and "CameraTarget"; black bars frame the picture. Releasing touch 0
// skips it; at its end the angler rests at the boat's place and aims.
#pragma once

#include "StateMachine/StateMachine.h"

class CPlayer;

class PSScene : public IState<CPlayer>
{
public:
    PSScene();

    void OnSuspend(CPlayer* player, unsigned int now) override;
    void OnResume(CPlayer* player, unsigned int now) override;
    void OnEnter(CPlayer* player, unsigned int now) override;
    void OnExit(CPlayer* player) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer* player) override;

    //! Field of view (degrees) during the fly-over and after it.
    static const int kIntroFov = 31;
    static const int kPlayFov = 45;
};
