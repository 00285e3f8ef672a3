// The fixture of the game world tests: the engine bridge over an engine device (its file system) with
// the recording null driver and a scene manager over it, a temporary folder, and a scripted play state standing in for
// the real one.
#pragma once

#include "CVavorivo.h"
#include "Levels/IWorldPlayState.h"
#include "data/WorldTables.h"

#include "support/NullDriverScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace world_test
{

//! A play state whose answers the test sets; it reads the real location tables.
class ScriptedPlayState : public IWorldPlayState
{
public:
    const LevelInfo* GetLocation() const override { return &LevelDefinition[location]; }
    const SpotInfo* GetSpot() const override { return &LevelDefinition[location].spots[spot]; }
    int GetLocationIndex() const override { return location; }
    int GetSpotIndex() const override { return spot; }
    bool IsUnderWater() const override { return underWater; }
    float GetCurrentDepth() const override { return 0.f; }
    void SetPostProcess() override {}
    bool IsTutorialRunning() const override { return false; }

    int location = 0;
    int spot = 0;
    bool underWater = false;
};

class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        irr::SVavorivoCreationParameters parameters;
        parameters.DriverType = 0;
        parameters.WindowSize = irr::core::dimension2d<irr::s32>(480, 320);
        ASSERT_TRUE(CVavorivo::Init(parameters));
        // Textures that keep their pixels and a record of the draws, in place of the null driver's.
        CVavorivo::s_driver = scene.driver;
        CVavorivo::s_scene = scene.smgr;
        IWorldPlayState::Register(nullptr);
    }

    void TearDown() override
    {
        IWorldPlayState::Register(nullptr);
        CVavorivo::Release();
    }

    //! Writes a small opaque PNG of one colour.
    void writePicture(const std::string& path, irr::u8 red);

    test_support::TempFolder folder;
    test_support::NullDriverScene scene;
};

} // namespace world_test
