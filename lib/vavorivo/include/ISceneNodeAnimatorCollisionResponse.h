// Moves a node as an ellipsoid that slides along a world's triangles and falls under gravity.
#pragma once

#include "ISceneNodeAnimator.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class ITriangleSelector;

class ISceneNodeAnimatorCollisionResponse : public ISceneNodeAnimator
{
public:
    //! True while the last collision found no ground under the node.
    virtual bool isFalling() const = 0;

    virtual void setEllipsoidRadius(const core::vector3df& radius) = 0;
    virtual core::vector3df getEllipsoidRadius() const = 0;

    //! Gravity per millisecond, stored as given (the constructor takes it per second).
    virtual void setGravity(const core::vector3df& gravity) = 0;
    virtual core::vector3df getGravity() const = 0;

    //! Offset from the ellipsoid's centre to the node's position.
    virtual void setEllipsoidTranslation(const core::vector3df& translation) = 0;
    virtual core::vector3df getEllipsoidTranslation() const = 0;

    //! Holds a reference to the selector; resets the fall. Null makes the animator idle.
    virtual void setWorld(ITriangleSelector* newWorld) = 0;
    virtual ITriangleSelector* getWorld() const = 0;
};
} // namespace scene
} // namespace irr
