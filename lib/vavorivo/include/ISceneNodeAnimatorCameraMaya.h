// Orbit camera control: mouse buttons with cursor motion rotate about, zoom to and pan the target.
#pragma once

#include "ISceneNodeAnimator.h"

namespace irr
{
namespace scene
{
class ISceneNodeAnimatorCameraMaya : public ISceneNodeAnimator
{
public:
    //! The panning speed.
    virtual f32 getMoveSpeed() const = 0;
    virtual void setMoveSpeed(f32 moveSpeed) = 0;
    virtual f32 getRotateSpeed() const = 0;
    virtual void setRotateSpeed(f32 rotateSpeed) = 0;
    virtual f32 getZoomSpeed() const = 0;
    virtual void setZoomSpeed(f32 zoomSpeed) = 0;
};
} // namespace scene
} // namespace irr
