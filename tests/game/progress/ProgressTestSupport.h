// The game object and a fresh Documents folder for the progress tests, fish of any species and
// size, and the pop-ups the achievements pushed.
#pragma once

#include "Actors/Fish.h"
#include "AnglecrestGame.h"
#include "Device.h"
#include "StandIns.h"

#include "host/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <list>
#include <utility>
#include <vector>

namespace progress_test
{

// The game, whose language a test sets.
class LanguageGame : public AnglecrestGame
{
public:
    void Use(int lang) { m_language = lang; }
    const std::list<IState<IGame>*>& Stack() const { return m_stateStack; }
};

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
    void SetUp() override
    {
        host::Folders::setDocuments(m_folder.path("Documents"));
        Device::s_instance = new Device();
        m_game = new LanguageGame();
        CSingletonFast<AnglecrestGame>::s_instance = m_game;
    }

    void TearDown() override
    {
        delete m_game;
        delete CSingletonFast<GSGame>::s_instance;
        delete CSingletonFast<CPlayer>::s_instance;
        delete Device::s_instance;
        Device::s_instance = nullptr;
        host::Folders::setDocuments("");
    }

    //! (index, level) of every pop-up on the game's stack, bottom first.
    std::vector<std::pair<int, int>> PopUps()
    {
        std::vector<std::pair<int, int>> shown;
        for (IState<IGame>* state : m_game->Stack())
            if (auto* popUp = dynamic_cast<GSShowAchievement*>(state))
                shown.emplace_back(popUp->m_index, popUp->m_level);
        return shown;
    }

    test_support::TempFolder m_folder;
    LanguageGame* m_game = nullptr;
};

} // namespace progress_test
