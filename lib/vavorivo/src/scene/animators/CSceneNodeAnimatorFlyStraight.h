// Moves a node along a straight line from a start to an end point in a given time.
#pragma once

#include "ISceneNodeAnimator.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class CSceneNodeAnimatorFlyStraight : public ISceneNodeAnimator
{
public:
    CSceneNodeAnimatorFlyStraight(const core::vector3df& startPoint, const core::vector3df& endPoint, u32 timeForWay,
                                  bool loop, u32 startTime);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_FLY_STRAIGHT; }

private:
    void recalculate();

    core::vector3df m_start;
    core::vector3df m_end;
    core::vector3df m_vector;
    f32 m_wayLength;
    f32 m_timeFactor;
    u32 m_startTime;
    u32 m_timeForWay;
    bool m_loop;
};
} // namespace scene
} // namespace irr
