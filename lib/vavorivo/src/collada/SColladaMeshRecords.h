// The geometry records of a binary scene image: a mesh's vertex streams, in one of two layouts, and
// its buffers, one per material group. Laid out as the file stores them; pointer words resolve
// through the image (res::File).
#pragma once

#include "SColladaRecords.h"

namespace irr
{
namespace collada
{

//! One stream of the separate-streams layout.
struct SVertexStream
{
    //! An E_VERTEX_COMPONENT_TYPE code.
    u32 Type;
    //! Number of scalar values (3 per vertex for positions).
    u32 Count;
    res::Ptr<u8> Data;
};

//! Scale x, y, z then offset x, y, z of a quantised stream.
struct SDequantisation
{
    f32 Scale[3];
    f32 Offset[3];
};

//! The interleaved layout: one block, every stream at its offset inside each vertex.
struct SInterleavedVertices
{
    u32 Stride;
    u32 Unused4;
    //! Per stream number.
    res::Ptr<u32> Offsets;
    u32 Unused12;
    res::Ptr<u32> Types;
    u32 Unused20;
    res::Ptr<res::Ptr<SDequantisation>> Dequantisation;
    res::Ptr<u8> Block;
};

struct SMeshBuffer
{
    //! 0 triangle list, 1 triangle strip, 2 line list, 3 line strip, 4 line loop.
    u32 Primitive;
    u32 Unused4[2];
    //! Stream numbers, -1 for none.
    s8 Position;
    s8 Normal;
    u8 Unused14[2];
    s8 TexCoord0;
    u8 Unused17[2];
    s8 TexCoord1;
    u8 Unused20[2];
    s8 Color;
    u8 Unused23;
    u32 IndexCount;
    //! 16-bit indices into the mesh's whole vertex array.
    res::Ptr<u16> Indices;
    s16 FirstVertex;
    //! Inclusive.
    s16 LastVertex;
    //! Minimum x, y, z then maximum x, y, z.
    f32 Box[6];
};

struct SMesh
{
    //! 0 separate streams (Vertices names SVertexStream records), else interleaved
    //! (Vertices names one SInterleavedVertices).
    u32 Layout;
    //! Interleaved layout only.
    u32 VertexCount;
    res::Ptr<u8> Vertices;
    res::vector<SMeshBuffer> Buffers;
    f32 Box[6];
};

static_assert(sizeof(SVertexStream) == 12 && sizeof(SDequantisation) == 24, "stream records");
static_assert(sizeof(SInterleavedVertices) == 32 && offsetof(SInterleavedVertices, Block) == 28, "interleaved record");
static_assert(sizeof(SMeshBuffer) == 60 && offsetof(SMeshBuffer, Position) == 12 &&
                  offsetof(SMeshBuffer, TexCoord0) == 16 && offsetof(SMeshBuffer, TexCoord1) == 19 &&
                  offsetof(SMeshBuffer, Color) == 22 && offsetof(SMeshBuffer, IndexCount) == 24 &&
                  offsetof(SMeshBuffer, FirstVertex) == 32 && offsetof(SMeshBuffer, Box) == 36,
              "mesh buffer record");
static_assert(sizeof(SMesh) == 44 && offsetof(SMesh, Buffers) == 12 && offsetof(SMesh, Box) == 20, "mesh record");

} // namespace collada
} // namespace irr
