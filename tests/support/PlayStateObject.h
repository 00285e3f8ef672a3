// The play state made on its own over the test game object, with the game's sound and music calls
// recorded: for tests of the play state's parts outside a frame loop. Header-only: only the game's
// test areas, which link the game, include it.
#pragma once

#include "support/GameObject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace test_support
{
//! The test game with its sound manager's calls recorded ("PlayMusic 22 loop", "QueueSound 85 0")
//! instead of performed; the music status and the queue's state are set by the test.
class SoundCallsGame : public TestGame
{
public:
    void PlayMusic(unsigned int index, bool loop) override
    {
        calls.push_back("PlayMusic " + std::to_string(index) + (loop ? " loop" : ""));
    }
    void StopMusic() override { calls.push_back("StopMusic"); }
    int GetMusicStatus() override { return musicStatus; }
    void QueueSound(unsigned int id, int delayMs, bool, bool) override
    {
        calls.push_back("QueueSound " + std::to_string(id) + " " + std::to_string(delayMs));
    }
    bool IsAnySoundQueued() override { return anyQueued; }
    void StopSound(unsigned int id) override { calls.push_back("StopSound " + std::to_string(id)); }
    void SetSoundVolume(unsigned int id, float volume) override { volumes[id] = volume; }
    void SetSoundPosition(unsigned int id, const irr::core::vector3d<float>& position) override
    {
        positions[id] = position;
    }
    void SetSoundNeeded(unsigned int id, bool needed) override
    {
        calls.push_back("SetSoundNeeded " + std::to_string(id) + (needed ? " true" : " false"));
    }
    void RefreshSounds() override { calls.push_back("RefreshSounds"); }

    std::vector<std::string> calls;
    int musicStatus = 0;
    bool anyQueued = false;
    std::map<unsigned int, float> volumes;
    std::map<unsigned int, irr::core::vector3d<float>> positions;
};

//! Puts a sound-recording game in the place of the object's game; the object deletes it.
inline SoundCallsGame* UseSoundCallsGame(GameObject& object)
{
    delete object.game;
    SoundCallsGame* game = new SoundCallsGame();
    object.game = game;
    CSingletonFast<AnglecrestGame>::s_instance = game;
    return game;
}

//! A play state constructed (not entered) over the recording game; both go with the fixture.
class PlayStateFixture : public ::testing::Test
{
protected:
    PlayStateFixture()
    {
        game = UseSoundCallsGame(m_object);
        play = new GSGame();
        CSingletonFast<GSGame>::s_instance = play;
    }

    TempFolder m_folder;
    GameObject m_object{m_folder.path("Documents")};
    SoundCallsGame* game = nullptr;
    GSGame* play = nullptr;
};
} // namespace test_support
