// The launched game (headless, virtual clock) at a generated spot, with its sound calls recorded:
// a test loads a spot, waits for the angler to aim, and then touches, tilts and reads the angler's
// states, the line and the sounds frame by frame.
#pragma once

#include "Actors/CPlayer.h"
#include "AnglecrestGame.h"
#include "GameStates/GSGame.h"
#include "support/StandInCalls.h"

#include "support/GameRun.h"
#include "support/Gestures.h"
#include "support/SoundRecordingGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace cast_test
{
class CastGame : public test_support::SoundRecordingGame<AnglecrestGame>
{
public:
    //! The top state's name, or "".
    std::string Top() const { return m_stateStack.empty() ? "" : m_stateStack.back()->m_name; }
    //! The screens, bottom up.
    const std::list<IState<IGame>*>& States() const { return m_stateStack; }
    //! The frame's update, then the test's look at it.
    void Update(unsigned long elapsedMs) override
    {
        AnglecrestGame::Update(elapsedMs);
        if (m_afterUpdate)
            m_afterUpdate();
    }
    std::function<void()> m_afterUpdate;
};

class CastRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    //! The suite's bundle with more sprites ("90,91", or "") than play and the menu background need.
    static void GenerateSuiteBundle(const std::string& moreSprites);
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    //! Launches, then loads the spot and runs until the angler aims with the camera settled.
    void LaunchInto(int location, int spot);
    //! Loads a spot from play and runs until its play state is on top.
    void Travel(int location, int spot);
    //! Frames until the angler aims and the camera's glide into the aiming view is over.
    void UntilAiming();
    //! One frame.
    void Frame();
    //! That many frames in one go with the script's events (times from the first frame's start);
    //! the game's m_afterUpdate sees each frame.
    void Run(int frames, const std::string& script);
    //! Finger 0 down at the landscape point for one frame, then up for one (the input layer).
    void Touch(int x, int y);
    //! Frames until the angler faces its target exactly and the aiming camera rests.
    void Settle();
    //! The play state's tutorial goes (a fresh game starts with it).
    void DropTutorial();
    //! The aim marker short of the fish area nearest to the boat (of the areas outside the
    //! tutorial), so that the throw lands where the camera behind the lure looks into the area;
    //! false when the spot has no such area.
    bool AimAtNearestArea();
    //! Runs frames with the script (its words beyond the script's own from the vocabulary) until
    //! the test's condition holds (at most frames); true if it did.
    bool RunUntil(int frames, const std::string& script, const std::function<bool()>& done,
                  const host::ScriptVocabulary* vocabulary = nullptr);
    //! Tilts back and flicks (the input script) and runs until the angler's state has that name (at
    //! most limit frames); false when it never came.
    bool FlickUntil(const char* state, int limit);
    //! Frames until the top state has that name (at most limit).
    bool FramesUntilTop(const char* name, int limit);
    std::string Top() const;
    //! The angler's current state, or "" without an angler.
    std::string AnglerState() const;

    GSGame* Play() const { return CSingletonFast<GSGame>::s_instance; }
    CPlayer* Angler() const { return CSingletonFast<CPlayer>::s_instance; }

    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    std::unique_ptr<test_support::GameRun> m_run;
    CastGame* m_game = nullptr;
    int m_finger = 0;
};

using test_support::TouchLine;

} // namespace cast_test
