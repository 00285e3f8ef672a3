// The scene's collision and picking service: segment hits, ellipsoid sliding, screen rays and screen
// positions, and picking nodes by their boxes. Screen positions are positions on the rotated screen.
#pragma once

#include "IReferenceCounted.h"
#include "Line3d.h"
#include "Position2d.h"
#include "Triangle3d.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class ICameraSceneNode;
class ISceneNode;
class ITriangleSelector;

class ISceneCollisionManager : public virtual IReferenceCounted
{
public:
    ~ISceneCollisionManager() override {}

    //! The hit of the segment nearest to its start among the selector's triangles (both faces):
    //! true with the point and the triangle; false, outputs untouched, for a null selector or no hit.
    virtual bool getCollisionPoint(const core::line3df& ray, ITriangleSelector* selector,
                                   core::vector3df& outCollisionPoint, core::triangle3df& outTriangle) = 0;

    //! Moves an ellipsoid by the motion, sliding along the selector's triangles, then by the gravity
    //! motion; the new centre. outFalling tells whether the gravity pass hit nothing; outTriangle
    //! receives the last hit triangle. A null selector or a zero radius returns the centre unchanged
    //! and leaves both outputs untouched.
    virtual core::vector3df
    getCollisionResultPosition(ITriangleSelector* selector, const core::vector3df& ellipsoidPosition,
                               const core::vector3df& ellipsoidRadius,
                               const core::vector3df& ellipsoidDirectionAndSpeed, core::triangle3df& outTriangle,
                               bool& outFalling, f32 slidingSpeed = 0.0005f,
                               const core::vector3df& gravityDirectionAndSpeed = core::vector3df(0.0f, 0.0f, 0.0f)) = 0;

    //! The ray from the camera through the screen position to the far plane; a null camera means
    //! the active one. The zero line without a camera.
    virtual core::line3df getRayFromScreenCoordinates(core::position2di pos, ICameraSceneNode* camera = nullptr) = 0;

    //! Where the point appears on the screen; a null camera means the active one. (-1000, -1000)
    //! without a camera or driver, (-10000, -10000) for a point behind the camera.
    virtual core::position2di getScreenCoordinatesFrom3DPosition(core::vector3df pos,
                                                                 ICameraSceneNode* camera = nullptr) = 0;

    //! The nearest node whose box the active camera's ray through the screen position meets.
    virtual ISceneNode* getSceneNodeFromScreenCoordinatesBB(core::position2di pos, s32 idBitMask = 0,
                                                            bool noDebugObjects = false) = 0;

    //! The nearest descendant of start (the root when null) whose box the ray meets. A node takes
    //! part when it is visible and, with a non-zero mask, its id shares a bit with the mask; the
    //! children of a visible node are searched either way.
    virtual ISceneNode* getSceneNodeFromRayBB(core::line3df ray, s32 idBitMask = 0, bool noDebugObjects = false,
                                              ISceneNode* start = nullptr) = 0;

    //! The node the camera looks at, along its line of sight up to the far value.
    virtual ISceneNode* getSceneNodeFromCameraBB(ICameraSceneNode* camera, s32 idBitMask = 0,
                                                 bool noDebugObjects = false) = 0;
};
} // namespace scene
} // namespace irr
