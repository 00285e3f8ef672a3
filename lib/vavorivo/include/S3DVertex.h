// The three interleaved vertex kinds the driver draws, and the vertex type code that selects them.
#pragma once

#include "SColor.h"
#include "Vector2d.h"
#include "Vector3d.h"

namespace irr
{
namespace video
{

//! What a draw call's vertex pointer designates.
enum E_VERTEX_TYPE : s32
{
    //! Array of S3DVertex, stride 36.
    EVT_STANDARD = 0,
    //! Array of S3DVertex2TCoords, stride 44.
    EVT_2TCOORDS,
    //! Array of S3DVertexTangents, stride 60.
    EVT_TANGENTS,
    //! One S3DVertexComponentArrays record: a stream per component instead of interleaved vertices.
    EVT_COMPONENT_ARRAYS
};

//! Names of the interleaved vertex types 0-2, followed by a null entry.
inline const char* const sBuiltInVertexTypeNames[] = {"standard", "2tcoords", "tangents", nullptr};

//! Standard vertex: position, normal, colour and one texture coordinate pair (36 bytes).
struct S3DVertex
{
    S3DVertex() {}

    S3DVertex(f32 x, f32 y, f32 z, f32 nx, f32 ny, f32 nz, SColor c, f32 tu, f32 tv)
        : Pos(x, y, z), Normal(nx, ny, nz), Color(c), TCoords(tu, tv)
    {
    }

    S3DVertex(const core::vector3df& pos, const core::vector3df& normal, SColor color, const core::vector2df& tcoords)
        : Pos(pos), Normal(normal), Color(color), TCoords(tcoords)
    {
    }

    bool operator==(const S3DVertex& o) const
    {
        return Pos == o.Pos && Normal == o.Normal && Color == o.Color && TCoords == o.TCoords;
    }
    bool operator!=(const S3DVertex& o) const { return !(*this == o); }

    E_VERTEX_TYPE getType() const { return EVT_STANDARD; }

    core::vector3df Pos;
    core::vector3df Normal;
    SColor Color;
    core::vector2df TCoords;
};

//! Vertex with a second texture coordinate pair, for lightmaps and detail maps (44 bytes).
struct S3DVertex2TCoords : public S3DVertex
{
    S3DVertex2TCoords() {}

    S3DVertex2TCoords(f32 x, f32 y, f32 z, f32 nx, f32 ny, f32 nz, SColor c, f32 tu, f32 tv, f32 tu2, f32 tv2)
        : S3DVertex(x, y, z, nx, ny, nz, c, tu, tv), TCoords2(tu2, tv2)
    {
    }

    S3DVertex2TCoords(const core::vector3df& pos, const core::vector3df& normal, SColor color,
                      const core::vector2df& tcoords, const core::vector2df& tcoords2)
        : S3DVertex(pos, normal, color, tcoords), TCoords2(tcoords2)
    {
    }

    //! Takes the standard fields; the second pair starts at zero.
    explicit S3DVertex2TCoords(const S3DVertex& o) : S3DVertex(o) {}

    bool operator==(const S3DVertex2TCoords& o) const
    {
        return static_cast<const S3DVertex&>(*this) == o && TCoords2 == o.TCoords2;
    }
    bool operator!=(const S3DVertex2TCoords& o) const { return !(*this == o); }

    E_VERTEX_TYPE getType() const { return EVT_2TCOORDS; }

    core::vector2df TCoords2;
};

//! Vertex with tangent and binormal, for normal and parallax maps (60 bytes).
struct S3DVertexTangents : public S3DVertex
{
    S3DVertexTangents() {}

    S3DVertexTangents(const core::vector3df& pos, const core::vector3df& normal, SColor color,
                      const core::vector2df& tcoords, const core::vector3df& tangent = core::vector3df(),
                      const core::vector3df& binormal = core::vector3df())
        : S3DVertex(pos, normal, color, tcoords), Tangent(tangent), Binormal(binormal)
    {
    }

    //! Takes the standard fields; tangent and binormal start at zero.
    explicit S3DVertexTangents(const S3DVertex& o) : S3DVertex(o) {}

    bool operator==(const S3DVertexTangents& o) const
    {
        return static_cast<const S3DVertex&>(*this) == o && Tangent == o.Tangent && Binormal == o.Binormal;
    }
    bool operator!=(const S3DVertexTangents& o) const { return !(*this == o); }

    E_VERTEX_TYPE getType() const { return EVT_TANGENTS; }

    core::vector3df Tangent;
    core::vector3df Binormal;
};

static_assert(sizeof(S3DVertex) == 36, "standard vertex layout");
static_assert(sizeof(S3DVertex2TCoords) == 44, "two-coordinate vertex layout");
static_assert(sizeof(S3DVertexTangents) == 60, "tangent vertex layout");

//! Bytes per vertex of an interleaved vertex type; 0 for EVT_COMPONENT_ARRAYS and unknown values.
inline u32 getVertexPitchFromType(E_VERTEX_TYPE type)
{
    switch (type)
    {
    case EVT_STANDARD:
        return sizeof(S3DVertex);
    case EVT_2TCOORDS:
        return sizeof(S3DVertex2TCoords);
    case EVT_TANGENTS:
        return sizeof(S3DVertexTangents);
    default:
        return 0;
    }
}

} // namespace video
} // namespace irr
