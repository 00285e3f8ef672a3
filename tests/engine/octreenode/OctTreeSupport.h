// Meshes of small triangles for the octree tests.
#pragma once

#include "S3DVertex.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "Vector3d.h"

#include <vector>

namespace octree_test
{
using Triangle = std::vector<irr::core::vector3df>;

//! A standard buffer with one triangle per entry (three fresh vertices each).
inline irr::scene::CMeshBuffer<irr::video::S3DVertex>* triangleBuffer(const std::vector<Triangle>& triangles)
{
    auto* buffer = new irr::scene::CMeshBuffer<irr::video::S3DVertex>();
    for (const Triangle& t : triangles)
    {
        for (const irr::core::vector3df& p : t)
        {
            irr::video::S3DVertex v;
            v.Pos = p;
            v.Normal.set(0, 0, -1);
            v.Color = irr::video::SColor(0xFFFFFFFF);
            buffer->Indices.push_back(static_cast<irr::u16>(buffer->Vertices.size()));
            buffer->Vertices.push_back(v);
        }
    }
    buffer->recalculateBoundingBox();
    return buffer;
}

//! A small triangle with its first corner at p.
inline Triangle smallTriangle(const irr::core::vector3df& p)
{
    return {p, p + irr::core::vector3df(0.1f, 0, 0), p + irr::core::vector3df(0, 0.1f, 0)};
}

//! count small triangles, dealt round the eight octants of the cube [0, 10]^3.
inline std::vector<Triangle> spreadTriangles(int count)
{
    std::vector<Triangle> out;
    for (int i = 0; i < count; ++i)
    {
        const int o = i % 8;
        const irr::f32 step = 0.01f * static_cast<irr::f32>(i / 8);
        out.push_back(
            smallTriangle(irr::core::vector3df((o & 4) ? 9.f : 0.5f, (o & 1) ? 9.f : 0.5f, (o & 2) ? 9.f : 0.5f) +
                          irr::core::vector3df(step, step, step)));
    }
    return out;
}

//! A mesh of the given buffers (its references to them are given up).
inline irr::scene::SMesh* meshOf(std::initializer_list<irr::scene::IMeshBuffer*> buffers)
{
    auto* mesh = new irr::scene::SMesh();
    for (irr::scene::IMeshBuffer* b : buffers)
    {
        mesh->addMeshBuffer(b);
        b->drop();
    }
    mesh->recalculateBoundingBox();
    return mesh;
}
} // namespace octree_test
