// Shared by the shadow volume, level shader and volume light node tests: a null driver that keeps
// the material of every buffer drawn and every stencil volume, and a scene manager over it.
#pragma once

#include "ISceneManager.h"
#include "SMaterial.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "support/NullDriverScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace effectnodes_test
{
using namespace irr;
using namespace irr::scene;

class MaterialRecorder : public test_support::RecordingNullDriver
{
public:
    struct BufferDraw
    {
        const IMeshBuffer* buffer;
        video::SMaterial material;
        E_SCENE_NODE_RENDER_PASS pass;
    };
    struct VolumeDraw
    {
        std::vector<core::vector3df> vertices;
        bool zfail;
        core::matrix4 world;
    };

    explicit MaterialRecorder(io::IFileSystem* fileSystem) : RecordingNullDriver(fileSystem) {}

    void setMaterial(const video::SMaterial& material) override;
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    void drawMeshBuffer(const IMeshBuffer* mb) override;
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) override;
    //! Answers that a stencil buffer exists, so that mesh nodes make shadows.
    bool queryFeature(video::E_VIDEO_DRIVER_FEATURE feature) const override
    {
        return feature == video::EVDF_STENCIL_BUFFER || RecordingNullDriver::queryFeature(feature);
    }
    //! Room for the lights the shadow tests add.
    u32 getMaximalDynamicLightAmount() const override { return 8; }

    std::vector<BufferDraw> draws;
    std::vector<VolumeDraw> volumes;
    ISceneManager* manager = nullptr;

private:
    video::SMaterial m_current;
    core::matrix4 m_world;
};

//! A closed cube from (-1, -1, -1) to (1, 1, 1): eight corners, twelve triangles wound clockwise
//! seen from outside, as the engine's front faces are.
SMesh* cubeMesh();
//! The cube as a one-frame animated mesh.
SAnimatedMesh* animatedCube();

//! A scene manager over the recording driver, with a temporary folder as the working directory.
class EffectScene : public ::testing::Test
{
protected:
    EffectScene();
    ~EffectScene() override;

    //! A camera at the position looking at the target, made active.
    ICameraSceneNode* addCamera(const core::vector3df& position, const core::vector3df& target);

    test_support::TempFolder folder;
    io::IFileSystem* fileSystem;
    MaterialRecorder* driver;
    ISceneManager* smgr;
};
} // namespace effectnodes_test
