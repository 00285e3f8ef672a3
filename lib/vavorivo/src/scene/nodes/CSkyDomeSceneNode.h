// A background part-sphere with one texture, drawn before everything else around the active camera.
#pragma once

#include "ISceneNode.h"
#include "S3DVertex.h"
#include "SMeshBuffer.h"

namespace irr
{
namespace scene
{
class CSkyDomeSceneNode : public ISceneNode
{
public:
    //! horiRes columns by vertRes rows of quads from the zenith down; texturePercentage of the texture
    //! height covers the rows, spherePercentage (its magnitude, at most 2) the part of the sphere.
    //! Zero resolutions or more than 65,536 vertices are refused: the dome then stays empty.
    CSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage, f64 spherePercentage,
                      s32 id);
    ~CSkyDomeSceneNode() override;

    //! Registers once in the sky-box pass, then the children.
    void OnRegisterSceneNode() override;
    //! Draws the dome centred on a perspective camera; an orthogonal camera gets nothing.
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return m_buffer->getBoundingBox(); }
    video::SMaterial& getMaterial(u32 /*i*/) override { return m_buffer->getMaterial(); }
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SKY_BOX; }

    const CMeshBuffer<video::S3DVertex>& getMeshBuffer() const { return *m_buffer; }

private:
    void buildGeometry(u32 horiRes, u32 vertRes, f64 texturePercentage, f64 spherePercentage);

    CMeshBuffer<video::S3DVertex>* m_buffer;
};

} // namespace scene
} // namespace irr
