// Curved patches: a grid of control points cut into 3 × 3 quadratic pieces, each turned into a
// regular triangle grid in double precision, then rounded to whole units like the other faces.
#include "MemHint.h"
#include "loaders/CQ3LevelMesh.h"

#include <cmath>
#include <vector>

namespace irr
{
namespace scene
{
namespace
{
typedef CQ3LevelMesh::S3DVertex2TCoords_64 PatchVertex;

//! a(1 - t)² + b·2t(1 - t) + c·t², the colour in single precision with t clamped to 0..1.
PatchVertex quadratic(const PatchVertex& a, const PatchVertex& b, const PatchVertex& c, f64 t)
{
    const f64 u = 1.0 - t;
    const f64 wa = u * u, wb = 2.0 * t * u, wc = t * t;
    PatchVertex out;
    out.Pos = a.Pos * wa + b.Pos * wb + c.Pos * wc;
    out.Normal = a.Normal * wa + b.Normal * wb + c.Normal * wc;
    out.TCoords = a.TCoords * wa + b.TCoords * wb + c.TCoords * wc;
    out.TCoords2 = a.TCoords2 * wa + b.TCoords2 * wb + c.TCoords2 * wc;

    f32 tf = static_cast<f32>(t);
    tf = tf < 0.f ? 0.f : (tf > 1.f ? 1.f : tf);
    const f32 uf = 1.f - tf;
    const f32 ca = uf * uf, cb = 2.f * tf * uf, cc = tf * tf;
    out.Color = video::SColorf(a.Color.r * ca + b.Color.r * cb + c.Color.r * cc,
                               a.Color.g * ca + b.Color.g * cb + c.Color.g * cc,
                               a.Color.b * ca + b.Color.b * cb + c.Color.b * cc,
                               a.Color.a * ca + b.Color.a * cb + c.Color.a * cc);
    return out;
}

// Negative channels and NaN give 0 and values above 1 give 255. Others are truncated, so 0.5 gives
// 127.
u32 toByte(f32 channel)
{
    const f32 scaled = channel * 255.f;
    if (!(scaled > 0.f))
        return 0;
    return static_cast<u32>(scaled > 255.f ? 255.f : scaled);
}
} // namespace

// Rounds each coordinate in single precision like roundToUnit, so patch vertices meet the other
// faces' vertices on whole units.
void CQ3LevelMesh::S3DVertex2TCoords_64::copyto(video::S3DVertex2TCoords& out) const
{
    out.Pos.set(std::floor(static_cast<f32>(Pos.X) + 0.5f), std::floor(static_cast<f32>(Pos.Y) + 0.5f),
                std::floor(static_cast<f32>(Pos.Z) + 0.5f));
    out.Normal.set(static_cast<f32>(Normal.X), static_cast<f32>(Normal.Y), static_cast<f32>(Normal.Z));
    if (out.Normal.getLengthSQ() != 0.f)
        out.Normal.normalize();
    out.Color = video::SColor(toByte(Color.a), toByte(Color.r), toByte(Color.g), toByte(Color.b));
    out.TCoords.set(static_cast<f32>(TCoords.X), static_cast<f32>(TCoords.Y));
    out.TCoords2.set(static_cast<f32>(TCoords2.X), static_cast<f32>(TCoords2.Y));
}

// First interpolates down each of the three control columns (c, c + 3, c + 6), then across them. A
// level of L appends (L + 1)² vertices in rows of L + 1, and two triangles for each of the L²
// cells. For example, level 8 gives 81 vertices and 384 indices.
void CQ3LevelMesh::SBezier::tesselate(s32 level)
{
    if (level <= 0 || !Patch)
        return;
    const u32 size = static_cast<u32>(level) + 1;
    for (core::array<S3DVertex2TCoords_64>& c : column)
        c.set_used(size);
    // The step is computed in single precision and then widened. At level 8 it is exactly 0.125.
    const f64 step = static_cast<f64>(1.f / static_cast<f32>(level));

    for (u32 j = 0; j < size; ++j)
    {
        const f64 t = step * j;
        for (u32 c = 0; c < 3; ++c)
            column[c][j] = quadratic(control[c], control[c + 3], control[c + 6], t);
    }

    const u32 base = Patch->Vertices.size();
    for (u32 j = 0; j < size; ++j)
        for (u32 k = 0; k < size; ++k)
        {
            video::S3DVertex2TCoords vertex;
            quadratic(column[0][j], column[1][j], column[2][j], step * k).copyto(vertex);
            Patch->Vertices.push_back(vertex);
        }

    const u32 steps = static_cast<u32>(level);
    // Indices are 16-bit, which holds because a face's pieces together stay within
    // MAX_BUFFER_VERTICES.
    Patch->Indices.reallocate(Patch->Indices.size() + 6 * steps * steps);
    for (u32 j = 0; j < steps; ++j)
        for (u32 k = 0; k < steps; ++k)
        {
            const u32 a = base + j + k * size;
            const u32 b = a + size;
            const u16 triangles[6] = {static_cast<u16>(a),     static_cast<u16>(b), static_cast<u16>(b + 1),
                                      static_cast<u16>(a),     static_cast<u16>(b + 1), static_cast<u16>(a + 1)};
            for (u16 index : triangles)
                Patch->Indices.push_back(index);
        }
}

// Swaps the file's Y and Z as appendFace does, but leaves the position unrounded. The colour gets
// the same 4× brightening capped at 255, scaled to 0..1 in R, G, B, A order.
void CQ3LevelMesh::copy(S3DVertex2TCoords_64* dest, const tBSPVertex* source, s32 vertexColor) const
{
    dest->Pos.set(source->vPosition[0], source->vPosition[2], source->vPosition[1]);
    core::vector3df normal(source->vNormal[0], source->vNormal[2], source->vNormal[1]);
    if (normal.getLengthSQ() != 0.f)
        normal.normalize();
    dest->Normal.set(normal.X, normal.Y, normal.Z);
    dest->TCoords.set(source->vTextureCoord[0], source->vTextureCoord[1]);
    dest->TCoords2.set(source->vLightmapCoord[0], source->vLightmapCoord[1]);
    if (vertexColor)
    {
        f32 channel[4];
        for (u32 i = 0; i < 4; ++i)
        {
            const u32 value = 4u * source->color[i];
            channel[i] = static_cast<f32>(value > 255u ? 255u : value) / 255.f;
        }
        dest->Color = video::SColorf(channel[0], channel[1], channel[2], channel[3]);
    }
    else
        dest->Color = video::SColorf(1.f, 1.f, 1.f, 1.f);
}

// Cuts the face's width × height control grid into pieces that share their edge rows and columns.
// Piece (j, k) uses rows 2j..2j + 2 and columns 2k..2k + 2. For example, a 5 × 3 grid makes two
// pieces, on columns 0..2 and 2..4, while an even width leaves its last column unused.
void CQ3LevelMesh::createCurvedSurface2(CMeshBuffer<video::S3DVertex2TCoords>* meshBuffer, s32 faceIndex,
                                        s32 level, s32 vertexColor)
{
    const tBSPFace& face = Faces[static_cast<u32>(faceIndex)];
    const s32 width = face.size[0];
    const s32 height = face.size[1];
    // The face's range was checked against the vertices before: a grid of width 0 or height 0
    // appends nothing.
    if (width <= 0 || height <= 0)
        return;

    std::vector<S3DVertex2TCoords_64> grid(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < grid.size(); ++i)
        copy(&grid[i], &Vertices[static_cast<size_t>(face.vertexIndex) + i], vertexColor);

    // The pieces gather in a temporary buffer with indices counted from 0. They are copied over
    // below and rebased onto meshBuffer's end.
    Bezier.Patch = new (MemHint(0)) CMeshBuffer<video::S3DVertex2TCoords>();
    const s32 rows = (height - 1) >> 1;
    const s32 columns = (width - 1) >> 1;
    for (s32 j = 0; j < rows; ++j)
        for (s32 k = 0; k < columns; ++k)
        {
            for (s32 r = 0; r < 3; ++r)
                for (s32 c = 0; c < 3; ++c)
                    Bezier.control[3 * r + c] = grid[static_cast<size_t>((2 * j + r) * width + 2 * k + c)];
            Bezier.tesselate(level);
        }

    const u32 base = meshBuffer->Vertices.size();
    for (u32 i = 0; i < Bezier.Patch->Vertices.size(); ++i)
        meshBuffer->Vertices.push_back(Bezier.Patch->Vertices[i]);
    // Adding base keeps each index pointing at its own vertex in meshBuffer. This fits 16 bits
    // because constructMesh started a new buffer when the patch would not fit.
    for (u32 i = 0; i < Bezier.Patch->Indices.size(); ++i)
        meshBuffer->Indices.push_back(static_cast<u16>(Bezier.Patch->Indices[i] + base));
    Bezier.Patch->drop();
    Bezier.Patch = nullptr;
}
} // namespace scene
} // namespace irr
