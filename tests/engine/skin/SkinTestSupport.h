// Doubles and builders for the skinned mesh, bone node and animated mesh node tests: a null driver
// that records what is drawn, a fixture with a real scene manager on the virtual clock, and small
// meshes built in code.
#pragma once

#include "IAnimatedMeshSceneNode.h"
#include "IFileSystem.h"
#include "ILogger.h"
#include "OsServices.h"
#include "SAnimatedMesh.h"
#include "scene/CSceneManager.h"
#include "scene/CSkinnedMesh.h"
#include "support/LogCapture.h"
#include "support/VirtualClock.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skin_test
{
using namespace irr;
using namespace irr::scene;

//! The null driver with material types 13 to 17 blending and room for eight lights. It records every
//! buffer drawn with the material and world matrix in force and the scene manager's pass, and every
//! line.
class DrawRecorder : public video::CNullDriver
{
public:
    struct Draw
    {
        const IMeshBuffer* buffer;
        video::E_MATERIAL_TYPE type;
        bool wireframe;
        core::matrix4 world;
        E_SCENE_NODE_RENDER_PASS pass;
    };

    explicit DrawRecorder(io::IFileSystem* fileSystem);

    void setMaterial(const video::SMaterial& material) override;
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    void drawMeshBuffer(const IMeshBuffer* mb) override;
    void draw3DLine(const core::vector3df& start, const core::vector3df& end, video::SColor color) override;
    void draw3DBox(const core::aabbox3df& box, video::SColor color) override;
    bool queryFeature(video::E_VIDEO_DRIVER_FEATURE feature) const override;
    //! Room for the lights a shadow needs.
    u32 getMaximalDynamicLightAmount() const override { return 8; }

    std::vector<Draw> draws;
    std::vector<core::aabbox3df> boxes;
    u32 lines = 0;
    bool stencil = true;
    //! Read for the pass of each draw.
    ISceneManager* manager = nullptr;

private:
    video::SMaterial m_current;
    core::matrix4 m_world;
};

//! How many lines have exactly this text at this level.
size_t countLines(const test_support::LogCapture& log, const std::string& text, ELOG_LEVEL level = ELL_WARNING);

using test_support::VirtualClock;

//! A scene manager over a real file system and the recording driver, on the virtual clock.
class SceneFixture : public ::testing::Test
{
protected:
    SceneFixture();
    ~SceneFixture() override;

    //! Attaches the node to the root and gives up the creation reference, as the scene manager
    //! does; culling is off so that every registration draws.
    template <class T> T* attach(T* node)
    {
        smgr->getRootSceneNode()->addChild(node);
        node->drop();
        node->setAutomaticCulling(EAC_OFF);
        return node;
    }

    VirtualClock clock;
    io::IFileSystem* fileSystem;
    DrawRecorder* driver;
    ISceneManager* smgr;
};

//! A plain animated mesh of frameCount frames, each one buffer per material type; buffer b of frame
//! f is a triangle whose box reaches x = f + 1.
SAnimatedMesh* framesMesh(u32 frameCount, std::vector<video::E_MATERIAL_TYPE> types = {video::EMT_SOLID});

//! A skinned mesh of two joints: "root" at the origin and its child "tip" two units up the Y axis,
//! over one buffer of five vertices along that axis (normals along +X) weighted to one or both.
//! The root moves and scales, the tip turns about Z; keys at frames 0 and 10.
struct TwoJointRig
{
    TwoJointRig();
    ~TwoJointRig();
    TwoJointRig(const TwoJointRig&) = delete;
    TwoJointRig& operator=(const TwoJointRig&) = delete;

    //! The mesh described as the skinning reference script reads it, for the given frame.
    std::string describe(f32 frame) const;

    CSkinnedMesh* mesh;
    ISkinnedMesh::SJoint* root;
    ISkinnedMesh::SJoint* tip;
    SSkinMeshBuffer* buffer;
};

//! Runs skin_oracle.py on a description; one row of numbers per output line, empty on failure.
std::vector<std::vector<double>> runSkinOracle(const std::string& description);

//! A skinned mesh with one joint per name, each the child of the one before, without buffers.
CSkinnedMesh* jointChain(const std::vector<const char*>& names);
} // namespace skin_test
