// Bullet as a peer for segment tests: a static triangle mesh in a collision world, asked for the
// closest hit of a segment. A test area that includes this also includes
// <btBulletCollisionCommon.h> itself, so that its program is linked with Bullet.
#pragma once

#include "Vector3d.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace test_support
{
class BulletMesh
{
public:
    //! Nine floats per triangle: its three corners.
    explicit BulletMesh(const std::vector<float>& triangles)
    {
        for (size_t i = 0; i + 8 < triangles.size(); i += 9)
            m_mesh.addTriangle(btVector3(triangles[i], triangles[i + 1], triangles[i + 2]),
                               btVector3(triangles[i + 3], triangles[i + 4], triangles[i + 5]),
                               btVector3(triangles[i + 6], triangles[i + 7], triangles[i + 8]));
        m_shape.reset(new btBvhTriangleMeshShape(&m_mesh, true));
        m_object.setCollisionShape(m_shape.get());
        m_world.addCollisionObject(&m_object);
    }
    ~BulletMesh() { m_world.removeCollisionObject(&m_object); }

    //! The closest hit of the segment from `from` to `to`; false when it hits nothing.
    bool rayTest(const irr::core::vector3df& from, const irr::core::vector3df& to, irr::core::vector3df& hit)
    {
        const btVector3 a(from.X, from.Y, from.Z), b(to.X, to.Y, to.Z);
        btCollisionWorld::ClosestRayResultCallback result(a, b);
        m_world.rayTest(a, b, result);
        if (!result.hasHit())
            return false;
        hit.set(result.m_hitPointWorld.x(), result.m_hitPointWorld.y(), result.m_hitPointWorld.z());
        return true;
    }

private:
    btTriangleMesh m_mesh;
    std::unique_ptr<btBvhTriangleMeshShape> m_shape;
    btCollisionObject m_object;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btCollisionWorld m_world{&m_dispatcher, &m_broadphase, &m_configuration};
};
} // namespace test_support
