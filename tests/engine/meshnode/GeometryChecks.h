// Checks shared by the geometry creator tests: vertex access and the properties every generated
// mesh must have.
#pragma once

#include "IMesh.h"
#include "IMeshBuffer.h"

#include <gtest/gtest.h>

#include <set>

namespace meshnode_test
{
using namespace irr;

inline const video::S3DVertex& vertex(const scene::IMesh* mesh, u32 buffer, u32 i)
{
    return static_cast<const video::S3DVertex*>(mesh->getMeshBuffer(buffer)->getVertices())[i];
}

inline const u16* indices(const scene::IMesh* mesh, u32 buffer)
{
    return static_cast<const u16*>(mesh->getMeshBuffer(buffer)->getIndices());
}

//! Every index of every buffer addresses a vertex of its buffer, and each buffer is a triangle list.
inline void expectIndicesInRange(const scene::IMesh* mesh)
{
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        EXPECT_EQ(buffer->getIndexCount() % 3, 0u) << "buffer " << b;
        EXPECT_LE(buffer->getVertexCount(), 65536u) << "buffer " << b;
        const u16* idx = static_cast<const u16*>(buffer->getIndices());
        u32 bad = 0;
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            bad += idx[i] >= buffer->getVertexCount() ? 1 : 0;
        EXPECT_EQ(bad, 0u) << "buffer " << b;
    }
}

//! Number of distinct vertices the triangles of the buffer use.
inline u32 referencedVertexCount(const scene::IMeshBuffer* buffer)
{
    const u16* idx = static_cast<const u16*>(buffer->getIndices());
    return static_cast<u32>(std::set<u16>(idx, idx + buffer->getIndexCount()).size());
}

//! The engine's face normal of a triangle, unnormalised: (P2 - P0) x (P1 - P0).
inline core::vector3df engineFaceNormal(const core::vector3df& p0, const core::vector3df& p1, const core::vector3df& p2)
{
    return (p2 - p0).crossProduct(p1 - p0);
}

//! For a convex solid around the interior point: the number of triangles (of visible area) whose
//! engine face normal does not point into the solid. All of a solid's faces are wound alike, so this
//! is 0 when the index order is right.
inline u32 facesNotWoundInward(const scene::IMesh* mesh, const core::vector3df& interior)
{
    u32 wrong = 0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const u16* idx = indices(mesh, b);
        for (u32 i = 0; i + 2 < mesh->getMeshBuffer(b)->getIndexCount(); i += 3)
        {
            const core::vector3df& p0 = vertex(mesh, b, idx[i]).Pos;
            const core::vector3df& p1 = vertex(mesh, b, idx[i + 1]).Pos;
            const core::vector3df& p2 = vertex(mesh, b, idx[i + 2]).Pos;
            const core::vector3df n = engineFaceNormal(p0, p1, p2);
            if (n.getLength() < 1e-4f)
                continue;
            const core::vector3df centroid = (p0 + p1 + p2) / 3.f;
            if (n.dotProduct(centroid - interior) >= 0.f)
                ++wrong;
        }
    }
    return wrong;
}

} // namespace meshnode_test
