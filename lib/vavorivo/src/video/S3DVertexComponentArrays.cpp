// Accessors, interleaved layouts and the software sphere-map generators of the component arrays.
#include "S3DVertexComponentArrays.h"

#include <cmath>
#include <cstddef>

namespace irr
{
namespace video
{

namespace
{

// Fills an accessor from a stream with the given scale and offset.
template <class A>
void fillAccessor(A& out, const S3DVertexComponentArrays::SComponent& c, const core::vector3df& scale,
                  const core::vector3df& offset)
{
    // Only type, stride and data come from the stream; the scale and offset passed in decide how
    // readers decode the values.
    out.Type = c.Type;
    out.Stride = c.Stride;
    out.Data = c.Data;
    out.Scale = scale;
    out.Offset = offset;
}

const core::vector3df kUnitScale(1.f, 1.f, 1.f);
const core::vector3df kNoOffset(0.f, 0.f, 0.f);

void* offsetPointer(const void* base, std::size_t offset)
{
    // The arithmetic goes through integers, so a null base yields the offset itself as a pointer;
    // getStrides relies on that.
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(base) + offset);
}

// Where the streams of the three vertex structs lie; a texture-coordinate set 1 offset of 0
// means the struct has no second set.
struct SVertexStructLayout
{
    // Byte size of one vertex struct, used as the stride of every stream.
    u32 Stride;
    // Byte offset of texture-coordinate set 1 within the struct.
    u32 TexCoord1;
};

void setStream(S3DVertexComponentArrays::SComponent& c, s32 type, const void* vertices, std::size_t offset, u32 stride)
{
    c.Type = type;
    c.Data = offsetPointer(vertices, offset);
    c.Stride = stride;
}

// Positions at 0, normals at 12, colours at 24 and the first texture coordinates at 28 in every
// vertex struct.
void assignVertexStruct(S3DVertexComponentArrays& a, const void* vertices, const SVertexStructLayout& layout)
{
    setStream(a.Position, EVCT_FLOAT, vertices, 0, layout.Stride);
    setStream(a.Normal, EVCT_FLOAT, vertices, 12, layout.Stride);
    setStream(a.TexCoord[0], EVCT_FLOAT, vertices, 28, layout.Stride);
    setStream(a.TexCoord[1], EVCT_FLOAT, vertices, layout.TexCoord1, layout.Stride);
    // A zero offset would point set 1 at the positions, so the stream is cut off instead.
    if (!layout.TexCoord1)
        a.TexCoord[1].Data = nullptr;
    setStream(a.Color0, EVCT_UBYTE, vertices, 24, layout.Stride);
    setStream(a.Color1, EVCT_UBYTE, vertices, 0, layout.Stride);
    // Color1 is given a type and stride but no data, so readers see no second colour in any vertex
    // struct.
    a.Color1.Data = nullptr;
}

// Element k of a strided array.
template <class T> const T& strided(const T* first, u32 stride, u32 k)
{
    // The index is widened to size_t before multiplying, so k times stride is computed in size_t
    // rather than u32.
    return *reinterpret_cast<const T*>(reinterpret_cast<const u8*>(first) + std::size_t(k) * stride);
}
template <class T> T& strided(T* first, u32 stride, u32 k)
{
    return *reinterpret_cast<T*>(reinterpret_cast<u8*>(first) + std::size_t(k) * stride);
}

// Sphere-map coordinates (0.5 + x, 0.5 + y) turned for the screen orientation; other orientation
// values write nothing.
void orientedCoords(f32 x, f32 y, E_ORTHO_ORIENTATION orientation, core::vector2df& out)
{
    // Example: x = 0.2, y = 0.1 gives (0.7, 0.6) at EOO_0 and (0.6, 0.3) at EOO_90.
    switch (orientation)
    {
    case EOO_0:
        out.set(0.5f + x, 0.5f + y);
        break;
    case EOO_90:
        out.set(0.5f + y, 0.5f - x);
        break;
    case EOO_180:
        out.set(0.5f + x, 0.5f - y);
        break;
    case EOO_270:
        out.set(0.5f + y, 0.5f + x);
        break;
    default:
        break;
    }
}

void normaliseIfNotZero(core::vector3df& v)
{
    const f32 length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    // A zero vector is left as it is rather than divided by zero.
    if (length != 0.f)
    {
        v.X /= length;
        v.Y /= length;
        v.Z /= length;
    }
}

} // namespace

s32 S3DVertexComponentArrays::getPositionAccessor(SAccessorEx<core::vector3d, f32>& out) const
{
    // Float positions are read as they are, with unit scale and no offset.
    if (!Position.Data || Position.Type != EVCT_FLOAT)
        return -1;
    fillAccessor(out, Position, kUnitScale, kNoOffset);
    return 0;
}

s32 S3DVertexComponentArrays::getPositionAccessor(SAccessorEx<core::vector3d, s16>& out) const
{
    if (!Position.Data || Position.Type != EVCT_SHORT)
        return -1;
    // Short positions carry the arrays' PositionScale and PositionOffset, so readers can turn them
    // back into coordinates.
    fillAccessor(out, Position, PositionScale, PositionOffset);
    return 0;
}

s32 S3DVertexComponentArrays::getTexCoordAccessor(u32 set, SAccessorEx<core::vector2d, f32>& out) const
{
    // The set is checked first, so an out-of-range set never indexes TexCoord.
    if (set >= VERTEX_COMPONENT_TEXCOORD_SETS || !TexCoord[set].Data || TexCoord[set].Type != EVCT_FLOAT)
        return -1;
    fillAccessor(out, TexCoord[set], kUnitScale, kNoOffset);
    return 0;
}

s32 S3DVertexComponentArrays::getColor0Accessor(SAccessor<SColor>& out) const
{
    // Colours are accepted as signed or unsigned bytes.
    if (!Color0.Data || (Color0.Type != EVCT_BYTE && Color0.Type != EVCT_UBYTE))
        return -1;
    fillAccessor(out, Color0, kUnitScale, kNoOffset);
    return 0;
}

void S3DVertexComponentArrays::assign(const void* vertices, E_VERTEX_TYPE vertexType)
{
    switch (vertexType)
    {
    case EVT_STANDARD:
        // A standard vertex has one pair of texture coordinates; set 1 reads the same pair.
        assignVertexStruct(*this, vertices, {sizeof(S3DVertex), 28});
        break;
    case EVT_2TCOORDS:
        // Set 1 follows set 0 directly: 28 + 8 = 36.
        assignVertexStruct(*this, vertices, {sizeof(S3DVertex2TCoords), 36});
        break;
    case EVT_TANGENTS:
        // A zero offset marks that tangent vertices have no second coordinate set.
        assignVertexStruct(*this, vertices, {sizeof(S3DVertexTangents), 0});
        break;
    case EVT_COMPONENT_ARRAYS:
        // Another component-array object is copied whole; assigning an object to itself is
        // skipped.
        if (vertices && vertices != this)
            *this = *static_cast<const S3DVertexComponentArrays*>(vertices);
        break;
    default:
        break;
    }
}

namespace detail
{

SInterleavedLayout getInterleavedLayout(u32 mask, bool keepPositionSlot)
{
    SInterleavedLayout layout;
    // The position takes the first 12 bytes. Example: position, normal, colour 0 and set 0 give
    // normal 12, colour 24, set 0 at 28 and a stride of 36.
    u32 offset = (keepPositionSlot || (mask & EVA_POSITION)) ? 12 : 0;
    if (mask & EVA_NORMAL)
    {
        layout.Normal = offset;
        offset += 12;
    }
    if (mask & EVA_COLOR0)
    {
        layout.Color0 = offset;
        offset += 4;
    }
    for (u32 set = 0; set < VERTEX_COMPONENT_TEXCOORD_SETS; ++set)
    {
        if (mask & (EVA_TEXCOORD0 << set))
        {
            layout.TexCoord[set] = offset;
            offset += 8;
        }
    }
    layout.Stride = offset;
    return layout;
}

u32 getStrides(u32 mask, S3DVertexComponentArrays& arrays)
{
    // The two plain layouts write their strides directly and need no offsets.
    if (mask == EVA_POSITION)
    {
        arrays.Position.Stride = 12;
        return 12;
    }
    if (mask == (EVA_POSITION | EVA_NORMAL))
    {
        arrays.Position.Stride = 24;
        arrays.Normal.Stride = 24;
        return 24;
    }
    const SInterleavedLayout layout = getInterleavedLayout(mask, false);
    // For other masks each component's byte offset is parked in its Data field, as a pointer
    // offset from null. No stride is written here; assignPointers sets both data and stride.
    if (mask & EVA_NORMAL)
        arrays.Normal.Data = offsetPointer(nullptr, layout.Normal);
    if (mask & EVA_COLOR0)
        arrays.Color0.Data = offsetPointer(nullptr, layout.Color0);
    for (u32 set = 0; set < VERTEX_COMPONENT_TEXCOORD_SETS; ++set)
        if (mask & (EVA_TEXCOORD0 << set))
            arrays.TexCoord[set].Data = offsetPointer(nullptr, layout.TexCoord[set]);
    return layout.Stride;
}

// Must follow getStrides with the same mask: the general path reads the offsets getStrides left in
// Data.
void assignPointers(void* base, u32 stride, u32 mask, S3DVertexComponentArrays& arrays)
{
    if (mask == EVA_POSITION)
    {
        // The stride for the two plain layouts was already written by getStrides.
        arrays.Position.Data = base;
        return;
    }
    if (mask == (EVA_POSITION | EVA_NORMAL))
    {
        arrays.Position.Data = base;
        arrays.Normal.Data = offsetPointer(base, 12);
        return;
    }
    // getStrides left each component's offset in its Data field.
    const auto place = [&](S3DVertexComponentArrays::SComponent& c)
    {
        // The parked offset is turned back into an integer and added to the real base.
        c.Data = offsetPointer(base, reinterpret_cast<std::uintptr_t>(c.Data));
        c.Stride = stride;
    };
    if (mask & EVA_POSITION)
    {
        arrays.Position.Data = base;
        arrays.Position.Stride = stride;
    }
    if (mask & EVA_NORMAL)
        place(arrays.Normal);
    if (mask & EVA_COLOR0)
        place(arrays.Color0);
    for (u32 set = 0; set < VERTEX_COMPONENT_TEXCOORD_SETS; ++set)
        if (mask & (EVA_TEXCOORD0 << set))
            place(arrays.TexCoord[set]);
}

} // namespace detail

void computeSphereMapTexCoords(const core::matrix4& matrix, const core::matrix4* normalMatrix, u32 start, u32 end,
                               const core::vector3df* positions, u32 positionStride, const core::vector3df* normals,
                               u32 normalStride, core::vector2df* output, u32 outputStride,
                               E_ORTHO_ORIENTATION orientation)
{
    // Element k of each array serves vertex start + k, so every pointer must already point at
    // vertex start. An end at or below start writes nothing.
    for (u32 k = 0; start + k < end; ++k)
    {
        core::vector3df e;
        // The eye vector is the transformed position, normalised.
        matrix.transformVect(e, strided(positions, positionStride, k));
        normaliseIfNotZero(e);

        core::vector3df n;
        if (normalMatrix)
        {
            // With a separate normal matrix the normal is normalised; with the main matrix it is
            // only rotated, keeping its length.
            normalMatrix->rotateVect(n, strided(normals, normalStride, k));
            normaliseIfNotZero(n);
        }
        else
        {
            matrix.rotateVect(n, strided(normals, normalStride, k));
        }

        // Reflection r = e − 2(e·n)n.
        const f32 twiceDot = 2.f * (e.X * n.X + e.Y * n.Y + e.Z * n.Z);
        const core::vector3df r(e.X - twiceDot * n.X, e.Y - twiceDot * n.Y, e.Z - twiceDot * n.Z);
        // A reflection straight away from the viewer, (0, 0, -1), has no place on the sphere map:
        // it takes the centre instead of dividing by zero.
        const f32 lengthSq = r.X * r.X + r.Y * r.Y + (r.Z + 1.f) * (r.Z + 1.f);
        // Example: r = (0, 0, 1) gives lengthSq = 4 and m = 0.25, so the coordinates land at the
        // centre (0.5, 0.5).
        const f32 m = lengthSq > 0.f ? 0.5f / std::sqrt(lengthSq) : 0.f;
        orientedCoords(r.X * m, r.Y * m, orientation, strided(output, outputStride, k));
    }
}

void computeSimpleSphereMapTexCoords(const core::matrix4& matrix, u32 start, u32 end, const core::vector3df* normals,
                                     u32 normalStride, core::vector2df* output, u32 outputStride, bool normalise,
                                     E_ORTHO_ORIENTATION orientation)
{
    const f32* m = matrix.pointer();
    for (u32 k = 0; start + k < end; ++k)
    {
        const core::vector3df& in = strided(normals, normalStride, k);
        core::vector3df n;
        if (normalise)
        {
            matrix.rotateVect(n, in);
            normaliseIfNotZero(n);
        }
        else
        {
            // The same sums as rotateVect for X and Y only; Z is not needed, and the normal is
            // left unnormalised.
            n.X = m[0] * in.X + m[4] * in.Y + m[8] * in.Z;
            n.Y = m[1] * in.X + m[5] * in.Y + m[9] * in.Z;
        }
        // Halving maps a unit normal's X and Y from [-1, 1] onto [0, 1] around the centre.
        orientedCoords(0.5f * n.X, 0.5f * n.Y, orientation, strided(output, outputStride, k));
    }
}

} // namespace video
} // namespace irr
