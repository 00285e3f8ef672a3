// A background cube of six textured faces, drawn before everything else around the active camera.
#pragma once

#include "ISceneNode.h"
#include "S3DVertex.h"
#include "SMaterial.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class ICameraSceneNode;

class CSkyBoxSceneNode : public ISceneNode
{
public:
    //! Any texture may be null; that face is then never drawn. Face textures are set to clamp.
    CSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left, video::ITexture* right,
                     video::ITexture* front, video::ITexture* back, s32 id);

    //! Registers once per face (render data 1 to 6) in the sky-box pass, then the children.
    void OnRegisterSceneNode() override;
    //! Draws face (renderData - 1) centred on the camera; an orthogonal camera gets the face it looks
    //! at as a flat background instead.
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    video::SMaterial& getMaterial(u32 i) override { return m_materials[i < 6 ? i : 0]; }
    u32 getMaterialCount() const override { return 6; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SKY_BOX; }

    //! A sky box with the same id, members and face materials, attached under the new parent (or
    //! this node's), which holds it; without any parent the caller holds it.
    ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);

private:
    void renderOrthogonal(video::IVideoDriver* driver, const ICameraSceneNode* camera);

    core::aabbox3df m_box;
    u16 m_indices[4];
    video::S3DVertex m_vertices[24];
    video::SMaterial m_materials[6];
};

} // namespace scene
} // namespace irr
