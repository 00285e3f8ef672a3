// First-person camera control: the cursor turns the view, keys move the camera.
#pragma once

#include "ISceneNodeAnimator.h"

namespace irr
{
struct SKeyMap;

namespace scene
{
class ISceneNodeAnimatorCameraFPS : public ISceneNodeAnimator
{
public:
    //! Units per millisecond.
    virtual f32 getMoveSpeed() const = 0;
    virtual void setMoveSpeed(f32 moveSpeed) = 0;
    //! Degrees per unit of relative cursor offset.
    virtual f32 getRotateSpeed() const = 0;
    virtual void setRotateSpeed(f32 rotateSpeed) = 0;
    //! Replaces the bindings; entries with an unknown action are skipped.
    virtual void setKeyMap(SKeyMap* map, u32 count) = 0;
    virtual void setVerticalMovement(bool allow) = 0;
};
} // namespace scene
} // namespace irr
