// Moves a node around a circle about an axis through a centre.
#pragma once

#include "ISceneNodeAnimator.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class CSceneNodeAnimatorFlyCircle : public ISceneNodeAnimator
{
public:
    //! speed in radians per millisecond; direction is the axis the circle turns about.
    CSceneNodeAnimatorFlyCircle(u32 startTime, const core::vector3df& center, f32 radius, f32 speed,
                                const core::vector3df& direction);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_FLY_CIRCLE; }

private:
    //! Normalises the direction and derives the two axes of the circle's plane from it.
    void init();

    core::vector3df m_center;
    core::vector3df m_direction;
    core::vector3df m_vecU;
    core::vector3df m_vecV;
    f32 m_radius;
    f32 m_speed;
    u32 m_startTime;
};
} // namespace scene
} // namespace irr
