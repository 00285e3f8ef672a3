// The game launched as the application delegate launches it, headless on the virtual clock, over
// a bundle the content generator writes for the loading and title screens: the loading pictures,
// the hint and prompt fonts' sheets, "splash1.png", the strings and the menu, welcome and title
// sounds. The game records the sound calls the screens make; helpers read the state stack and the
// screen.
#pragma once

#include "AnglecrestGame.h"

#include "support/GameRun.h"
#include "support/SpriteScreen.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace states_test
{
//! The screen as the player sees it (480 x 320).
using Screen = test_support::Picture;

//! A rectangle of the screen, right and bottom excluded.
struct Box
{
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class RecordingGame : public AnglecrestGame
{
public:
    using AnglecrestGame::PlayMusic;

    std::vector<std::string> Stack() const;
    bool OnStack(const char* name) const;

    void QueueSound(unsigned int id, int delayMs, bool loop, bool managed) override;
    void PlaySound(unsigned int id, bool loop) override;
    void PlayMusic(unsigned int index, bool loop) override;
    void StopAllSounds() override;
    void StopMusic() override;
    void SetSoundNeeded(unsigned int id, bool needed) override;

    //! "QueueSound 99", "PlaySound 37", "PlayMusic 33 loop", "StopAllSounds", "StopMusic".
    std::vector<std::string> m_soundCalls;
    //! The sounds marked as needed or not, in order: "51 true".
    std::vector<std::string> m_neededSounds;
    //! How many of the calls are the given one.
    int Count(const std::string& call) const;
};

class StateRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    //! Launches through the application delegate.
    RecordingGame& Launch();
    //! Launches and runs the start-up until the title screen is on top.
    RecordingGame& LaunchToSplash();
    //! One frame; with a script, its events (times 0) come first.
    void Frame(const std::string& script = "");
    //! Frames until no state of that name is on the stack (at most limit); how many ran.
    int FramesWhileOnStack(const char* name, int limit);
    //! The frame's picture.
    Screen Capture();
    //! Fills the screen with one colour, so a frame that draws nothing leaves it.
    void FillScreen(uint32_t rgb);
    //! A picture of the bundle's "data" archive, read as the screen would show it unscaled.
    Screen BundlePicture(const std::string& name);
    //! Pixels of the screen that differ from the picture outside the boxes.
    static int DifferencesOutside(const Screen& screen, const Screen& picture, const std::vector<Box>& boxes);
    //! Pixels inside the box that differ.
    static int DifferencesInside(const Screen& screen, const Screen& picture, const Box& box);

    std::string documents(const std::string& name) const { return m_run->documents() + "/" + name; }

    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    std::unique_ptr<test_support::GameRun> m_run;
    RecordingGame* m_game = nullptr;
};

//! Where the loading screens draw their hint.
const Box kHintBox{70, 20, 410, 120};
//! The loading bar's band.
const Box kBarBox{0, 283, 480, 294};
} // namespace states_test
