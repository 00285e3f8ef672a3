// Shared by the level tests: levels, scripts and textures written by generate_q3.py into a fresh
// folder that becomes the working directory, and a scene manager over a real file system and the
// driver whose textures keep their pixels.
#pragma once

#include "IFileSystem.h"
#include "IMeshBuffer.h"
#include "IQ3LevelMesh.h"
#include "ISceneManager.h"
#include "S3DVertex.h"
#include "support/PixelKeepingDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace q3_test
{
using namespace irr;

class Q3Test : public ::testing::Test
{
protected:
    Q3Test();
    ~Q3Test() override;

    //! Runs the writer with these arguments over the folder; false when it failed.
    bool generate(const std::string& arguments);

    //! The level the scene manager loads from this path in the folder; null when none. The level
    //! is taken out of the mesh cache (and kept until the test ends), so that a path written again
    //! is read again.
    scene::IQ3LevelMesh* load(const std::string& path);

    //! The path of a script in this test folder.
    static std::string scriptPath(const std::string& name);

    test_support::TempFolder folder;
    io::IFileSystem* fileSystem;
    test_support::PixelKeepingDriver* driver;
    scene::ISceneManager* smgr;

private:
    std::string m_previousDirectory;
    std::vector<scene::IAnimatedMesh*> m_loaded;
};

//! Vertex number i of a buffer of two-coordinate vertices.
inline const video::S3DVertex2TCoords& vertexAt(const scene::IMeshBuffer* buffer, u32 i)
{
    return static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices())[i];
}

//! True when every index of the buffer names one of its vertices.
bool indicesInside(const scene::IMeshBuffer* buffer);
} // namespace q3_test
