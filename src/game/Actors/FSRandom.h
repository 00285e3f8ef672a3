// The wandering state of a fish: it swims between the waypoints of its area (or random points of it),
// switches between swimming and resting moods, shows or hides itself by its distance to the camera,
// and turns its attraction to the lure into a decision to chase the lure or to flee from it.
#pragma once

#include "StateMachine/IState.h"

class Fish;

class FSRandom : public IState<Fish>
{
public:
    FSRandom();
    void OnEnter(Fish* fish, unsigned int now) override;
    void Update(Fish* fish, unsigned int dt) override;
    void Render(Fish*) override {}

    //! The visible fish of the play state nearest to the lure that has not inspected it yet (the
    //! earlier one on a tie); null when there is none. The attraction is not consulted.
    static Fish* GetNearestAtractedFish();

    //! Highest y a wandering fish may reach.
    static constexpr float K_FISH_MAX_HEIGHT = -55.0f;

    //! Grows by dt every update; 5000 on entry forces a new target on the first update.
    unsigned int m_targetTime;
    unsigned int m_moodTime;
    unsigned int m_moodDuration;
    //! Swimming (true) or resting (false).
    bool m_moving;

private:
    //! A random neighbour of the current waypoint, or a random point of the area without one.
    void ChooseTarget(Fish* fish);
    //! Shows the fish only near the camera and in view; stops at a hooked fish (the fish flees).
    //! False when the update stops here.
    bool WatchThePlay(Fish* fish);
    //! Flips between swimming and resting, and runs each mood's clips into the next.
    void UpdateMood(Fish* fish, bool near);
    //! Steers towards the target and moves at the mood's speed, below the highest height.
    void Swim(Fish* fish, unsigned int dt, bool near);
    //! Chase, flee or nothing, from a fresh attraction.
    void Decide(Fish* fish, unsigned int dt);
};
