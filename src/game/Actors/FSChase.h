// A fish going for the lure: interested or attracted it swims towards it, strongly attracted and
// close it darts at it, nibbles and bites; a fish that loses interest turns back to its wander target
// and returns to wandering. Only one fish at a time may go for the lure (the angler's chasing fish).
#pragma once

#include "StateMachine/IState.h"

#include "Vector3d.h"

class Fish;

class FSChase : public IState<Fish>
{
public:
    //! The sub-states, kept in the state's integer.
    enum
    {
        kInterested = 0,
        kAttracted = 1,
        kDarting = 2,
        kLosingInterest = 3
    };

    FSChase();
    void OnEnter(Fish* fish, unsigned int now) override;
    void OnExit(Fish*) override {}
    void Update(Fish* fish, unsigned int dt) override;
    void Render(Fish*) override {}

    //! Chooses the sub-state from the attraction, the distance and the claim on the lure.
    void UpdateSubState(Fish* fish);
    //! Turns to the lure, then swims halfway towards it until it is inspected (sub-states 0 and 1).
    void UpdateTowardsInterested(Fish* fish, unsigned int dt);
    //! The dart, the nibbles and the bite (sub-state 2).
    void UpdateTowardsAttracted(Fish* fish, unsigned int dt);
    //! Turns the fish towards point; true while it is still turning.
    bool TurnToLure(irr::core::vector3df point, Fish* fish, unsigned int dt);

    float m_chaseSpeed; //!< units per ms
    //! Where the dart starts; (0, 0, 0) until taken.
    irr::core::vector3df m_biteStart;
    unsigned int m_biteTime;
    unsigned int m_pauseTime;
    int m_nibbleCount;
    bool m_retreating;
    bool m_pausing;

    //! Within this distance of the lure a strongly attracted fish darts; set on every entry.
    static float s_kDistanceToMoveQuickly;

private:
    //! Enters the sub-state; a change sets the speed and the clip.
    void SetSubState(Fish* fish, int subState, bool fast, int clip);
    //! A touch of the lure: the bite (true; this state is gone) or a nibble.
    bool Touch(Fish* fish);
};
