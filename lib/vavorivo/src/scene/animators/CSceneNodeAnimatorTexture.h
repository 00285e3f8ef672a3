// Shows a list of textures one after the other on a node's first texture layer.
#pragma once

#include "CoreArray.h"
#include "ISceneNodeAnimator.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace scene
{
class CSceneNodeAnimatorTexture : public ISceneNodeAnimator
{
public:
    //! Holds a reference to every non-null texture; null entries are kept and clear the layer.
    CSceneNodeAnimatorTexture(const core::array<video::ITexture*>& textures, s32 timePerFrame, bool loop,
                              u32 startTime);
    ~CSceneNodeAnimatorTexture() override;

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void updateTime(u32 /*timeMs*/) override {}
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_TEXTURE; }

private:
    void clearTextures();
    void recalculateEndTime();

    core::array<video::ITexture*> m_textures;
    s32 m_timePerFrame;
    u32 m_startTime;
    u32 m_endTime;
    bool m_loop;
};
} // namespace scene
} // namespace irr
