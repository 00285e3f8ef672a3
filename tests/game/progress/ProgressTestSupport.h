// The game object and a fresh Documents folder for the progress tests, fish of any species and
// size, and the pop-ups the achievements pushed.
#pragma once

#include "Actors/Fish.h"
#include "Actors/CPlayer.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSShowAchievement.h"

#include "support/GameObject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace progress_test
{

inline Fish MakeFish(int species, float weight, float length = 10.0f)
{
    Fish fish;
    fish.m_info = &Fish::FishSpecies[species];
    fish.m_weight = weight;
    fish.m_length = length;
    return fish;
}

class GameFixture : public ::testing::Test
{
protected:
    //! (index, level) of every pop-up on the game's stack, bottom first.
    std::vector<std::pair<int, int>> PopUps()
    {
        std::vector<std::pair<int, int>> shown;
        for (GSShowAchievement* popUp : m_object.States<GSShowAchievement>())
            shown.emplace_back(popUp->m_achievementIndex, popUp->m_achievementLevel);
        return shown;
    }

    test_support::TempFolder m_folder;
    test_support::GameObject m_object{m_folder.path("Documents")};
    test_support::TestGame* m_game = m_object.game;
};

} // namespace progress_test
