// The angler over the null-driver scene, with the game object and a play state at a chosen spot:
// nodes made by hand stand for the boat, its dummies, the angler, the rod and the marker.
#pragma once

#include "Actors/CPlayer.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "support/StandInCalls.h"
#include "TouchScreen/CControlManager.h"

#include "ISceneNode.h"

#include "support/GameObject.h"
#include "support/NullDriverScene.h"
#include "support/PlayStateObject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace angler_test
{
class AnglerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CVavorivo::s_driver = scene.driver;
        CVavorivo::s_scene = scene.smgr;
        // The sound manager is never set up here: the voices the angler asks for are recorded.
        sounds = test_support::UseSoundCallsGame(object);
        StandInCalls().clear();
        play = new GSGame();
        CSingletonFast<GSGame>::s_instance = play;
        play->SetLocationAndSpot(0, 0);
        player = new CPlayer();
        CSingletonFast<CPlayer>::s_instance = player;
        StandInCalls().clear();
    }

    void TearDown() override
    {
        // The game object deletes the play state, the angler and the tackle.
        delete CControlManager::s_instance;
        StandInCalls().clear();
        CVavorivo::s_scene = nullptr;
        CVavorivo::s_driver = nullptr;
    }

    //! A node of the scene that the angler holds a reference to, as it holds what it loads.
    irr::scene::ISceneNode* Held(irr::scene::ISceneNode* parent, const char* name)
    {
        irr::scene::ISceneNode* node = scene.smgr->addEmptySceneNode(parent);
        node->setName(name);
        node->grab();
        return node;
    }

    //! A child dummy (the parent holds it).
    irr::scene::ISceneNode* Dummy(irr::scene::ISceneNode* parent, const char* name, irr::core::vector3df at)
    {
        irr::scene::ISceneNode* node = scene.smgr->addEmptySceneNode(parent);
        node->setName(name);
        node->setPosition(at);
        return node;
    }

    test_support::TempFolder folder;
    // The scene outlives the game object, whose end deletes the angler and its nodes.
    test_support::NullDriverScene scene;
    test_support::GameObject object{folder.path("Documents")};
    GSGame* play = nullptr;
    //! The game in the game object's place, which records the sounds asked for; the object owns it.
    test_support::SoundCallsGame* sounds = nullptr;
    CPlayer* player = nullptr;
};

//! |a - b| within a relative tolerance of 1e-5 of the larger of the expected value and the
//! magnitude of the terms it was computed from (float positions lose digits in the sums).
inline void ExpectClose(double expected, double actual, const std::string& what, double magnitude = 1.0)
{
    const double scale = std::max(magnitude, std::fabs(expected));
    EXPECT_LE(std::fabs(expected - actual), 1e-5 * scale) << what << ": expected " << expected << ", got " << actual;
}
} // namespace angler_test
