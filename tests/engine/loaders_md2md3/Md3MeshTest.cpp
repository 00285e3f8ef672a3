// MD3 files from the generator: poses for each shift and loop mode, the pose cache, tags against
// an independent slerp, the comparison with assimp, and files whose counts and data are faulty.
#include "MorphTestSupport.h"

#include "IAnimatedMeshMD3.h"
#include "IMeshBuffer.h"
#include "support/LogCapture.h"
#include "support/NumpyOracle.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace morph_test
{
namespace
{
using scene::IAnimatedMeshMD3;

// Vertex counts of the generator's two MD3 surfaces, in surface order.
const u32 SURFACE_VERTICES[] = {12, 9};

//! Packed positions of the summary by surface, frame and vertex, in the file's axes.
std::vector<std::vector<std::vector<core::vector3df>>> packedPositions(const std::vector<SummaryLine>& summary)
{
    std::vector<std::vector<std::vector<core::vector3df>>> surfaces;
    for (const SummaryLine& line : summary)
    {
        // Only "vertex" lines carry positions. Their numbers are surface, frame, then the packed
        // x, y, z.
        if (line.word != "vertex")
            continue;
        const size_t s = static_cast<size_t>(line.numbers[0]), f = static_cast<size_t>(line.numbers[1]);
        // The lists only grow, so a line may name a surface or frame beyond those seen so far. A
        // vertex's index is its place among the lines of its surface and frame.
        surfaces.resize(std::max(surfaces.size(), s + 1));
        surfaces[s].resize(std::max(surfaces[s].size(), f + 1));
        surfaces[s][f].emplace_back(line.numbers[2], line.numbers[3], line.numbers[4]);
    }
    return surfaces;
}

//! The engine's axes and units for a packed position.
core::vector3df converted(const core::vector3df& packed)
{
    // Exchanges the second and third axes and divides by 64. For example, packed (64, 128, -32)
    // becomes (1, -0.5, 2).
    return core::vector3df(packed.X, packed.Z, packed.Y) / 64.f;
}

class Md3Test : public MorphTest
{
protected:
    IAnimatedMeshMD3* load(const std::string& name, const std::string& arguments,
                           std::vector<SummaryLine>* summary = nullptr)
    {
        scene::IAnimatedMesh* mesh = loadBytes(name, generate(name, arguments, summary));
        // Anything that fails to load, or loads as another mesh type, gives null, so the cast only
        // ever applies to an MD3 mesh.
        return mesh && mesh->getMeshType() == scene::EAMT_MD3 ? static_cast<IAnimatedMeshMD3*>(mesh) : nullptr;
    }
};

TEST_F(Md3Test, PosesFollowTheShiftAndTheLoopMode)
{
    std::vector<SummaryLine> summary;
    IAnimatedMeshMD3* mesh = load("poses.md3", "md3", &summary);
    ASSERT_NE(mesh, nullptr);
    const auto packed = packedPositions(summary);
    ASSERT_EQ(packed.size(), 2u);
    // The animated mesh itself holds no buffers; each pose from getMesh holds the two surfaces.
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->getFrameCount(), 10u);

    // Each row gives an interpolation shift and mode, a frame, a loop start and end, then the two
    // key frames and the fraction the pose must blend. For example, shift 0, mode 1, frame 1 of
    // loop 2..5 must be key 5 exactly.
    struct Case
    {
        u32 shift, mode;
        s32 frame, start, end;
        u32 a, b;
        double fraction;
    } cases[] = {
        {2, 0, 6, 0, 39, 1, 2, 0.0},   {2, 0, 7, 0, 39, 1, 2, 0.25}, {2, 0, 1, 0, 39, 0, 1, 0.75},
        {2, 0, 39, 0, -1, 9, 9, 0.25}, {1, 0, 5, 4, 19, 2, 3, 0.0},  {0, 1, 5, 2, 5, 5, 2, 0.0},
        {0, 1, 1, 2, 5, 5, 2, 0.0},    {0, 1, 3, 2, 5, 3, 4, 0.0},   {0, 0, 50, 0, 100, 9, 9, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << " mode " << c.mode << " frame " << c.frame << " of "
                                        << c.start << ".." << c.end);
        mesh->setInterpolationShift(c.shift, c.mode);
        // The frame count is the 10 key frames times 2 to the power of the shift: 40 at shift 2.
        EXPECT_EQ(mesh->getFrameCount(), 10u << c.shift);
        scene::IMesh* pose = mesh->getMesh(c.frame, 255, c.start, c.end);
        ASSERT_EQ(pose->getMeshBufferCount(), 2u);
        for (u32 s = 0; s < 2; ++s)
        {
            ASSERT_EQ(pose->getMeshBuffer(s)->getVertexCount(), SURFACE_VERTICES[s]);
            const video::S3DVertex* v = vertices(pose, s);
            // Each vertex is compared with the blend of its converted positions in the two named
            // key frames.
            for (u32 i = 0; i < SURFACE_VERTICES[s]; ++i)
                ASSERT_TRUE(
                    isBlend(v[i].Pos, converted(packed[s][c.a][i]), converted(packed[s][c.b][i]), c.fraction, 1e-5))
                    << "surface " << s << " vertex " << i;
        }
    }
}

TEST_F(Md3Test, ThePoseIsCachedByFrameAndLoopOnly)
{
    IAnimatedMeshMD3* mesh = load("cache.md3", "md3");
    ASSERT_NE(mesh, nullptr);
    mesh->setInterpolationShift(2, 0);
    // Detail level 0 is used here and 255 below, to show that the level takes no part in the
    // cache.
    scene::IMesh* pose = mesh->getMesh(7, 0, 0, 39);
    // The test marks the cached pose by writing through this pointer. The later reads through it
    // rely on a rebuild reusing the same vertex storage.
    video::S3DVertex* first = static_cast<video::S3DVertex*>(pose->getMeshBuffer(0)->getVertices());
    const core::vector3df built = first->Pos;
    const core::vector3df mark(1e6f, 0, 0);
    first->Pos = mark;

    // Another level of detail, then another shift, with the same frame and loop: not rebuilt.
    EXPECT_EQ(mesh->getMesh(7, 255, 0, 39), pose);
    EXPECT_EQ(first->Pos, mark);
    mesh->setInterpolationShift(0, 0);
    // A tag-list request at a new shift, with the same frame and loop, must not rebuild the pose
    // either.
    mesh->getTagList(7, 255, 0, 39);
    EXPECT_EQ(first->Pos, mark);

    // A new frame, and back: rebuilt, now with shift 0.
    mesh->getMesh(8, 255, 0, 39);
    // Frame 8 rebuilds the pose, which clears the mark.
    EXPECT_NE(first->Pos, mark);
    mesh->setInterpolationShift(2, 0);
    mesh->getMesh(7, 255, 0, 39);
    // Returning to frame 7 at shift 2 must rebuild exactly the pose first built.
    EXPECT_EQ(first->Pos, built);
}

TEST_F(Md3Test, TagsAreTheSlerpAndLerpOfTheirFrames)
{
    std::vector<SummaryLine> summary;
    IAnimatedMeshMD3* mesh = load("tags.md3", "md3", &summary);
    ASSERT_NE(mesh, nullptr);
    // Each row: frame, tag, origin, nine axis values.
    std::ostringstream records;
    // Nine significant digits keep the float values the oracle reads close to the summary's.
    records.precision(9);
    for (const SummaryLine& line : summary)
        if (line.word == "tag")
        {
            for (double v : line.numbers)
                records << v << " ";
            records << "\n";
        }

    struct Case
    {
        s32 frame;
        u32 a, b;
        double fraction;
    } cases[] = {{7, 1, 2, 0.25}, {1, 0, 1, 0.75}, {21, 4, 5, 0.75}, {36, 8, 9, 0.5}};
    // A shift of 2 gives four frames per key: frame 21 is key 5 plus 1/4, and frame 36 is key 9.
    mesh->setInterpolationShift(2, 0);
    for (const Case& c : cases)
    {
        std::ostringstream input;
        input.precision(9);
        // The oracle's first line names the two keys and the fraction; the tag records follow. It
        // must answer one row per tag: position x, y, z, then rotation x, y, z, w.
        input << c.a << " " << c.b << " " << c.fraction << "\n" << records.str();
        const auto expected = test_support::runNumpyOracle(
            std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_md2md3/md3_tag_oracle.py", input.str());
        ASSERT_EQ(expected.size(), 2u);
        scene::SMD3QuaterionTagList* tags = mesh->getTagList(c.frame, 255, 0, 39);
        ASSERT_NE(tags, nullptr);
        ASSERT_EQ(tags->size(), 2u);
        for (u32 t = 0; t < 2; ++t)
        {
            SCOPED_TRACE(testing::Message() << "frame " << c.frame << " tag " << t);
            const scene::SMD3TagTransform& tag = (*tags)[t];
            EXPECT_EQ(tag.Name, core::stringc(t == 0 ? "tag_a" : "tag_b"));
            const std::vector<double>& e = expected[t];
            EXPECT_NEAR(tag.Position.X, e[0], 1e-5);
            EXPECT_NEAR(tag.Position.Y, e[1], 1e-5);
            EXPECT_NEAR(tag.Position.Z, e[2], 1e-5);
            EXPECT_NEAR(tag.Rotation.X, e[3], 1e-5);
            EXPECT_NEAR(tag.Rotation.Y, e[4], 1e-5);
            EXPECT_NEAR(tag.Rotation.Z, e[5], 1e-5);
            EXPECT_NEAR(tag.Rotation.W, e[6], 1e-5);
        }
    }
}

TEST_F(Md3Test, PositionsMatchAssimp)
{
    IAnimatedMeshMD3* mesh = load("same.md3", "md3");
    ASSERT_NE(mesh, nullptr);
    const std::vector<AssimpMesh> reference = assimpRead("same.md3");
    ASSERT_EQ(reference.size(), 2u);
    scene::IMesh* pose = mesh->getMesh(0, 255, 0, -1);

    // assimp gives each triangle corner its own vertex, in an order of its own: each triangle's
    // corners are compared as a sorted triple, and each of our surfaces matched by corner count.
    using Point = std::array<f32, 3>;
    auto triangles = [](const std::vector<core::vector3df>& corners)
    {
        std::vector<std::array<Point, 3>> out;
        // Only whole triangles are kept: a trailing one or two corners are dropped.
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
        {
            std::array<Point, 3> t;
            for (int c = 0; c < 3; ++c)
                t[c] = {corners[i + c].X, corners[i + c].Y, corners[i + c].Z};
            // Sorting each triangle's corners makes the comparison independent of the order assimp
            // gives them in.
            std::sort(t.begin(), t.end());
            out.push_back(t);
        }
        return out;
    };
    for (u32 s = 0; s < 2; ++s)
    {
        const scene::IMeshBuffer* buffer = pose->getMeshBuffer(s);
        const u16* indices = static_cast<const u16*>(buffer->getIndices());
        std::vector<core::vector3df> ours;
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            ours.push_back(vertices(pose, s)[indices[i]].Pos);
        const AssimpMesh* match = nullptr;
        // A surface is matched to the assimp mesh whose corner count equals its index count; if
        // two share a count, the last one wins.
        for (const AssimpMesh& m : reference)
            if (m.positions.size() == ours.size())
                match = &m;
        ASSERT_NE(match, nullptr) << "surface " << s;
        std::vector<core::vector3df> theirs;
        for (const core::vector3df& p : match->positions)
            theirs.emplace_back(p.X, p.Z, p.Y);
        const auto a = triangles(ours), b = triangles(theirs);
        for (size_t t = 0; t < a.size(); ++t)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(a[t][c][k], b[t][c][k], 1e-5) << "surface " << s << " triangle " << t;
    }
}

TEST_F(Md3Test, ASurfaceThatEndsWhereItStartsIsReadOnce)
{
    // 100,000 surfaces claimed, one stored: its end offset 0 would bring the reader back to it for
    // every surface the file has room for, each making its 12,000 vertices again.
    std::string bytes;
    const auto i32s = [&bytes](std::initializer_list<s32> values)
    {
        for (s32 v : values)
            bytes.append(reinterpret_cast<const char*>(&v), 4);
    };
    bytes = "IDP3";
    i32s({15});
    bytes.resize(bytes.size() + 64, '\0');
    // The head is 4 + 4 + 64 + 9 × 4 = 108 bytes, so every offset of 108 points at the surface
    // written next.
    i32s({0, 1, 0, 100000, 0, 108, 108, 108, 100000});
    bytes += "IDP3";
    bytes.resize(bytes.size() + 64, '\0');
    i32s({0, 1, 0, 100000, 0, 108, 108, 108, 108, 0});
    // Zero padding to 100,000 bytes gives the claimed counts room to run.
    bytes.resize(100000, '\0');
    test_support::LogCapture log;
    scene::IAnimatedMesh* mesh = loadBytes("again.md3", bytes);
    ASSERT_NE(mesh, nullptr);
    // A single buffer shows that the surface was read once, however many surfaces the head claims.
    ASSERT_EQ(mesh->getMesh(0)->getMeshBufferCount(), 1u);
    EXPECT_GT(mesh->getMesh(0)->getMeshBuffer(0)->getVertexCount(), 0u);
    EXPECT_TRUE(log.contains("MD3 Loader: a surface ends before it starts; the later ones are not read", ELL_WARNING));
}

TEST_F(Md3Test, FaultyFilesLoadSoundlyOrNotAtAll)
{
    {
        test_support::LogCapture log;
        // A file of three bytes is refused with a note at information level.
        EXPECT_EQ(load("bad.md3", "md3 --truncate 3"), nullptr);
        EXPECT_TRUE(log.contains("MD3 Loader: invalid header", ELL_INFORMATION));
    }

    // Indices keep their low 16 bits.
    IAnimatedMeshMD3* mesh = load("wide.md3", "md3 --frames 1 --vertex-index 70000");
    ASSERT_NE(mesh, nullptr);
    scene::IMesh* pose = mesh->getMesh(0);
    // Only the low 16 bits of index 70000 are kept: 70000 − 65536 = 4464. The buffer holds vertex
    // 4464 and so has 4465 vertices.
    ASSERT_EQ(pose->getMeshBuffer(0)->getVertexCount(), 4465u);
    EXPECT_EQ(static_cast<const u16*>(pose->getMeshBuffer(0)->getIndices())[0], 4464);

    // A rotation of zero length is the identity.
    mesh = load("flat.md3", "md3 --zero-rotation");
    ASSERT_NE(mesh, nullptr);
    const scene::SMD3TagTransform& flat = (*mesh->getTagList(0, 255, 0, -1))[0];
    // A zero-length rotation must come out as the default quaternion, the identity.
    EXPECT_EQ(flat.Rotation, core::quaternion());

    // No frames: the empty pose and no tags.
    mesh = load("still.md3", "md3 --frames 0");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getFrameCount(), 0u);
    // Without frames, getMesh still returns a pose, and the tag list is empty.
    EXPECT_NE(mesh->getMesh(3), nullptr);
    EXPECT_EQ(mesh->getTagList(3, 255, 0, -1)->size(), 0u);

    // Counts past what the file holds, and files cut short, are capped by the file.
    for (const c8* arguments : {"--set frames=1000000", "--set tags=100000", "--set surfaces=100000", "--set frames=-5",
                                "--truncate 2000", "--truncate 4500"})
    {
        SCOPED_TRACE(arguments);
        mesh = load(std::string("capped") + arguments + ".md3", std::string("md3 ") + arguments);
        ASSERT_NE(mesh, nullptr);
        // Frames within, at the edge of and far past the loaded range are tried, each with a loop
        // ending on itself.
        for (s32 frame : {0, 5, 9, 12, 2000000})
        {
            pose = mesh->getMesh(frame, 255, 0, frame);
            ASSERT_NE(pose, nullptr);
            for (u32 b = 0; b < pose->getMeshBufferCount(); ++b)
            {
                const scene::IMeshBuffer* buffer = pose->getMeshBuffer(b);
                const u16* indices = static_cast<const u16*>(buffer->getIndices());
                // Whatever counts the file claims, every index must name a vertex inside its
                // buffer.
                for (u32 i = 0; i < buffer->getIndexCount(); ++i)
                    ASSERT_LT(indices[i], buffer->getVertexCount());
            }
        }
    }
}
} // namespace
} // namespace morph_test
