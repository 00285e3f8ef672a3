// One objective of a mission entry: what it measures in the live well's mission list, since when
// its time counts, and whether it is met. The mission and tournament kinds differ only in their test.
#pragma once

#include "MissionScript.h"

#include <cstdint>

class Objectives
{
public:
    explicit Objectives(const ObjectiveScript& script);
    virtual ~Objectives() {}

    //! The bound the missions give where they want none: a fish is always lighter and shorter.
    static constexpr float kOpenBound = 999.0f;
    //! Whether a weight or length bound limits the catch: above 0 and below the open bound.
    static bool Limits(float bound) { return bound > 0.0f && bound < kOpenBound; }

    //! Measures the mission list and the time and tells whether the objective is met.
    virtual bool isComplete() = 0;
    virtual int getType() { return m_type; }

    //! Milliseconds since m_start, refreshed by each test while the clock is not held.
    int32_t m_elapsed;
    //! The measured quantity: fish count, weight or length by type.
    float m_value;
    int32_t m_start;
    bool m_success;
    int32_t m_type;
    int32_t m_target;
    //! -1 names no species.
    int32_t m_species;
    int32_t m_timeLimit; //!< minutes
    float m_minWeight;
    float m_maxWeight;
    float m_minLength;
    float m_maxLength;
    //! The clock stands at m_elapsed: the entry was accepted and its clock has not started yet.
    bool m_clockHeld;

protected:
    //! m_elapsed from the clock now.
    void MeasureTime();
    //! Whole minutes elapsed reach the time limit.
    bool TimeUp() const;
};

//! Catch the given fish: the counted fish must equal the target.
class ObjectiveMission : public Objectives
{
public:
    explicit ObjectiveMission(const ObjectiveScript& script) : Objectives(script) {}
    bool isComplete() override;
};

//! Measure a quantity for the whole time limit; the ranking decides who wins.
class ObjectiveTournament : public Objectives
{
public:
    explicit ObjectiveTournament(const ObjectiveScript& script) : Objectives(script) {}
    bool isComplete() override;
};
