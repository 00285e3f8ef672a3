// The launched game (headless, virtual clock) over a bundle the content generator writes with the
// spot scenes, the boat, markers, arrows and intros, the anglers and tackle and the HUD sprite: a
// test loads a spot, plays it frame by frame and reads the play state, the angler and the record
// of the stand-ins' calls.
#pragma once

#include "Actors/CPlayer.h"
#include "AnglecrestGame.h"
#include "GameStates/GSGame.h"
#include "HUD/HUD.h"
#include "support/StandInCalls.h"

#include "support/GameRun.h"
#include "host/ViewPicture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace play_test
{
//! The game with the sound calls of play recorded ("PlaySound 40 loop", "StopSound 26").
class PlayGame : public AnglecrestGame
{
public:
    void PlaySound(unsigned int id, bool loop) override;
    void StopSound(unsigned int id) override;
    using AnglecrestGame::PlayMusic;
    void PlayMusic(unsigned int track, bool loop) override;
    std::vector<std::string> Stack() const;
    std::vector<std::string> m_soundCalls;
    //! The tracks asked for by id.
    std::vector<unsigned int> m_musicCalls;
};

//! An angler state that records its updates and drawing, and may push a screen from its update.
class RecordingState : public IState<CPlayer>
{
public:
    RecordingState() : IState<CPlayer>("PSRecording") {}
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer*) override;
    //! A screen of this name is pushed over play from the next update.
    std::string m_push;
    //! A HUD button whose released flag the update records ("released" when set).
    HUD::Button* m_watch = nullptr;
};

class PlayRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    //! The suite's bundle with more sprites ("1,139", or "") than play and the menu background need,
    //! and the generator options in more.
    static void GenerateSuiteBundle(const std::string& extraSprites, const std::string& more = "");
    //! Writes the play bundle into out: the menu background's content with the sprites
    //! extraSprites (a comma list), the play content and the strings, and the generator options
    //! in more. False when the generator fails.
    static bool GenerateBundle(const std::string& out, const std::string& extraSprites, const std::string& more = "");
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    //! Launches and runs the start-up until the title screen; then the spot loads and play starts.
    void LaunchInto(int location, int spot);
    //! Loads another spot from play (or from the menu) and runs until its play state is on top.
    //! Unless m_playIntros is set, the spot's intro counts as seen, so play starts at aiming.
    void Travel(int location, int spot);
    //! Leaves play for the main menu and runs until it shows.
    void LeaveToMenu();
    void Frame();
    //! Frames until the top state has that name (at most limit); false when it never came.
    bool FramesUntilTop(const char* name, int limit);
    //! The last frame as drawn against the reviewed picture: the pixels that differ by more than
    //! 2 %, -1 when it could not be read or compared. With ANGLECREST_PLAY_PICTURES set, the frame
    //! is also written there as name for review.
    long DifferingFromReviewed(const std::string& name, const std::string& reviewed);
    //! The last frame as drawn, landscape, top row first; false (with a failure) when it cannot be
    //! read.
    bool LastFrame(host::ViewPicture& picture);

    GSGame* Play() const { return CSingletonFast<GSGame>::s_instance; }
    CPlayer* Angler() const { return CSingletonFast<CPlayer>::s_instance; }
    std::string documents(const std::string& name) const { return m_run->documents() + "/" + name; }

    //! A copy of the suite's bundle without "arrow.bdae" whose boat lacks "Dummy02" and whose
    //! intros lack "Sun" and "Camera".
    static std::string DamagedBundle();

    //! The bundle generated for the suite.
    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    std::string m_bundle;
    bool m_playIntros = false;
    std::unique_ptr<test_support::GameRun> m_run;
    PlayGame* m_game = nullptr;
};
} // namespace play_test
