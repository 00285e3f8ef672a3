// Shared by the mesh loader tests: a scene manager over a real file system and the driver whose
// textures keep their pixels, with helpers to load documents and to write meshes to bytes.
#pragma once

#include "IAnimatedMesh.h"
#include "IFileSystem.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "support/PixelKeepingDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace loaders_test
{
using namespace irr;

class LoaderTest : public ::testing::Test
{
protected:
    LoaderTest();
    ~LoaderTest() override;

    //! The mesh the scene manager loads from these bytes under this name; null when none.
    scene::IAnimatedMesh* loadBytes(const std::string& name, const std::string& bytes);

    //! What the writer of that type code writes for the mesh; false when it reports failure.
    bool writeMesh(u32 writerType, scene::IMesh* mesh, std::string& bytes);

    io::IFileSystem* fileSystem;
    test_support::PixelKeepingDriver* driver;
    scene::ISceneManager* smgr;
    test_support::TempFolder folder;
};

//! Text written as 4-byte little-endian units, each unit's character kept when below 128 ('?'
//! otherwise); a byte-order mark is dropped.
std::string narrowUtf32(const std::string& bytes);

//! The path of a script in this test folder.
std::string scriptPath(const std::string& name);

//! Makes a PNG of the given size with ImageMagick: four colour quadrants and a one-pixel grid, so
//! that every texel position is told apart. False when the tool failed.
bool makePatternPng(const std::string& path, int width, int height);

} // namespace loaders_test
