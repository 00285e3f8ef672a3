// The scene manager's collision and picking service.
#pragma once

#include "CoreArray.h"
#include "ISceneCollisionManager.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class ISceneManager;

//! Not reentrant: every triangle query reuses one work array, so a selector must not call back into
//! the manager while it is asked for triangles.
class CSceneCollisionManager : public ISceneCollisionManager
{
public:
    //! The state of one ellipsoid collision. Ellipsoid space divides each coordinate by the matching
    //! radius, which turns the ellipsoid into a unit sphere.
    struct SCollisionData
    {
        core::vector3df eRadius;
        //! World units.
        core::vector3df R3Velocity;
        core::vector3df R3Position;
        //! Ellipsoid space.
        core::vector3df velocity;
        core::vector3df normalizedVelocity;
        core::vector3df basePoint;
        bool foundCollision = false;
        f32 nearestDistance = 0.f;
        core::vector3df intersectionPoint;
        core::triangle3df intersectionTriangle;
        s32 triangleHits = 0;
        f32 slidingSpeed = 0.f;
        //! Not held.
        ITriangleSelector* selector = nullptr;
    };

    //! The manager is not held (it owns this service); the driver is.
    CSceneCollisionManager(ISceneManager* smanager, video::IVideoDriver* driver);
    ~CSceneCollisionManager() override;

    bool getCollisionPoint(const core::line3df& ray, ITriangleSelector* selector, core::vector3df& outCollisionPoint,
                           core::triangle3df& outTriangle) override;

    core::vector3df getCollisionResultPosition(
        ITriangleSelector* selector, const core::vector3df& ellipsoidPosition, const core::vector3df& ellipsoidRadius,
        const core::vector3df& ellipsoidDirectionAndSpeed, core::triangle3df& outTriangle, bool& outFalling,
        f32 slidingSpeed = 0.0005f,
        const core::vector3df& gravityDirectionAndSpeed = core::vector3df(0.0f, 0.0f, 0.0f)) override;

    core::line3df getRayFromScreenCoordinates(core::position2di pos, ICameraSceneNode* camera = nullptr) override;

    core::position2di getScreenCoordinatesFrom3DPosition(core::vector3df pos,
                                                         ICameraSceneNode* camera = nullptr) override;

    ISceneNode* getSceneNodeFromScreenCoordinatesBB(core::position2di pos, s32 idBitMask = 0,
                                                    bool noDebugObjects = false) override;

    ISceneNode* getSceneNodeFromRayBB(core::line3df ray, s32 idBitMask = 0, bool noDebugObjects = false,
                                      ISceneNode* start = nullptr) override;

    ISceneNode* getSceneNodeFromCameraBB(ICameraSceneNode* camera, s32 idBitMask = 0,
                                         bool noDebugObjects = false) override;

    //! One level of the sliding recursion (depth 0 to 5 test triangles; deeper levels return pos).
    //! pos and vel are in ellipsoid space; returns the new position there.
    core::vector3df collideWithWorld(s32 recursionDepth, SCollisionData& colData, core::vector3df pos,
                                     core::vector3df vel);

    //! Sweeps the unit sphere of colData along its velocity against one ellipsoid-space triangle and
    //! records the hit when it is the nearest so far.
    static void testTriangleIntersection(SCollisionData& colData, const core::triangle3df& triangle);

    //! The facing normal (C - A) x (B - A), normalised unless its length is 0.
    static core::vector3df facingNormal(const core::triangle3df& triangle);

private:
    //! The nearest node under root along the ray, by pre-order.
    void getPickedNodeBB(ISceneNode* root, const core::line3df& ray, s32 bits, bool noDebugObjects,
                         f32& outBestDistance, ISceneNode*& outBestNode);

    ISceneManager* m_sceneManager;
    video::IVideoDriver* m_driver;
    //! Shared by every triangle query; only grows.
    core::array<core::triangle3df> m_triangles;
};
} // namespace scene
} // namespace irr
