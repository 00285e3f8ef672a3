// Missions/ holds the 50 missions and tournaments: scripts, objectives and their texts, triggers, rewards and files.

// One of the 50 mission entries: a mission (catch given fish) or a tournament (beat nine computed
// competitors within a time limit), with its objectives, trigger, reward and competitor range.
// Owns everything it points to.
#pragma once

#include "MissionScript.h"

#include <cstdint>

class Objectives;
class Trigger;
class MissionReward;

class GameObjectives
{
public:
    static constexpr int kSlots = 3;

    //! Takes ownership of everything passed; objectives holds kSlots pointers, slot 0 set.
    GameObjectives(const MissionScript& script, MaxMin* range, Trigger* trigger, Objectives* const* objectives,
                   MissionReward* reward);
    ~GameObjectives();
    GameObjectives(const GameObjectives&) = delete;
    GameObjectives& operator=(const GameObjectives&) = delete;

    int getLocation() const { return m_location; }
    int getMissionNumber() const { return m_number; }
    int getMissionType() const { return m_type; }
    int getSpot() const { return m_spot; }
    MaxMin* getRankRange() const { return m_rankRange; }
    MissionReward* GetReward() const { return m_reward; }
    Objectives* GetObjective(int slot) const { return slot >= 0 && slot < kSlots ? m_objectives[slot] : nullptr; }
    //! The species of objective 0.
    int GetSpecies() const;
    //! The reward's first item; both -1 without one.
    void GetRewardEquipment(int& kind, int& value) const;
    bool isObjectiveTrigger();
    //! Tests the objectives in order up to the first unmet one; when all are met, done tells
    //! whether every one succeeded.
    bool isObjectiveComplete();
    //! The clock starts now with alreadyElapsed milliseconds behind it.
    void setStartedTime(long alreadyElapsed);
    //! The clock stands at alreadyElapsed milliseconds until setStartedTime starts it: what the
    //! entry's run begins with is shown from its acceptance on.
    void holdClock(long alreadyElapsed);
    //! Re-bases the clock at the elapsed time of objective 0.
    void setPause();
    int getTimeMission();
    //! Milliseconds left of objective 0's time limit, negative once over.
    int getCountDown();
    bool getMissionDone() const { return m_done; }
    //! Not done also resets the objectives' elapsed times.
    void setMissionDone(bool done);
    void ApplyReward();

    int32_t m_location;
    int32_t m_number;
    int32_t m_type;
    Trigger* m_trigger;
    Objectives* m_objectives[kSlots];
    MissionReward* m_reward;
    int32_t m_startTime;
    int32_t m_elapsed;
    bool m_done;
    int32_t m_spot;
    MaxMin* m_rankRange;

private:
    //! Every objective's clock at elapsed milliseconds now, running or held.
    void StartObjectivesAt(uint32_t now, int32_t elapsed, bool held);
};
