// Bringing the fish to the boat: once the underwater camera has swung round to the fish at the
// rod tip, the player has a few seconds to lift it out with an upward flick. A flick starts the
// catch scene; a miss lets the fish run out again and the fight goes on, and every third miss
// (counted over every cast since the last such escape) loses the fish.
#pragma once

#include "StateMachine/IState.h"

class CPlayer;

class PSRetrieve : public IState<CPlayer>
{
public:
    //! The camera's swing towards the boat after which the landing chance starts, in degrees.
    static constexpr float kCameraArrived = 175.f;
    //! The landing chance lasts this long.
    static constexpr unsigned int kChanceMs = 3000;
    //! A forward/back rotation speed below this is the landing flick.
    static constexpr float kFlickSpeed = -10.f;
    //! How far out the fish runs after a miss, horizontally from the line's end.
    static constexpr float kRunOut = 150.f;
    //! The slack of the line when the fight goes on after a miss.
    static constexpr float kSlackAfterMiss = 0.1f;
    //! Misses until the fish escapes.
    static constexpr int kMissesToEscape = 3;
    static constexpr int kCallout = 63;
    static constexpr int kMessage = 681;

    PSRetrieve();
    void OnEnter(CPlayer* player, unsigned int now) override;
    void OnExit(CPlayer* player) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer* player) override;

    //! The flick: the catch scene replaces every state of the angler, this one included.
    void TakeFish(CPlayer* player);
    //! The missed chance: the fish runs out (or, at the limit, away) and reeling starts again.
    void MoveAwayFish(CPlayer* player);

    //! Landing chances missed since the last escape; a landing does not clear it.
    static int s_missCounter;

    unsigned int m_waitTime;
    bool m_calloutPlayed;
};
