// The throw: plays the cast sounds, releases the line at a fixed moment of the throw clip so that it
// flies the lure to the aim point, shows the splash and wave where the lure lands and the cast's
// distance, fades the screen and, 3000 ms after the landing, starts reeling.
#pragma once

#include "StateMachine/StateMachine.h"

class CPlayer;

class PSThrowing : public IState<CPlayer>
{
public:
    //! Clip times of the throw: the start sound from the first, the release after the second.
    static const int kStartSoundFrame = 700;
    static const int kReleaseFrame = 900;
    //! Sounds: the cast loop while the line flies, the start sounds by distance.
    static const unsigned int kCastLoopSound = 9;
    static const unsigned int kHardStartSound = 10;
    static const unsigned int kMediumStartSound = 11;
    static const unsigned int kSmallStartSound = 12;

    PSThrowing() : IState<CPlayer>("PSThrowing"), m_landedTime(0), m_splashSoundPlayed(false) {}
    void OnEnter(CPlayer* player, unsigned int now) override;
    void OnExit(CPlayer* player) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer* player) override;

    //! The start sound for a cast of d metres.
    static unsigned int StartSound(float d);

    //! Milliseconds since the lure landed; 0 while the line hangs or flies.
    int m_landedTime;
    bool m_splashSoundPlayed;

private:
    //! Splash particles, wave and splash models at the lure; the lure model hides.
    void ShowLanding(CPlayer* player);
};
