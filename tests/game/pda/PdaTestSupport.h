// The progress and game object for the PDA's tests: a Documents folder, the game with every
// string id it may show written as "[id]", and mission entries put straight into the progress's
// table, with their mails.
#pragma once

#include "Missions/GameObjectives.h"
#include "Missions/MissionReward.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"

#include "support/GameObject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace pda_test
{
//! "[id]", the text the test game holds for every string id.
inline std::wstring Id(int id)
{
    return L"[" + std::to_wstring(id) + L"]";
}

class PdaTest : public ::testing::Test
{
protected:
    static constexpr int kStrings = 900;

    void SetUp() override
    {
        for (int id = 0; id < kStrings; ++id)
            m_object.game->SetString(id, Id(id).c_str());
        m_progress = ProgressData::GetInstance();
    }

    //! Puts a mission entry with one objective into the table at (location, number), in place of
    //! any there; tournament for a mission type of 1. Returns its objective.
    Objectives* Entry(int location, int number, bool tournament, const ObjectiveScript& script, int spot = 0)
    {
        GameObjectives*& slot = m_progress->m_objectives[location][number];
        delete slot;
        Objectives* objectives[GameObjectives::kSlots] = {nullptr, nullptr, nullptr};
        objectives[0] = tournament ? static_cast<Objectives*>(new ObjectiveTournament(script))
                                   : static_cast<Objectives*>(new ObjectiveMission(script));
        const MissionScript place{location, number, tournament ? 1 : 0, spot};
        slot = new GameObjectives(place, new MaxMin{10, 20}, nullptr, objectives,
                                  new MissionReward(0, 0, nullptr, 0, nullptr));
        return objectives[0];
    }

    //! A mail of the entry at the end of the inbox; its index.
    int Mail(int location, int number, int spot = 0, bool tournament = false)
    {
        m_progress->m_mails.push_back(new MissionMail{location, spot, number, tournament ? 0 : -1,
                                                      static_cast<uint8_t>(tournament ? 1 : 0), 0, 0});
        return static_cast<int>(m_progress->m_mails.size()) - 1;
    }

    test_support::TempFolder m_folder;
    test_support::GameObject m_object{m_folder.path("Documents")};
    ProgressData* m_progress = nullptr;
};
} // namespace pda_test
