// Turns a node by a fixed quaternion amount per 10 milliseconds.
#pragma once

#include "ISceneNodeAnimator.h"
#include "Quaternion.h"

namespace irr
{
namespace scene
{
class CSceneNodeAnimatorRotation : public ISceneNodeAnimator
{
public:
    CSceneNodeAnimatorRotation(u32 startTime, const core::quaternion& rotation);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_ROTATION; }

private:
    core::quaternion m_rotation;
    //! The time of the last application.
    u32 m_startTime;
};
} // namespace scene
} // namespace irr
