// The progress with its mission table for the mission tests: a fresh Documents folder, a bundle
// folder holding a "scripts.dat" written by the content writer, the game object that shows the
// result screens, and the play state at a chosen place.
#pragma once

#include "Actors/Fish.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Livewell.h"
#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSMissionFinished.h"
#include "Actors/CPlayer.h"
#include "support/StandInCalls.h"
#include "content/MissionScriptWriter.h"

#include "support/GameObject.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace missions_test
{

//! The record of the default table for (location, number).
inline content::MissionRecordDesc& Record(std::vector<content::MissionRecordDesc>& records, int location, int number)
{
    for (content::MissionRecordDesc& r : records)
        if (r.location == location && r.number == number)
            return r;
    return records.front();
}

class MissionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test_support::writeBytes(m_folder.path("bundle/keep"), "");
        m_cwd.reset(new test_support::ScopedWorkingDirectory(m_folder.path("bundle")));
        ASSERT_TRUE(m_cwd->entered());
        WriteScripts(content::DefaultMissionScripts());
        m_progress = ProgressData::GetInstance();
    }

    void TearDown() override
    {
        GSGame::m_cheatEnable = false;
        CPlayer::m_characterInfo = Characters[0];
    }

    void WriteScripts(const std::vector<content::MissionRecordDesc>& records)
    {
        test_support::writeBytes(m_folder.path("bundle/scripts.dat"), content::EncodeMissionScripts(records));
    }

    //! The play state at a location and spot.
    GSGame* Play(int location, int spot)
    {
        if (!CSingletonFast<GSGame>::s_instance)
            CSingletonFast<GSGame>::s_instance = new GSGame();
        CSingletonFast<GSGame>::s_instance->m_location = location;
        CSingletonFast<GSGame>::s_instance->m_spot = spot;
        return CSingletonFast<GSGame>::s_instance;
    }

    //! Keeps a fish as the catch screen does.
    void Keep(int species, float weight, bool free, float length = 10.0f)
    {
        Fish fish;
        fish.m_info = &Fish::FishSpecies[species];
        fish.m_weight = weight;
        fish.m_length = length;
        Livewell::GetInstance()->StoreFishStats(&fish, free);
    }

    //! The result screens pushed so far.
    std::vector<GSMissionFinished*> Results() { return m_object.States<GSMissionFinished>(); }

    std::string Documents(const std::string& name) { return m_folder.path("Documents/" + name); }

    test_support::TempFolder m_folder;
    std::unique_ptr<test_support::ScopedWorkingDirectory> m_cwd;
    test_support::GameObject m_object{m_folder.path("Documents")};
    ProgressData* m_progress = nullptr;
};

} // namespace missions_test
