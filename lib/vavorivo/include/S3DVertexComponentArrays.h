// Vertices described as separate streams, one per component, each with its own element type, data
// pointer and stride. Draws of vertex type EVT_COMPONENT_ARRAYS pass one of these records; the
// batch buffer and the process buffers describe their interleaved storage with it. The record owns
// nothing: its streams point into memory that belongs to whoever filled it.
#pragma once

#include "EOrthoOrientation.h"
#include "Matrix4.h"
#include "S3DVertex.h"
#include "SColor.h"
#include "Vector2d.h"
#include "Vector3d.h"

#include <cstdint>

namespace irr
{
namespace video
{

//! Vertex component bits, shared by the material renderers, the driver and the batch buffer.
//! Texture-coordinate set i is EVA_TEXCOORD0 shifted left by i.
enum E_VERTEX_ATTRIBUTE : u32
{
    EVA_POSITION = 1,
    EVA_NORMAL = 2,
    EVA_COLOR0 = 4,
    EVA_TEXCOORD0 = 16,
    EVA_TEXCOORD1 = 32,
    EVA_TEXCOORD2 = 64,
    EVA_TEXCOORD3 = 128
};

//! Element type of one stream.
enum E_VERTEX_COMPONENT_TYPE : s32
{
    //! Signed 8-bit integers.
    EVCT_BYTE = 0,
    //! Unsigned 8-bit integers (colours: four bytes per vertex).
    EVCT_UBYTE = 1,
    //! Signed 16-bit integers (quantised positions, normals, texture coordinates).
    EVCT_SHORT = 2,
    //! Unsigned 16-bit integers.
    EVCT_USHORT = 3,
    //! 32-bit floats.
    EVCT_FLOAT = 6
};

//! Number of texture-coordinate sets a record holds.
const u32 VERTEX_COMPONENT_TEXCOORD_SETS = 2;

struct S3DVertexComponentArrays
{
    //! One stream: the element of vertex k lies at Data + k * Stride.
    struct SComponent
    {
        SComponent(s32 type, u32 stride) : Type(type), Data(nullptr), Stride(stride) {}

        //! An E_VERTEX_COMPONENT_TYPE code.
        s32 Type;
        //! The element of vertex 0, or null when the stream is absent.
        void* Data;
        u32 Stride;
    };

    //! A texture-coordinate stream; quantised coordinates read Offset + Scale * stored (x and y).
    struct STexCoordComponent : SComponent
    {
        STexCoordComponent() : SComponent(EVCT_FLOAT, 8), Scale(0.f, 0.f, 0.f), Offset(0.f, 0.f, 0.f) {}

        core::vector3df Scale;
        core::vector3df Offset;
    };

    //! Typed view of one stream: element k at Data + k * Stride, its value Offset + Scale * stored.
    template <class T> struct SAccessor
    {
        s32 Type = EVCT_FLOAT;
        u32 Stride = 0;
        void* Data = nullptr;
        core::vector3df Scale{1.f, 1.f, 1.f};
        core::vector3df Offset{0.f, 0.f, 0.f};

        T& operator[](u32 k) const { return *reinterpret_cast<T*>(static_cast<u8*>(Data) + std::size_t(k) * Stride); }
    };

    //! Like SAccessor, over a vector template and the scalar type it is stored in.
    template <template <class> class V, class S> struct SAccessorEx
    {
        s32 Type = EVCT_FLOAT;
        u32 Stride = 0;
        void* Data = nullptr;
        core::vector3df Scale{1.f, 1.f, 1.f};
        core::vector3df Offset{0.f, 0.f, 0.f};

        //! The stored element of vertex k, for reading and writing in place.
        V<S>& operator[](u32 k) const
        {
            return *reinterpret_cast<V<S>*>(static_cast<u8*>(Data) + std::size_t(k) * Stride);
        }

        //! The value of vertex k: Offset + Scale * stored, per axis.
        V<f32> getValue(u32 k) const { return dequantise((*this)[k]); }

    private:
        core::vector3df dequantise(const core::vector3d<S>& v) const
        {
            return core::vector3df(Offset.X + Scale.X * f32(v.X), Offset.Y + Scale.Y * f32(v.Y),
                                   Offset.Z + Scale.Z * f32(v.Z));
        }
        core::vector2df dequantise(const core::vector2d<S>& v) const
        {
            return core::vector2df(Offset.X + Scale.X * f32(v.X), Offset.Y + Scale.Y * f32(v.Y));
        }
    };

    S3DVertexComponentArrays()
        : Position(EVCT_FLOAT, 12), Normal(EVCT_FLOAT, 12), Color0(EVCT_UBYTE, 4), Color1(EVCT_UBYTE, 4),
          PositionScale(0.f, 0.f, 0.f), PositionOffset(0.f, 0.f, 0.f)
    {
    }

    // Accessor getters: 0 on success; -1 when the stream is absent or of another type, leaving
    // the accessor unchanged.

    //! Float positions, scale 1 and offset 0.
    s32 getPositionAccessor(SAccessorEx<core::vector3d, f32>& out) const;
    //! 16-bit positions with the record's position scale and offset.
    s32 getPositionAccessor(SAccessorEx<core::vector3d, s16>& out) const;
    //! Float coordinates of set 0 or 1.
    s32 getTexCoordAccessor(u32 set, SAccessorEx<core::vector2d, f32>& out) const;
    //! The first colour stream, of 8-bit elements.
    s32 getColor0Accessor(SAccessor<SColor>& out) const;

    //! Describes interleaved vertices of one of the three vertex structs (texture-coordinate set 1
    //! of a standard vertex reads the same pair as set 0), or copies the record vertices designates
    //! for EVT_COMPONENT_ARRAYS. Scales and offsets are kept; any other type changes nothing.
    void assign(const void* vertices, E_VERTEX_TYPE vertexType);

    SComponent Position;
    SComponent Normal;
    STexCoordComponent TexCoord[VERTEX_COMPONENT_TEXCOORD_SETS];
    SComponent Color0;
    SComponent Color1;
    //! Quantised positions read PositionOffset + PositionScale * stored, per axis.
    core::vector3df PositionScale;
    core::vector3df PositionOffset;
};

namespace detail
{

//! Byte offsets of the components of an interleaved vertex and its size.
struct SInterleavedLayout
{
    u32 Normal = 0;
    u32 Color0 = 0;
    u32 TexCoord[VERTEX_COMPONENT_TEXCOORD_SETS] = {0, 0};
    u32 Stride = 0;
};

//! The interleaved layout of an E_VERTEX_ATTRIBUTE mask, in the order position (12 bytes), normal
//! (12), colour (4), texture-coordinate sets 0 and 1 (8 each). The position slot is laid out when
//! the mask has EVA_POSITION or keepPositionSlot is set. Sets 2 and up are not laid out.
SInterleavedLayout getInterleavedLayout(u32 mask, bool keepPositionSlot);

//! The interleaved vertex size of a mask. For masks other than position alone and position with
//! normal, it stores each present component's offset in its Data field for assignPointers.
u32 getStrides(u32 mask, S3DVertexComponentArrays& arrays);

//! Points the mask's components into interleaved records at base + vertex * stride, after
//! getStrides with the same mask. Component types are left to the caller.
void assignPointers(void* base, u32 stride, u32 mask, S3DVertexComponentArrays& arrays);

} // namespace detail

//! Sphere-map texture coordinates from eye-space positions and normals, for the vertices start to
//! end - 1. The pointers designate the first vertex to process; vertex k reads at pointer +
//! k * stride and writes output + k * outputStride. Without a normal matrix the normals go through
//! the matrix's upper 3x3 part and are not renormalised. Orientations other than the four write
//! nothing.
void computeSphereMapTexCoords(const core::matrix4& matrix, const core::matrix4* normalMatrix, u32 start, u32 end,
                               const core::vector3df* positions, u32 positionStride, const core::vector3df* normals,
                               u32 normalStride, core::vector2df* output, u32 outputStride,
                               E_ORTHO_ORIENTATION orientation);

//! Texture coordinates from the transformed normals alone: (0.5 + 0.5 n.x, 0.5 + 0.5 n.y), rotated
//! by the orientation. normalise renormalises the whole normal; without it only x and y are used.
void computeSimpleSphereMapTexCoords(const core::matrix4& matrix, u32 start, u32 end, const core::vector3df* normals,
                                     u32 normalStride, core::vector2df* output, u32 outputStride, bool normalise,
                                     E_ORTHO_ORIENTATION orientation);

} // namespace video
} // namespace irr
