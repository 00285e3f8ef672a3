// The launched game, headless on the virtual clock, over a bundle the content generator writes for
// the PDA (its sprites and fonts, the strings and the mission scripts), with the PDA pushed over
// the title screen. The game records the sound calls and can hold the accept sound "playing".
#pragma once

#include "AnglecrestGame.h"
#include "GameStates/GSGame.h"
#include "HUD/HUD.h"
#include "Menus/GSPDA.h"

#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pda_test
{
class PdaGame : public AnglecrestGame
{
public:
    std::vector<std::string> Stack() const;
    //! Replaces a text of the current language.
    void SetString(int id, const wchar_t* text) { m_strings.at(static_cast<size_t>(id)) = text; }
    //! The top state when it is the PDA, else null.
    GSPDA* Top();

    void QueueSound(unsigned int id, int delayMs, bool loop, bool managed) override;
    void PlaySound(unsigned int id, bool loop) override;
    void StopSound(unsigned int id) override;
    //! 0 (playing) for the sound held playing.
    int GetSoundStatus(unsigned int id) override;

    //! "QueueSound 42", "PlaySound 45", "PlaySound 45 loop", "StopSound 45".
    std::vector<std::string> m_soundCalls;
    int m_playingSound = -1;
};

class PdaRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    //! Launches to the title screen; the progress holds the bundle's missions and no mail.
    PdaGame& Launch();
    //! Posts the mails of the entries (location, number), in order.
    void Mails(const std::vector<std::pair<int, int>>& entries);
    //! Pushes the PDA (with the buttons' sprite its pusher loads) and runs one frame.
    GSPDA& OpenPda();
    void Frame();
    //! A finger down on the button's centre, a frame, up, a frame.
    void Tap(const HUD::Button* button);
    //! A finger held at (x, y) for one frame (moved there when already down); Lift ends it.
    void Hold(int x, int y);
    void Lift();
    //! Frames until the open mail's opening animation has ended (at most limit); how many ran.
    int FramesWhileOpening(int limit);
    //! The PDA on top, or null.
    GSPDA* Pda();
    //! The frame's picture written as a PNG.
    void Capture(const std::string& path);

    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    std::unique_ptr<test_support::GameRun> m_run;
    PdaGame* m_game = nullptr;
    int m_finger = 0;
    bool m_holding = false;
};
} // namespace pda_test
