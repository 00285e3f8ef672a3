// The game object for tests of the game's parts outside a frame loop: a Documents folder, the
// device and the game, made in this order and undone in reverse, with the play state and the
// angler when a test made them. Header-only: only the game's test areas, which link the game,
// include it.
#pragma once

#include "AnglecrestGame.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "Actors/CPlayer.h"
#include "Actors/Gear.h"
#include "support/StandInCalls.h"

#include "host/Folders.h"

#include <list>
#include <string>
#include <vector>

namespace test_support
{

//! The game with what tests set and read: its language and strings, the states on its stack and
//! the sounds it was asked to play.
class TestGame : public AnglecrestGame
{
public:
    void Use(int lang) { m_language = lang; }
    void SetString(int id, const wchar_t* text)
    {
        if (m_strings.size() <= static_cast<size_t>(id))
            m_strings.resize(static_cast<size_t>(id) + 1);
        m_strings[static_cast<size_t>(id)] = text;
    }
    void PlaySound(unsigned int id, bool loop) override { sounds.push_back(static_cast<int>(id) * (loop ? -1 : 1)); }
    //! The sound manager is never set up here; the play state's constructor switches effects on.
    void SetSoundEnabled(bool) override {}
    //! Nothing plays without a sound manager, so nothing is stopped (the pop-ups stop a sound).
    void StopSound(unsigned int) override {}
    //! Nor music (the result screen plays its jingle).
    void PlayMusic(unsigned int, bool) override {}
    void StopMusic() override {}
    const std::list<IState<IGame>*>& Stack() const { return m_stateStack; }

    //! Played sound ids, negative when looping.
    std::vector<int> sounds;
};

class GameObject
{
public:
    explicit GameObject(const std::string& documents)
    {
        host::Folders::setDocuments(documents);
        Device::s_instance = new Device();
        game = new TestGame();
        CSingletonFast<AnglecrestGame>::s_instance = game;
    }
    //! The game's singletons go with the game.
    ~GameObject()
    {
        delete game;
        delete CSingletonFast<GSGame>::s_instance;
        delete CSingletonFast<CPlayer>::s_instance;
        delete CSingleton<Gear>::s_instance;
        delete Device::s_instance;
        Device::s_instance = nullptr;
        host::Folders::setDocuments("");
    }
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    //! The states of a kind on the game's stack, bottom first.
    template <class State> std::vector<State*> States() const
    {
        std::vector<State*> states;
        for (IState<IGame>* state : game->Stack())
            if (auto* found = dynamic_cast<State*>(state))
                states.push_back(found);
        return states;
    }

    TestGame* game;
};

} // namespace test_support
