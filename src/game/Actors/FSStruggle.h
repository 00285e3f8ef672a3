// The fish from its bite to the end of the cast: the strike that sets the hook (or comes too late),
// then the fight as a run of moves from the fish's pattern (pulling straight away, running sideways
// in arcs around the rod tip), the stamina it loses and its one second wind, and at the end either
// the fish in the angler's hands or the fish swimming off. The line's end is pinned to the fish's
// mouth throughout. Only one fish fights at a time: the fight's clock is a class static.
#pragma once

#include "StateMachine/IState.h"

#include "AABBox3d.h"
#include "Vector3d.h"

class Fish;
class FishingLine;

class FSStruggle : public IState<Fish>
{
public:
    //! Sub-states (m_subState).
    enum
    {
        kHook = 0,
        kPushBack = 1,
        kPushSide = 2,
        kTaken = 3,
        kEscape = 4,
        kIdle = 5
    };
    //! A jerk of the device faster than this (upwards, negative) sets the hook.
    static constexpr float kStrikeSpeed = -10.f;
    static constexpr unsigned int kStrikeWindowMs = 1500;
    static constexpr unsigned int kFightDelayMs = 2500;
    static constexpr unsigned int kSecondWindMs = 10000;
    static constexpr unsigned int kEscapeMs = 4000;
    //! The angler's messages of the second wind.
    static constexpr int kSecondWindExtraMsg = 658;
    static constexpr int kSecondWindMsg = 680;

    FSStruggle();
    void OnEnter(Fish* fish, unsigned int now) override;
    void OnExit(Fish* fish) override;
    void Update(Fish* fish, unsigned int dt) override;
    void Render(Fish*) override {}

    //! Changes the sub-state and clears the fight's timers; nothing when it is the current one.
    void SetStruggleState(int state);
    void UpdateHook(Fish* fish, unsigned int dt);
    void UpdatePushBack(Fish* fish, unsigned int dt);
    void UpdatePushSide(Fish* fish, unsigned int dt);
    void UpdateTaken(Fish* fish, unsigned int dt);
    void UpdateEscape(Fish* fish, unsigned int dt);
    void UpdateIdle(Fish* fish, unsigned int dt);
    //! The voice line of a side run, at most one every 4000 ms and none for an exhausted fish.
    void PlaySideVfx(bool positive);

    //! The fight's clock: ms since the current sub-state began.
    static unsigned int m_subStateTime;

    unsigned int m_secondWindTime;
    unsigned int m_hookTime;
    unsigned int m_moveStart;
    unsigned int m_bobTime;
    unsigned int m_moveDuration;
    float m_heading;
    float m_bobOffset;
    float m_headingGoal;
    float m_pushForce;
    //! The fight pattern; entry 0 is never played, the moves are entries 1 to 5.
    int m_pattern[6];
    //! The fight move being played; reeling charges a countered move's energy once per move.
    int m_patternIndex;
    bool m_turnNegative;
    bool m_turnPositive;
    irr::core::aabbox3df m_box;
    int m_wallTurn;
    float m_angularSpeed;
    float m_sideSpeed;
    FishingLine* m_line;
    irr::core::vector3df m_pullOffset;
    bool m_tutorialHold;
    bool m_hookVoicePlayed;
    unsigned int m_lastSideVoice;

private:
    //! The sub-state changed in place: the timers start over.
    void ClearTimers();
    //! The next entry of the pattern; the index moves on (after the fifth move back to the first).
    int NextMove();
    //! Eases m_heading towards m_headingGoal; settled is where both end when close enough.
    void EaseHeading(Fish* fish, unsigned int dt, float settled);
    //! The first move of the fight after the strike.
    void StartFight(Fish* fish);
    //! Starts a side run of the sign of the move from a push back.
    void SideRunFromPushBack(Fish* fish, int move, bool wallOrTurned);
    //! The splash of a push: on odd periods of a random length, a sound and two bubbles.
    void Splash(const Fish* fish);
    //! The second wind once the fish has been without stamina long enough.
    void UpdateSecondWind(Fish* fish, unsigned int dt);
    //! Moves the fish so that its mouth is at the line's end.
    void PinToLine(Fish* fish);
    //! The line's end goes to the fish's mouth.
    void PinLineToMouth(Fish* fish);
    //! Where the mouth is now (the model's position when it has no mouth node).
    irr::core::vector3df MouthPosition(Fish* fish);
    //! The box's width along x.
    float BoxWidth() const { return m_box.MaxEdge.X - m_box.MinEdge.X; }

    bool m_reportedNoMouth;
    bool m_reportedNoHolder;
};
