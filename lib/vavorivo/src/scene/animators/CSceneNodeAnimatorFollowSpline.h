// Moves a node along a closed Hermite spline through a list of points.
#pragma once

#include "CoreArray.h"
#include "ISceneNodeAnimator.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class CSceneNodeAnimatorFollowSpline : public ISceneNodeAnimator
{
public:
    //! speed in spline segments per second; tightness scales the tangents.
    CSceneNodeAnimatorFollowSpline(u32 startTime, const core::array<core::vector3df>& points, f32 speed, f32 tightness);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_FOLLOW_SPLINE; }

private:
    core::array<core::vector3df> m_points;
    f32 m_speed;
    f32 m_tightness;
    u32 m_startTime;
};
} // namespace scene
} // namespace irr
