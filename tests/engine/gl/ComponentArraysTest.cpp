// Vertex component arrays: describing vertex structs, typed accessors, interleaved layouts and the
// software sphere-map generators.
#include "S3DVertexComponentArrays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using namespace irr;
using video::S3DVertexComponentArrays;

// Byte distance of a stream from a base address, -1 for an absent stream. Computed on addresses:
// a base may lie before the block it describes.
std::ptrdiff_t offsetOf(const void* data, const void* base)
{
    // Both addresses are subtracted as unsigned integers and the wrapped difference is turned back
    // into a signed distance. This avoids pointer arithmetic between unrelated addresses. A stream
    // 12 bytes past the base yields 12, and a null stream yields -1 whatever the base is.
    return data ? static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(data) -
                                              reinterpret_cast<std::uintptr_t>(base))
                : -1;
}

// assign on a built-in vertex type points every stream into the vertex struct, gives all streams
// the struct size as stride and forces the stream types. Scales set beforehand must survive it.
TEST(ComponentArrays, AssignDescribesTheVertexStructs)
{
    struct Case
    {
        video::E_VERTEX_TYPE type;
        u32 stride;
        std::ptrdiff_t texCoord1; // -1: no second set
    };
    // With position 12 bytes, normal 12, colour 4 and coordinates 8, a standard vertex is 12 + 12
    // + 4 + 8 = 36 bytes. The second pair of the two-coordinate vertex starts at 36, which makes
    // 44.
    const Case cases[] = {
        // A standard vertex's only pair serves as set 1 too.
        {video::EVT_STANDARD, 36, 28},
        {video::EVT_2TCOORDS, 44, 36},
        {video::EVT_TANGENTS, 60, -1},
    };
    // Holds two vertices of the widest type, 60 bytes each. Only the addresses inside it are
    // compared.
    alignas(8) u8 vertices[120] = {};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        S3DVertexComponentArrays a;
        // These fields are set before assign so the checks below can show which ones it
        // overwrites: Position.Type becomes float, while both scales keep their values.
        a.TexCoord[0].Scale.set(2.f, 3.f, 0.f);
        a.PositionScale.set(4.f, 4.f, 4.f);
        a.Position.Type = video::EVCT_SHORT;
        a.assign(vertices, c.type);

        EXPECT_EQ(offsetOf(a.Position.Data, vertices), 0);
        EXPECT_EQ(offsetOf(a.Normal.Data, vertices), 12);
        EXPECT_EQ(offsetOf(a.Color0.Data, vertices), 24);
        EXPECT_EQ(offsetOf(a.TexCoord[0].Data, vertices), 28);
        EXPECT_EQ(offsetOf(a.TexCoord[1].Data, vertices), c.texCoord1);
        EXPECT_EQ(a.Color1.Data, nullptr);
        EXPECT_EQ(a.Position.Type, video::EVCT_FLOAT);
        EXPECT_EQ(a.Color0.Type, video::EVCT_UBYTE);
        // Color1 is left out because it stays null. Every listed stream shares the one vertex
        // stride.
        const S3DVertexComponentArrays::SComponent* streams[] = {&a.Position, &a.Normal, &a.TexCoord[0], &a.TexCoord[1],
                                                                 &a.Color0};
        for (const S3DVertexComponentArrays::SComponent* stream : streams)
            EXPECT_EQ(stream->Stride, c.stride);
        EXPECT_EQ(a.TexCoord[0].Scale, core::vector3df(2.f, 3.f, 0.f));
        EXPECT_EQ(a.PositionScale, core::vector3df(4.f, 4.f, 4.f));
    }
}

// With EVT_COMPONENT_ARRAYS the pointer names another whole record, whose streams and scales are
// copied. A type value that is not handled leaves the record as it was.
TEST(ComponentArrays, AssignCopiesAnotherRecordAndIgnoresUnknownTypes)
{
    u8 data[16] = {};
    S3DVertexComponentArrays source;
    source.Position.Type = video::EVCT_SHORT;
    source.Position.Data = data;
    source.Position.Stride = 6;
    source.PositionScale.set(0.5f, 0.5f, 0.5f);

    S3DVertexComponentArrays copy;
    copy.assign(&source, video::EVT_COMPONENT_ARRAYS);
    EXPECT_EQ(copy.Position.Data, data);
    EXPECT_EQ(copy.Position.Stride, 6u);
    EXPECT_EQ(copy.PositionScale, source.PositionScale);

    // Position.Data still points at data after this call. So a null pointer with type 7 changes
    // nothing the test reads.
    copy.assign(nullptr, static_cast<video::E_VERTEX_TYPE>(7));
    EXPECT_EQ(copy.Position.Data, data);
}

// An accessor is filled and 0 returned only when the stream has data and its element type matches
// the accessor's. Otherwise -1 is returned and the accessor is left alone.
TEST(ComponentArrays, AccessorsCheckPresenceAndType)
{
    // Six shorts are two positions of three components each, 6 bytes apart, matching the stride
    // set below.
    alignas(8) s16 shorts[] = {100, -100, 0, 2, 4, 6};
    S3DVertexComponentArrays a;
    a.Position.Type = video::EVCT_SHORT;
    a.Position.Data = shorts;
    a.Position.Stride = 6;
    a.PositionScale.set(0.5f, 0.5f, 0.5f);
    a.PositionOffset.set(1.f, 1.f, 1.f);

    S3DVertexComponentArrays::SAccessorEx<core::vector3d, f32> floats;
    floats.Stride = 99;
    // The request for a float accessor on short data is refused. Stride keeping its marker 99
    // shows the accessor was not written.
    EXPECT_EQ(a.getPositionAccessor(floats), -1);
    EXPECT_EQ(floats.Stride, 99u);

    S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> quantised;
    ASSERT_EQ(a.getPositionAccessor(quantised), 0);
    EXPECT_EQ(quantised.Stride, 6u);
    EXPECT_EQ(quantised.Scale, a.PositionScale);
    EXPECT_EQ(quantised.Offset, a.PositionOffset);
    // A value is element * scale + offset: 100 * 0.5 + 1 = 51, -100 * 0.5 + 1 = -49 and 0 * 0.5 +
    // 1 = 1. Vertex 1 starts 6 bytes on, at {2, 4, 6}, which gives {2, 3, 4}.
    EXPECT_EQ(quantised.getValue(0), core::vector3df(51.f, -49.f, 1.f));
    EXPECT_EQ(quantised.getValue(1), core::vector3df(2.f, 3.f, 4.f));

    a.Position.Type = video::EVCT_FLOAT;
    a.Position.Data = nullptr;
    // The type now matches the float accessor, but the data is null, so the request is still
    // refused.
    EXPECT_EQ(a.getPositionAccessor(floats), -1);

    // Colours of 8-bit elements only; texture coordinates of the two sets only.
    u8 colors[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    a.Color0.Data = colors;
    // A short element type is refused for colours, and a byte element type below is accepted.
    a.Color0.Type = video::EVCT_SHORT;
    S3DVertexComponentArrays::SAccessor<video::SColor> color;
    EXPECT_EQ(a.getColor0Accessor(color), -1);
    a.Color0.Type = video::EVCT_BYTE;
    ASSERT_EQ(a.getColor0Accessor(color), 0);
    // Colour 1 is bytes 4 to 7 = {5, 6, 7, 8}. Red is read from the first byte and alpha from the
    // last.
    EXPECT_EQ(color[1].getRed(), 5u);
    EXPECT_EQ(color[1].getAlpha(), 8u);

    // TexCoord[1].Type is never set on this record, yet the float accessor is granted. Index 0
    // fails because its data is null, and index 2 fails because only two sets exist.
    alignas(8) f32 uv[] = {0.25f, 0.75f};
    a.TexCoord[1].Data = uv;
    S3DVertexComponentArrays::SAccessorEx<core::vector2d, f32> coords;
    EXPECT_EQ(a.getTexCoordAccessor(0, coords), -1);
    EXPECT_EQ(a.getTexCoordAccessor(2, coords), -1);
    ASSERT_EQ(a.getTexCoordAccessor(1, coords), 0);
    // The accessor writes through to uv itself, not to a copy.
    coords[0].X = 0.5f;
    EXPECT_EQ(uv[0], 0.5f);
    a.TexCoord[1].Type = video::EVCT_SHORT;
    EXPECT_EQ(a.getTexCoordAccessor(1, coords), -1);
}

// getStrides adds up the sizes of the masked components and returns the vertex size.
// assignPointers then lays them out in the order position, normal, colour, first and second
// coordinate set, all sharing that stride.
TEST(ComponentArrays, InterleavedLayoutOfAMask)
{
    using namespace video;
    struct Case
    {
        u32 mask;
        u32 stride;
        std::ptrdiff_t normal, color, tc0, tc1; // -1: not in the mask
    };
    // For position, colour and both coordinate sets: 12 + 4 + 8 + 8 = 32, with colour at 12 and
    // the sets at 16 and 24. In the last row EVA_TEXCOORD2 adds no bytes: normal 12 plus the first
    // set 8 make 20.
    const Case cases[] = {
        {EVA_POSITION, 12, -1, -1, -1, -1},
        {EVA_POSITION | EVA_NORMAL, 24, 12, -1, -1, -1},
        {EVA_POSITION | EVA_COLOR0 | EVA_TEXCOORD0 | EVA_TEXCOORD1, 32, -1, 12, 16, 24},
        {EVA_POSITION | EVA_NORMAL | EVA_COLOR0 | EVA_TEXCOORD0, 36, 12, 24, 28, -1},
        {EVA_POSITION | EVA_NORMAL | EVA_COLOR0 | EVA_TEXCOORD0 | EVA_TEXCOORD1, 44, 12, 24, 28, 36},
        // Without positions the other components start at 0.
        {EVA_COLOR0 | EVA_TEXCOORD1, 12, -1, 0, -1, 4},
        {EVA_NORMAL | EVA_TEXCOORD0 | EVA_TEXCOORD2, 20, 0, -1, 12, -1},
    };
    // Room for eight vertices of the widest layout, 44 bytes each.
    alignas(8) u8 block[8 * 44] = {};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        S3DVertexComponentArrays a;
        const u32 stride = detail::getStrides(c.mask, a);
        EXPECT_EQ(stride, c.stride);

        // The base designates vertex 0 of a block that starts at vertex 2.
        const u32 first = 2;
        // The base address is formed on integers because it lies before the array. For stride 36
        // it is 72 bytes before block.
        void* base = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(block) - first * stride);
        detail::assignPointers(base, stride, c.mask, a);
        EXPECT_EQ(offsetOf(a.Position.Data, base), (c.mask & EVA_POSITION) ? 0 : -1);
        EXPECT_EQ(offsetOf(a.Normal.Data, base), c.normal);
        EXPECT_EQ(offsetOf(a.Color0.Data, base), c.color);
        EXPECT_EQ(offsetOf(a.TexCoord[0].Data, base), c.tc0);
        EXPECT_EQ(offsetOf(a.TexCoord[1].Data, base), c.tc1);
        const S3DVertexComponentArrays::SComponent* streams[] = {&a.Position, &a.Normal, &a.Color0, &a.TexCoord[0],
                                                                 &a.TexCoord[1]};
        const u32 bits[] = {EVA_POSITION, EVA_NORMAL, EVA_COLOR0, EVA_TEXCOORD0, EVA_TEXCOORD1};
        // Only streams named in the mask are required to carry the shared stride.
        for (u32 i = 0; i < 5; ++i)
        {
            if (c.mask & bits[i])
            {
                EXPECT_EQ(streams[i]->Stride, stride) << "component " << bits[i];
            }
        }
        if (c.mask & EVA_POSITION)
        {
            // Vertex 2 of the layout lands exactly on block: for stride 36, Position.Data lies 72
            // bytes past block's base, so block is 72 bytes past it.
            EXPECT_EQ(offsetOf(block, a.Position.Data), static_cast<std::ptrdiff_t>(first * stride));
        }
    }
}

// One row of the reflection test: an orientation and the coordinate expected for the tilted
// normal.
struct SphereCase
{
    video::E_ORTHO_ORIENTATION orientation;
    core::vector2df expected;
};

TEST(ComponentArrays, SimpleSphereMapFromNormals)
{
    // Normals between unused slots (stride 16); outputs written with stride 12.
    struct Source
    {
        core::vector3df normal;
        f32 pad;
    };
    // The stride sizeof(Source) = 16 makes the generator skip pad. The zero normal checks that an
    // empty normal maps to the centre in both forms.
    const Source normals[] = {{{0.f, 0.f, 1.f}, 0.f}, {{1.f, 0.f, 0.f}, 0.f}, {{0.f, 0.f, 0.f}, 0.f}};
    struct Case
    {
        video::E_ORTHO_ORIENTATION orientation;
        core::vector2df expected[3];
    };
    const Case cases[] = {
        {video::EOO_0, {{0.5f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}}},
        {video::EOO_90, {{0.5f, 0.5f}, {0.5f, 0.0f}, {0.5f, 0.5f}}},
        {video::EOO_180, {{0.5f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}}},
        {video::EOO_270, {{0.5f, 0.5f}, {0.5f, 1.0f}, {0.5f, 0.5f}}},
    };
    struct Out
    {
        core::vector2df uv;
        f32 pad;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        for (const bool normalise : {false, true})
        {
            // Zeroed so that a write landing on a pad slot or a skipped vertex would show.
            Out out[3] = {};
            // The range 4 to 7 covers three vertices. The three results are compared from out[0]
            // onward, so the pointers address the range's first vertex.
            video::computeSimpleSphereMapTexCoords(core::IdentityMatrix, 4, 7, &normals[0].normal, sizeof(Source),
                                                   &out[0].uv, sizeof(Out), normalise, c.orientation);
            for (u32 k = 0; k < 3; ++k)
                EXPECT_EQ(out[k].uv, c.expected[k]) << "vertex " << k << " normalise " << normalise;
        }
    }

    // Only the normalising form brings a long normal back to unit length; an unknown orientation
    // writes nothing.
    core::matrix4 twice;
    twice.setScale(2.f);
    const core::vector3df n(1.f, 0.f, 0.f);
    core::vector2df uv[2] = {{9.f, 9.f}, {9.f, 9.f}};
    // The matrix doubles the normal to (2, 0, 0). Without normalising, u = 0.5 + 0.5 * 2 = 1.5.
    // With it, the normal is back to (1, 0, 0) and u = 1.0.
    video::computeSimpleSphereMapTexCoords(twice, 0, 1, &n, 12, &uv[0], 8, false, video::EOO_0);
    video::computeSimpleSphereMapTexCoords(twice, 0, 1, &n, 12, &uv[1], 8, true, video::EOO_0);
    EXPECT_EQ(uv[0], core::vector2df(1.5f, 0.5f));
    EXPECT_EQ(uv[1], core::vector2df(1.0f, 0.5f));
    // Orientation 4 matches no case, so uv[0] keeps 1.5 from the first call.
    video::computeSimpleSphereMapTexCoords(twice, 0, 1, &n, 12, &uv[0], 8, true,
                                           static_cast<video::E_ORTHO_ORIENTATION>(4));
    EXPECT_EQ(uv[0], core::vector2df(1.5f, 0.5f));
}

TEST(ComponentArrays, SphereMapReflectsTheEyeVector)
{
    // A vertex straight ahead of the eye; normals given as (0, 0, 1) and tilted (0, 0.6, 0.8):
    // r = (0, 0, 1) maps to the centre, r = (0, 0.96, 0.28) to 0.3 above it.
    const core::vector3df positions[] = {{0.f, 0.f, -5.f}, {0.f, 0.f, -1.f}};
    const core::vector3df normals[] = {{0.f, 0.f, 1.f}, {0.f, 0.6f, 0.8f}};
    const SphereCase cases[] = {
        {video::EOO_0, {0.5f, 0.8f}},
        {video::EOO_90, {0.8f, 0.5f}},
        {video::EOO_180, {0.5f, 0.2f}},
        {video::EOO_270, {0.8f, 0.5f}},
    };
    for (const SphereCase& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        core::vector2df out[2];
        // No normal matrix is given. The range 10 to 12 covers the two vertices, read with stride
        // 12 and written with stride 8.
        video::computeSphereMapTexCoords(core::IdentityMatrix, nullptr, 10, 12, positions, 12, normals, 12, out, 8,
                                         c.orientation);
        EXPECT_FLOAT_EQ(out[0].X, 0.5f);
        EXPECT_FLOAT_EQ(out[0].Y, 0.5f);
        EXPECT_NEAR(out[1].X, c.expected.X, 1e-6f);
        // The GL sphere-map formula gives 0.96 / (2 * sqrt(0.96² + 1.28²)) = 0.96 / 3.2 = 0.3,
        // hence 0.8 for EOO_0.
        EXPECT_NEAR(out[1].Y, c.expected.Y, 1e-6f);
    }

    // A normal matrix is renormalised; the position matrix's scale then changes nothing.
    core::matrix4 scale;
    scale.setScale(3.f);
    core::vector2df out;
    // The position becomes (0, 0, -3), whose eye direction is still (0, 0, -1). The normal, scaled
    // by 3, is normalised back, so the result stays 0.8.
    video::computeSphereMapTexCoords(scale, &scale, 0, 1, &positions[1], 12, &normals[1], 12, &out, 8, video::EOO_0);
    EXPECT_NEAR(out.X, 0.5f, 1e-6f);
    EXPECT_NEAR(out.Y, 0.8f, 1e-6f);

    // A reflection pointing straight away from the viewer lands in the centre, not on NaN.
    const core::vector3df side(1.f, 0.f, 0.f);
    // With n = (1, 0, 0) and eye (0, 0, -1), n · e = 0, so r = (0, 0, -1). Then rz + 1 = 0, and
    // the sphere-map divisor would be zero.
    video::computeSphereMapTexCoords(core::IdentityMatrix, nullptr, 0, 1, &positions[1], 12, &side, 12, &out, 8,
                                     video::EOO_0);
    EXPECT_EQ(out, core::vector2df(0.5f, 0.5f));
}

} // namespace
