// The closed solids of the geometry creator: sphere, cylinder, cone and arrow.
#include "scene/CGeometryCreator.h"

#include "MathUtil.h"
#include "MemHint.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "scene/CMeshManipulator.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
// One full turn, used to compute the angle step per segment around the Y axis.
const f32 TWO_PI = 2.0f * core::PI;
// 1/π in double precision. Multiplying by 0.5 · (1/π) maps an acos result in [0, π] to a texture u
// in [0, 0.5].
const f64 ONE_OVER_PI = 0.3183098861837907;

//! The vertex colour of spheres: white at alpha 100.
const video::SColor SPHERE_COLOR(100, 255, 255, 255);

// The vector is taken by value, so the caller's vector stays as it was; normalize() changes this
// copy, which is then returned.
core::vector3df normalised(core::vector3df v)
{
    return v.normalize();
}
} // namespace

// Each index is narrowed to 16 bits, so callers must keep a, b and c below 65536; larger values
// would wrap. The segment and tile caps in the creators exist for this reason.
void CGeometryCreator::addTriangle(core::array<u16>& indices, u32 a, u32 b, u32 c)
{
    indices.push_back(static_cast<u16>(a));
    indices.push_back(static_cast<u16>(b));
    indices.push_back(static_cast<u16>(c));
}

// The buffer is added before its creation reference is dropped, so it stays alive, with the mesh
// as its holder. The mesh box is built from the buffer's box, so callers must set that box before
// calling.
SMesh* CGeometryCreator::meshOf(IMeshBuffer* buffer)
{
    SMesh* mesh = new (MemHint(0)) SMesh;
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

void CGeometryCreator::setFaceNormals(IMeshBuffer* buffer)
{
    const CMeshManipulator manipulator;
    manipulator.recalculateNormals(buffer, false, false);
}

// Vertex layout: v rings of h + 1 vertices each, where the extra vertex is the seam copy. After
// the rings come the top pole at index v·(h+1) and the bottom pole one after it. All indices are
// written first, then the vertices fill the slots reserved by set_used.
IMesh* CGeometryCreator::createSphereMesh(f32 radius, u32 segmentsAround, u32 segmentsDown)
{
    // Counts of 0 or 1 give no closed surface, so they are raised to 2.
    u32 h = segmentsAround < 2 ? 2 : segmentsAround;
    u32 v = segmentsDown < 2 ? 2 : segmentsDown;

    // Keep V × (H + 1) + 2 vertices addressable. Each count is first capped so that the other one
    // can stay at 2 or more: without that, huge counts would leave no ring or wrap H below zero.
    if (static_cast<u64>(h) * v > 32767)
    {
        // Example with h = 1000 and v = 100, whose product 100000 is above the limit: v stays 100
        // and h becomes 32767/100 − 1 = 326, so there are 100·327 + 2 = 32702 vertices.
        if (h > v)
        {
            v = core::min_(v, 32767u / 3u);
            h = 32767u / v - 1u;
        }
        else
        {
            // Example with h = v = 50000: h becomes 16382 and v becomes 32767/16383 = 2, so there
            // are 2·16383 + 2 = 32768 vertices.
            h = core::min_(h, 32767u / 2u - 1u);
            v = 32767u / (h + 1u);
        }
    }

    // Example with h = 4 and v = 3: ringSize is 5, top is 15, bottom is 16, lastRing starts at 10,
    // and there are 17 vertices in all.
    const u32 ringSize = h + 1;
    const u32 top = v * ringSize;
    const u32 bottom = top + 1;
    const u32 lastRing = (v - 1) * ringSize;

    SMeshBuffer* buffer = new (MemHint(0)) SMeshBuffer;
    // set_used rather than reallocate, because vertices are written by index, including the two
    // poles at the end.
    buffer->Vertices.set_used(v * ringSize + 2);
    // The capacity is exact: (v − 1) bands of 2h triangles plus two caps of h triangles each make
    // 2hv triangles, which is 6hv indices.
    buffer->Indices.reallocate(6 * h * v);

    auto tri = [buffer](u32 a, u32 b, u32 c) { addTriangle(buffer->Indices, a, b, c); };

    // Each band joins ring k to ring k + 1 with two triangles per quad. The band's last quad ends
    // on the seam vertex l + h.
    for (u32 k = 0; k + 1 < v; ++k)
    {
        const u32 l = k * ringSize;
        for (u32 g = 0; g + 1 < h; ++g)
        {
            const u32 c = l + g;
            tri(c + ringSize, c, c + 1);
            tri(c + ringSize, c + 1, c + 1 + ringSize);
        }
        tri(l + h - 1 + ringSize, l + h - 1, l + h);
        tri(l + h - 1 + ringSize, l + h, l + h + ringSize);
    }
    // The caps are fans: the top pole joins ring 0, and the bottom pole joins the last ring.
    for (u32 g = 0; g + 1 < h; ++g)
    {
        tri(top, g + 1, g);
        tri(lastRing + g, lastRing + g + 1, bottom);
    }
    tri(top, h, h - 1);
    tri(lastRing + h - 1, lastRing, bottom);

    // The steps are single-precision values; the angles grow from them in double precision.
    const f64 stepAround = TWO_PI / static_cast<f32>(h);
    const f64 stepDown = core::PI / static_cast<f32>(v);

    u32 i = 0;
    f64 phi = 0.0;
    // phi is increased before use, so the rings lie at π/v, 2π/v, …, π. For example, v = 3 gives
    // π/3, 2π/3 and π.
    for (u32 k = 0; k < v; ++k)
    {
        phi += stepDown;
        const f64 sinPhi = std::sin(phi);
        const f64 y = radius * std::cos(phi);
        f64 theta = 0.0;
        for (u32 j = 0; j < h; ++j, ++i)
        {
            video::S3DVertex& vertex = buffer->Vertices[i];
            vertex.Pos.set(static_cast<f32>(radius * std::cos(theta) * sinPhi), static_cast<f32>(y),
                           static_cast<f32>(radius * std::sin(theta) * sinPhi));
            vertex.Normal = normalised(vertex.Pos);
            vertex.Color = SPHERE_COLOR;

            f32 u;
            // Only ring 0 computes u. Every later ring copies u from the vertex directly above it,
            // so each column has one u.
            if (k > 0)
                u = buffer->Vertices[i - ringSize].TCoords.X;
            else if (vertex.Normal.Y == -1.0f || vertex.Normal.Y == 1.0f)
                u = 0.5f;
            else
            {
                // Rounding can push X/sinφ just past ±1, which would make acos return NaN. The
                // clamp prevents that. Example: θ = π/2 gives X ≈ 0 and Z = 1, so u =
                // acos(0)·0.5/π = 0.25.
                const f64 c = core::clamp<f64>(vertex.Normal.X / sinPhi, -1.0, 1.0);
                u = static_cast<f32>(std::acos(c) * 0.5 * ONE_OVER_PI);
                // acos only covers half the circle, so vertices with negative Z are mirrored into
                // (0.5, 1].
                if (vertex.Normal.Z < 0.0f)
                    u = 1.0f - u;
            }
            // v runs from 1/v on the first ring to 1 on the last ring.
            vertex.TCoords.set(u, static_cast<f32>(phi / core::PI));
            theta += stepAround;
        }
        // The seam repeats the ring's first vertex at the far edge of the texture.
        buffer->Vertices[i] = buffer->Vertices[i - h];
        // i − h is the ring's first vertex. Giving its copy u = 1 instead of 0 stops the last quad
        // from stretching the whole texture backwards.
        buffer->Vertices[i].TCoords.X = 1.0f;
        ++i;
    }

    // The poles fill the last two slots. Both use u 0.5, with v 0 at the top and 1 at the bottom.
    buffer->Vertices[top] = video::S3DVertex(0.f, radius, 0.f, 0.f, 1.f, 0.f, SPHERE_COLOR, 0.5f, 0.f);
    buffer->Vertices[bottom] = video::S3DVertex(0.f, -radius, 0.f, 0.f, -1.f, 0.f, SPHERE_COLOR, 0.5f, 1.f);

    // The box is built from the six extreme points of the ideal sphere rather than from the
    // vertices, so it covers the full radius even when no ring vertex lies on the X or Z axis.
    buffer->BoundingBox.reset(buffer->Vertices[bottom].Pos);
    buffer->BoundingBox.addInternalPoint(buffer->Vertices[top].Pos);
    buffer->BoundingBox.addInternalPoint(core::vector3df(radius, 0.f, 0.f));
    buffer->BoundingBox.addInternalPoint(core::vector3df(-radius, 0.f, 0.f));
    buffer->BoundingBox.addInternalPoint(core::vector3df(0.f, 0.f, radius));
    buffer->BoundingBox.addInternalPoint(core::vector3df(0.f, 0.f, -radius));

    return meshOf(buffer);
}

IMesh* CGeometryCreator::createCylinderMesh(f32 radius, f32 length, u32 segments, const video::SColor& color,
                                            bool closeTop, f32 slant)
{
    // Public form of cylinder(), returning the mesh as an IMesh.
    return cylinder(radius, length, segments, color, closeTop, slant);
}

SMesh* CGeometryCreator::cylinder(f32 radius, f32 length, u32 segments, const video::SColor& color, bool closeTop,
                                  f32 slant)
{
    // At least one segment (the closing triangles need it); at most as many as 16-bit indices reach.
    const u32 n = core::clamp(segments, 1u, MaxCylinderSegments);

    SMeshBuffer* buffer = new (MemHint(0)) SMeshBuffer;
    // There are four ring vertices per segment plus the base centre, and the top centre when
    // closeTop is set. Indices: the wall has 4n triangles and each end fan has 2n, which gives 18n
    // or 24n indices.
    buffer->Vertices.reallocate(closeTop ? 4 * n + 2 : 4 * n + 1);
    buffer->Indices.reallocate(closeTop ? 24 * n : 18 * n);

    const f32 rec = 1.0f / static_cast<f32>(n);
    const f32 half = rec * 0.5f;
    const f32 step = TWO_PI * rec;
    const f32 halfStep = step * 0.5f;

    // Only the top ring takes the slant shift, and only along X. Each normal points from the
    // origin towards its vertex.
    auto ringVertex = [&](f32 angle, f32 y, f32 shift, f32 u, f32 v)
    {
        const core::vector3df pos(radius * std::cos(angle) + shift, y, radius * std::sin(angle));
        buffer->Vertices.push_back(video::S3DVertex(pos, normalised(pos), color, core::vector2df(u, v)));
    };

    f32 u = 0.f;
    // Segment i adds vertices 4i to 4i + 3: a base and top pair at angle a, then a pair at the
    // half step. u advances by 1/n per segment, and the mid pair gets u plus half of that.
    for (u32 i = 0; i < n; ++i)
    {
        const f32 a = step * static_cast<f32>(i);
        ringVertex(a, 0.f, 0.f, u, 0.f);
        ringVertex(a, length, slant, u, 1.f);
        ringVertex(a + halfStep, 0.f, 0.f, u + half, 0.f);
        ringVertex(a + halfStep, length, slant, u + half, 1.f);
        u += rec;
    }

    auto tri = [buffer](u32 a, u32 b, u32 c) { addTriangle(buffer->Indices, a, b, c); };

    // Even vertices lie on the base ring, odd ones on the top ring.
    const u32 w = 4 * n - 2;
    for (u32 i = 0; i < w; i += 2)
    {
        // The quad runs between base vertices i and i + 2 and top vertices i + 1 and i + 3.
        tri(i + 2, i, i + 1);
        tri(i + 2, i + 1, i + 3);
    }
    // The closing quad joins the last column to column 0/1. There is no seam copy, so u jumps back
    // to 0 across this quad.
    tri(0, w, w + 1);
    tri(0, w + 1, 1);

    // The base centre is pushed right after the 4n ring vertices, so its index is 4n.
    const u32 baseCentre = 4 * n;
    buffer->Vertices.push_back(video::S3DVertex(0.f, 0.f, 0.f, 0.f, -1.f, 0.f, color, 1.f, 1.f));
    for (u32 i = 0; i < w; i += 2)
        tri(baseCentre, i, i + 2);
    tri(baseCentre, w, 0);

    if (closeTop)
    {
        const u32 topCentre = 4 * n + 1;
        // The top centre is shifted by the slant so that the top fan meets the shifted ring.
        buffer->Vertices.push_back(video::S3DVertex(slant, length, 0.f, 0.f, 1.f, 0.f, color, 0.f, 0.f));
        for (u32 i = 0; i < w; i += 2)
            tri(i + 1, topCentre, i + 3);
        tri(w + 1, topCentre, 1);
    }

    buffer->recalculateBoundingBox();
    return meshOf(buffer);
}

IMesh* CGeometryCreator::createConeMesh(f32 radius, f32 length, u32 segments, const video::SColor& colorTip,
                                        const video::SColor& colorBottom, f32 slant)
{
    return cone(radius, length, segments, colorTip, colorBottom, slant);
}

SMesh* CGeometryCreator::cone(f32 radius, f32 length, u32 segments, const video::SColor& colorTip,
                              const video::SColor& colorBottom, f32 slant)
{
    // The upper bound gives at most 2·32767 + 2 = 65536 vertices, so the highest index, 65535,
    // still fits in 16 bits.
    const u32 n = core::clamp(segments, 1u, MaxConeSegments);

    SMeshBuffer* buffer = new (MemHint(0)) SMeshBuffer;
    // There are two ring vertices per segment plus the tip and the base centre. The side fan and
    // the base fan each have 2n triangles, which gives 12n indices.
    buffer->Vertices.reallocate(2 * n + 2);
    buffer->Indices.reallocate(12 * n);

    const f32 step = TWO_PI / static_cast<f32>(n);
    const f32 halfStep = step * 0.5f;

    auto ringVertex = [&](f32 angle)
    {
        const core::vector3df pos(radius * std::cos(angle), 0.f, radius * std::sin(angle));
        // The ring vertices take colorTip and u,v of (0, 0). Only the base centre takes
        // colorBottom.
        buffer->Vertices.push_back(video::S3DVertex(pos, normalised(pos), colorTip, core::vector2df(0.f, 0.f)));
    };
    for (u32 i = 0; i < n; ++i)
    {
        const f32 a = static_cast<f32>(i) * step;
        ringVertex(a);
        ringVertex(a + halfStep);
    }

    auto tri = [buffer](u32 a, u32 b, u32 c) { addTriangle(buffer->Indices, a, b, c); };

    const u32 w = 2 * n - 1;
    const u32 tip = 2 * n;
    buffer->Vertices.push_back(video::S3DVertex(slant, length, 0.f, 0.f, 1.f, 0.f, colorTip, 0.f, 0.f));
    // The side is a fan from each ring pair to the tip, and the last triangle wraps from vertex w
    // back to vertex 0.
    for (u32 i = 0; i < w; ++i)
        tri(i, tip, i + 1);
    tri(w, tip, 0);

    const u32 baseCentre = 2 * n + 1;
    buffer->Vertices.push_back(video::S3DVertex(0.f, 0.f, 0.f, 0.f, -1.f, 0.f, colorBottom, 0.f, 0.f));
    // The base fan uses the same ring order as the side fan, with the base centre as the hub.
    for (u32 i = 0; i < w; ++i)
        tri(baseCentre, i, i + 1);
    tri(baseCentre, w, 0);

    buffer->recalculateBoundingBox();
    return meshOf(buffer);
}

IMesh* CGeometryCreator::createArrowMesh(u32 segmentsShaft, u32 segmentsHead, f32 height, f32 shaftHeight,
                                         f32 shaftRadius, f32 headRadius, video::SColor colorShaft,
                                         video::SColor colorHead)
{
    // The shaft is left open at its top, where the cone's base covers it. The cone's length is the
    // rest of the height, and its base centre takes the shaft colour.
    SMesh* arrow = cylinder(shaftRadius, shaftHeight, segmentsShaft, colorShaft, false, 0.f);
    SMesh* head = cone(headRadius, height - shaftHeight, segmentsHead, colorHead, colorShaft, 0.f);

    // Each cone buffer is lifted by shaftHeight. Its box is recomputed because meshOf computed
    // that box before the lift.
    for (u32 b = 0; b < head->getMeshBufferCount(); ++b)
    {
        IMeshBuffer* buffer = head->getMeshBuffer(b);
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
            buffer->getPosition(i).Y += shaftHeight;
        buffer->recalculateBoundingBox();
        // The arrow takes its own reference on each moved buffer, so dropping the cone mesh
        // afterwards leaves the buffers alive in the arrow.
        arrow->addMeshBuffer(buffer);
    }
    head->drop();

    arrow->recalculateBoundingBox();
    return arrow;
}
} // namespace scene
} // namespace irr
