// The closed solids of the geometry creator: counts, layouts, winding and the limits of 16-bit
// indices.
#include "GeometryChecks.h"

#include "SMesh.h"
#include "scene/CGeometryCreator.h"

#include <cmath>
#include <functional>

namespace meshnode_test
{
namespace
{
using scene::CGeometryCreator;

// Opaque pure red and pure blue, passed as the two vertex colours so the layout tests can tell
// which vertices took the first colour and which took the second.
const video::SColor RED(255, 255, 0, 0);
const video::SColor BLUE(255, 0, 0, 255);

// One row of the count table: a trace label, a factory that builds a fresh mesh which the row then
// owns and drops, and the vertex and index counts expected in the single buffer.
struct CountCase
{
    const char* what;
    std::function<scene::IMesh*()> make;
    u32 vertices;
    u32 indices;
};

// The sphere rows follow vertices = v * (h + 1) + 2 and indices = 6 * h * v on the segment counts
// actually used. For 16 x 8 that is 8 * 17 + 2 = 138 and 6 * 16 * 8 = 768, and the reduced 200 x
// 163 gives 163 * 201 + 2 = 32765. The closed cylinder has 4n + 2 vertices and 24n indices, the
// open one 4n + 1 and 18n, and the cone 2n + 2 and 12n.
TEST(GeometrySolids, CountsFollowTheSegmentCounts)
{
    // The capped rows sit at the 16-bit edge: 4 * 16383 + 2 = 65534 cylinder vertices, and 2 *
    // 32767 + 2 = 65536 cone vertices, whose highest index is 65535, the largest a 16-bit index
    // holds.
    const CountCase cases[] = {
        {"sphere clamped to 2 x 2", [] { return CGeometryCreator::createSphereMesh(1.f, 1, 0); }, 8, 24},
        {"sphere 200 x 200 reduced to 200 x 163", [] { return CGeometryCreator::createSphereMesh(1.f, 200, 200); },
         32765, 195600},
        {"sphere 300 x 100 within the limit", [] { return CGeometryCreator::createSphereMesh(1.f, 300, 100); }, 30102,
         180000},
        {"sphere 400 x 100 reduced to 326 x 100", [] { return CGeometryCreator::createSphereMesh(1.f, 400, 100); },
         32702, 195600},
        {"sphere 16 x 8", [] { return CGeometryCreator::createSphereMesh(5.f, 16, 8); }, 138, 768},
        {"open cylinder", [] { return CGeometryCreator::createCylinderMesh(1.f, 2.f, 4, RED, false, 0.f); }, 17, 72},
        {"closed cylinder", [] { return CGeometryCreator::createCylinderMesh(1.f, 2.f, 4, RED, true, 0.f); }, 18, 96},
        {"cone", [] { return CGeometryCreator::createConeMesh(1.f, 2.f, 8, RED, BLUE, 0.f); }, 18, 96},
        // No segments would leave the closing triangles pointing at missing vertices: one segment is made.
        {"cylinder without segments", [] { return CGeometryCreator::createCylinderMesh(1.f, 2.f, 0, RED, true); }, 6,
         24},
        {"cone without segments", [] { return CGeometryCreator::createConeMesh(1.f, 2.f, 0, RED, BLUE); }, 4, 12},
        // More segments than 16-bit indices reach are capped.
        {"cylinder capped at 16383 segments",
         [] { return CGeometryCreator::createCylinderMesh(1.f, 2.f, 100000, RED, true); }, 4 * 16383 + 2, 24 * 16383},
        {"cone capped at 32767 segments", [] { return CGeometryCreator::createConeMesh(1.f, 2.f, 70000, RED, BLUE); },
         2 * 32767 + 2, 12 * 32767},
    };
    for (const CountCase& c : cases)
    {
        // All rows share the same assertions, so SCOPED_TRACE attaches the row's label to any
        // failure inside this iteration.
        SCOPED_TRACE(c.what);
        scene::IMesh* mesh = c.make();
        // ASSERT leaves the whole test when the buffer count is off, skipping the remaining rows,
        // so buffer 0 is never read from a mesh with a different layout.
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), c.vertices);
        EXPECT_EQ(mesh->getMeshBuffer(0)->getIndexCount(), c.indices);
        // The counts say nothing about where the indices point, so expectIndicesInRange also runs
        // for every row, the reduced and capped ones included.
        expectIndicesInRange(mesh);
        // A count of 1 on the mesh and on its buffer means the caller's reference is the only one
        // on the mesh, and the mesh's reference is the only one on the buffer, when the drop below
        // runs.
        EXPECT_EQ(mesh->getReferenceCount(), 1);
        EXPECT_EQ(mesh->getMeshBuffer(0)->getReferenceCount(), 1);
        mesh->drop();
    }
}

TEST(GeometrySolids, HugeSphereCountsStayAddressable)
{
    // Counts of 32767 and more used to leave no ring or wrap the segment count below zero.
    const u32 counts[][2] = {{40000, 40000}, {40000, 35000}, {35000, 40000}, {100000, 2}, {2, 100000}};
    // Each pair is the horizontal then the vertical segment count, with the large count on either
    // side and once on both.
    for (const auto& c : counts)
    {
        SCOPED_TRACE(::testing::Message() << c[0] << " x " << c[1]);
        scene::IMesh* mesh = CGeometryCreator::createSphereMesh(1.f, c[0], c[1]);
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0);
        // The floor 2 * 3 + 2 = 8 is the vertex count of the smallest sphere, the 2 x 2 clamp from
        // the count test.
        EXPECT_GE(buffer->getVertexCount(), 2u * 3u + 2u);
        // Whatever was requested, the reduction must bring the vertex count down to no more than
        // 32769.
        EXPECT_LE(buffer->getVertexCount(), 32769u);
        // A sphere whose counts had wrapped could still fall within the vertex bounds, so the test
        // also requires a non-empty index list.
        EXPECT_GT(buffer->getIndexCount(), 0u);
        expectIndicesInRange(mesh);
        mesh->drop();
    }
}

TEST(GeometrySolids, SphereVerticesLieOnTheSphereWithSeamAndPoles)
{
    const f32 r = 2.f;
    // With h = 6 and v = 4, each ring holds h + 1 = 7 vertices, so the rings fill indices 0 to 27.
    // The poles follow at 28 (top) and 29 (bottom), 30 vertices in all.
    const u32 h = 6, v = 4, ring = h + 1;
    scene::IMesh* mesh = CGeometryCreator::createSphereMesh(r, h, v);
    const u32 top = v * ring, bottom = top + 1;

    for (u32 i = 0; i < mesh->getMeshBuffer(0)->getVertexCount(); ++i)
    {
        const video::S3DVertex& p = vertex(mesh, 0, i);
        // Every vertex, the poles included, lies at distance r from the origin and has the unit
        // outward normal Pos / r.
        EXPECT_NEAR(p.Pos.getLength(), r, 1e-5f) << i;
        EXPECT_NEAR((p.Normal - p.Pos / r).getLength(), 0.f, 1e-5f) << i;
        // Every vertex carries the same colour: white with alpha 100.
        EXPECT_EQ(p.Color, video::SColor(100, 255, 255, 255)) << i;
    }
    // Ring k lies at polar angle (k + 1) * pi / v, so the rings start one step below the top pole
    // and ring v - 1 reaches the bottom pole. With r = 2, ring 0 sits at y = 2 cos(pi / 4) ≈
    // 1.414.
    for (u32 k = 0; k < v; ++k)
    {
        const video::S3DVertex& first = vertex(mesh, 0, k * ring);
        // The last vertex of each ring repeats the first one's position, with U = 1 instead of 0.
        // V is (k + 1) / v, for example 0.25 for ring 0.
        const video::S3DVertex& seam = vertex(mesh, 0, k * ring + h);
        EXPECT_EQ(seam.Pos, first.Pos);
        EXPECT_FLOAT_EQ(seam.TCoords.X, 1.f);
        EXPECT_NEAR(first.TCoords.X, 0.f, 1e-4f);
        EXPECT_NEAR(first.TCoords.Y, (k + 1) / static_cast<f32>(v), 1e-6f);
        EXPECT_NEAR(first.Pos.Y, r * std::cos((k + 1) * M_PI / v), 1e-5);
    }
    // The last ring lies on the bottom pole.
    EXPECT_NEAR(vertex(mesh, 0, (v - 1) * ring + 2).Pos.Y, -r, 1e-5f);

    // The poles are single vertices at U = 0.5, with V = 0 at the top and V = 1 at the bottom.
    const video::S3DVertex& north = vertex(mesh, 0, top);
    const video::S3DVertex& south = vertex(mesh, 0, bottom);
    EXPECT_EQ(north.Pos, core::vector3df(0.f, r, 0.f));
    EXPECT_EQ(north.TCoords, core::vector2df(0.5f, 0.f));
    EXPECT_EQ(south.Pos, core::vector3df(0.f, -r, 0.f));
    EXPECT_EQ(south.TCoords, core::vector2df(0.5f, 1.f));

    // The origin lies inside the sphere, so it serves as the reference point for the winding
    // check.
    EXPECT_EQ(facesNotWoundInward(mesh, core::vector3df(0.f, 0.f, 0.f)), 0u);
    mesh->drop();
}

TEST(GeometrySolids, SphereBoxIsTheFullBallWhateverTheSegments)
{
    // The negative-radius row shows that the box follows |radius|. The 3 x 3 row shows that the
    // box is the full ball even when so few segments need not put a vertex at every extreme.
    const struct
    {
        f32 radius;
        u32 h, v;
    } cases[] = {{2.f, 3, 3}, {2.f, 5, 7}, {-3.f, 4, 5}};
    for (const auto& c : cases)
    {
        scene::IMesh* mesh = CGeometryCreator::createSphereMesh(c.radius, c.h, c.v);
        const f32 a = std::fabs(c.radius);
        const core::aabbox3df expected(-a, -a, -a, a, a, a);
        // Both the buffer's box and the mesh's box must equal the full ball.
        EXPECT_EQ(mesh->getMeshBuffer(0)->getBoundingBox(), expected);
        EXPECT_EQ(mesh->getBoundingBox(), expected);
        mesh->drop();
    }
}

TEST(GeometrySolids, CylinderRingsSlantAndCaps)
{
    const f32 r = 1.f, len = 2.f, slant = 0.5f;
    const u32 n = 4;
    scene::IMesh* mesh = CGeometryCreator::createCylinderMesh(r, len, n, RED, true, slant);
    ASSERT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 4 * n + 2);

    // Vertices 0 to 4n - 1 come in base/top pairs, 2n pairs for n = 4. Pair j = i / 2 has U = j *
    // 0.5 / n, so pair 3 (i = 6) has U = 3 * 0.5 / 4 = 0.375.
    for (u32 i = 0; i < 4 * n; i += 2)
    {
        const video::S3DVertex& base = vertex(mesh, 0, i);
        const video::S3DVertex& top = vertex(mesh, 0, i + 1);
        // A tolerance of zero makes this an exact test that every base vertex has y = 0.
        EXPECT_NEAR(base.Pos.Y, 0.f, 0.f);
        EXPECT_NEAR(core::vector3df(base.Pos.X, 0.f, base.Pos.Z).getLength(), r, 1e-6f);
        // Each top vertex is its base vertex moved by (slant, len, 0) = (0.5, 2, 0), and its
        // normal is its own position normalised.
        EXPECT_NEAR((top.Pos - base.Pos - core::vector3df(slant, len, 0.f)).getLength(), 0.f, 1e-6f) << i;
        EXPECT_NEAR((top.Normal - core::vector3df(top.Pos).normalize()).getLength(), 0.f, 1e-6f) << i;
        EXPECT_EQ(base.TCoords.Y, 0.f);
        EXPECT_EQ(top.TCoords.Y, 1.f);
        EXPECT_NEAR(base.TCoords.X, (i / 2) * 0.5f / n, 1e-6f);
        EXPECT_EQ(base.Color, RED);
    }
    // The two cap centres follow the rings at 4n and 4n + 1. The top centre is shifted by the
    // slant just as the top ring is.
    const video::S3DVertex& baseCentre = vertex(mesh, 0, 4 * n);
    const video::S3DVertex& topCentre = vertex(mesh, 0, 4 * n + 1);
    EXPECT_EQ(baseCentre.Pos, core::vector3df(0.f, 0.f, 0.f));
    EXPECT_EQ(baseCentre.Normal, core::vector3df(0.f, -1.f, 0.f));
    EXPECT_EQ(topCentre.Pos, core::vector3df(slant, len, 0.f));
    EXPECT_EQ(topCentre.Normal, core::vector3df(0.f, 1.f, 0.f));
    // The box grows by the slant: MaxEdge.X = r + slant = 1.5.
    EXPECT_NEAR(mesh->getBoundingBox().MaxEdge.X, r + slant, 1e-6f);
    EXPECT_EQ(mesh->getBoundingBox().MaxEdge.Y, len);
    mesh->drop();

    // Without slant the closed cylinder is convex around its middle.
    mesh = CGeometryCreator::createCylinderMesh(r, len, 7, RED, true);
    // (0, len / 2, 0) is the middle of the axis, which lies inside the unslanted cylinder.
    EXPECT_EQ(facesNotWoundInward(mesh, core::vector3df(0.f, len / 2, 0.f)), 0u);
    mesh->drop();

    // The open form ends with the base centre at the origin.
    mesh = CGeometryCreator::createCylinderMesh(r, len, n, RED, false);
    // The open cylinder has 4n + 1 vertices, and the one after the rings is the base centre.
    EXPECT_EQ(vertex(mesh, 0, 4 * n).Pos, core::vector3df(0.f, 0.f, 0.f));
    mesh->drop();
}

TEST(GeometrySolids, ConeTipBaseAndColours)
{
    const u32 n = 8;
    scene::IMesh* mesh = CGeometryCreator::createConeMesh(1.5f, 3.f, n, RED, BLUE, 0.25f);
    // The first 2n vertices form the base ring at y = 0 and radius 1.5, and they take the first
    // colour.
    for (u32 i = 0; i < 2 * n; ++i)
    {
        const video::S3DVertex& p = vertex(mesh, 0, i);
        EXPECT_EQ(p.Pos.Y, 0.f);
        EXPECT_NEAR(p.Pos.getLength(), 1.5f, 1e-6f);
        EXPECT_EQ(p.Color, RED);
    }
    // After the ring come the tip, at height 3 and moved along x by the 0.25 oblique, in the first
    // colour, and then the base centre at the origin in the second colour.
    EXPECT_EQ(vertex(mesh, 0, 2 * n).Pos, core::vector3df(0.25f, 3.f, 0.f));
    EXPECT_EQ(vertex(mesh, 0, 2 * n).Color, RED);
    EXPECT_EQ(vertex(mesh, 0, 2 * n + 1).Pos, core::vector3df(0.f, 0.f, 0.f));
    EXPECT_EQ(vertex(mesh, 0, 2 * n + 1).Color, BLUE);
    mesh->drop();

    mesh = CGeometryCreator::createConeMesh(1.f, 2.f, 9, RED, BLUE);
    // (0, 0.5, 0) lies on the axis inside a cone of height 2.
    EXPECT_EQ(facesNotWoundInward(mesh, core::vector3df(0.f, 0.5f, 0.f)), 0u);
    mesh->drop();
}

TEST(GeometrySolids, ArrowIsAShaftUnderAHead)
{
    // The arguments give the shaft 4 segments up to height 0.6 and the head 8 segments from 0.6 up
    // to 1.0, with widths 0.05 and 0.3.
    scene::IMesh* mesh = CGeometryCreator::createArrowMesh(4, 8, 1.0f, 0.6f, 0.05f, 0.3f, RED, BLUE);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    const scene::IMeshBuffer* shaft = mesh->getMeshBuffer(0);
    const scene::IMeshBuffer* head = mesh->getMeshBuffer(1);
    // These counts match the count test's open 4-segment cylinder (4 * 4 + 1 = 17, 18 * 4 = 72)
    // and an 8-segment cone (2 * 8 + 2 = 18, 12 * 8 = 96).
    EXPECT_EQ(shaft->getVertexCount(), 17u);
    EXPECT_EQ(shaft->getIndexCount(), 72u);
    EXPECT_EQ(head->getVertexCount(), 18u);
    EXPECT_EQ(head->getIndexCount(), 96u);
    EXPECT_EQ(shaft->getReferenceCount(), 1);
    EXPECT_EQ(head->getReferenceCount(), 1);

    // The shaft spans y from 0 to 0.6, and the head starts where the shaft ends, so the two
    // buffers meet at the cylinder height.
    EXPECT_NEAR(shaft->getBoundingBox().MinEdge.Y, 0.f, 1e-6f);
    EXPECT_NEAR(shaft->getBoundingBox().MaxEdge.Y, 0.6f, 1e-6f);
    EXPECT_NEAR(head->getBoundingBox().MinEdge.Y, 0.6f, 1e-6f);
    EXPECT_NEAR(head->getBoundingBox().MaxEdge.Y, 1.0f, 1e-6f);
    EXPECT_NEAR(mesh->getBoundingBox().MaxEdge.Y, 1.0f, 1e-6f);
    // The x extent of ±0.3 comes from the wider of the two widths, not from the 0.05 one.
    EXPECT_NEAR(mesh->getBoundingBox().MaxEdge.X, 0.3f, 1e-6f);
    EXPECT_NEAR(mesh->getBoundingBox().MinEdge.X, -0.3f, 1e-6f);

    // Vertex 2 * 8 = 16 of the head is its tip, at the full height and in the second colour. This
    // is the reverse of a plain cone, whose tip takes the first colour.
    EXPECT_EQ(vertex(mesh, 1, 16).Pos, core::vector3df(0.f, 1.0f, 0.f));
    EXPECT_EQ(vertex(mesh, 1, 16).Color, BLUE);
    // The head's base centre takes the shaft colour.
    EXPECT_EQ(vertex(mesh, 1, 17).Color, RED);
    EXPECT_EQ(vertex(mesh, 0, 0).Color, RED);
    mesh->drop();
}

} // namespace
} // namespace meshnode_test
