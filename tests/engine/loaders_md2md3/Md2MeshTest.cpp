// MD2 files from the generator: named and standard animations, quarter-frame blending, the
// comparison with assimp, and files that are refused or read soundly despite their faults.
#include "MorphTestSupport.h"

#include "IAnimatedMeshMD2.h"
#include "IMeshBuffer.h"
#include "support/LogCapture.h"

namespace morph_test
{
namespace
{
using scene::IAnimatedMeshMD2;

// Vertex count of every pose of the generator's MD2 mesh: the summary holds one line per corner
// per key frame, and each pose buffer is expected to hold this many vertices.
const u32 CORNERS = 180;

//! The positions and normals of one key frame as the mesh shows it unblended.
std::vector<video::S3DVertex> keyFrame(scene::IAnimatedMesh* mesh, s32 key)
{
    // Each key frame spans four frames, so key k starts at frame 4k. A loop of that one frame
    // keeps the pose from blending: key 2 is frame 8 with loop 8..8, the unblended case of the
    // blend test.
    const video::S3DVertex* v = vertices(mesh->getMesh(key * 4, 255, key * 4, key * 4));
    // Copies the first CORNERS vertices so the blend test can hold several keys side by side.
    return std::vector<video::S3DVertex>(v, v + CORNERS);
}

// The generated file has 47 key frames: "stand" covers keys 0..39, "run" keys 40..45 and an
// unnamed animation key 46.
TEST_F(MorphTest, Md2NamedAndStandardAnimations)
{
    scene::IAnimatedMesh* loaded = loadBytes("anim.md2", generate("anim.md2", "md2"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->getMeshType(), scene::EAMT_MD2);
    IAnimatedMeshMD2* mesh = static_cast<IAnimatedMeshMD2*>(loaded);
    EXPECT_EQ(mesh->getFrameCount(), 47u * 4);

    // Animation names are only reported for indices 0..2; index -1 and index 3 give null rather
    // than a name.
    ASSERT_EQ(mesh->getAnimationCount(), 3);
    EXPECT_STREQ(mesh->getAnimationName(0), "stand");
    EXPECT_STREQ(mesh->getAnimationName(1), "run");
    EXPECT_STREQ(mesh->getAnimationName(2), "");
    EXPECT_EQ(mesh->getAnimationName(-1), nullptr);
    EXPECT_EQ(mesh->getAnimationName(3), nullptr);

    struct Loop
    {
        s32 begin, end, fps;
        bool operator==(const Loop& o) const { return begin == o.begin && end == o.end && fps == o.fps; }
    };
    // Values no lookup returns, so a case whose outputs keep them shows that the lookup wrote
    // nothing.
    const Loop untouched{-5, -6, -7};
    struct NamedCase
    {
        const c8* name;
        bool found;
        Loop loop;
    } named[] = {{"stand", true, {0, 159, 28}}, {"run", true, {160, 183, 28}}, {"", true, {184, 187, 28}},
                 {"Stand", false, untouched},   {"stan", false, untouched},    {nullptr, false, untouched}};
    // Named lookups convert keys to frames: "stand" ends at 39 × 4 + 3 = 159 and "run" starts at
    // 40 × 4 = 160. Only the exact, case-sensitive name matches: "Stand", "stan" and null fail and
    // leave the outputs as they were.
    for (const NamedCase& c : named)
    {
        Loop out = untouched;
        EXPECT_EQ(mesh->getFrameLoop(c.name, out.begin, out.end, out.fps), c.found) << (c.name ? c.name : "null");
        EXPECT_TRUE(out == c.loop) << (c.name ? c.name : "null");
    }

    struct TypeCase
    {
        s32 type;
        Loop loop;
    } types[] = {{scene::EMD2AT_STAND, {0, 159, 36}},
                 {scene::EMD2AT_RUN, {160, 183, 40}},
                 {scene::EMD2AT_EXTRA, {792, 795, 20}},
                 {21, untouched},
                 {-1, untouched}};
    // The standard animation types give their fixed ranges and speeds whatever the file holds,
    // such as EXTRA at 792..795. Types outside the table (21, -1) write nothing.
    for (const TypeCase& c : types)
    {
        Loop out = untouched;
        mesh->getFrameLoop(static_cast<scene::EMD2_ANIMATION_TYPE>(c.type), out.begin, out.end, out.fps);
        EXPECT_TRUE(out == c.loop) << c.type;
    }
}

TEST_F(MorphTest, Md2BlendsKeyFramesInQuarterSteps)
{
    std::vector<SummaryLine> summary;
    scene::IAnimatedMesh* mesh = loadBytes("ten.md2", generate("ten.md2", "md2 --frames 10", &summary));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getFrameCount(), 40u);
    ASSERT_EQ(summary.size(), 10 * CORNERS);

    // Every key frame is the file's, after the exchange of the second and third axes.
    std::vector<std::vector<video::S3DVertex>> keys;
    for (s32 k = 0; k < 10; ++k)
    {
        keys.push_back(keyFrame(mesh, k));
        for (u32 c = 0; c < CORNERS; ++c)
        {
            const std::vector<double>& s = summary[k * CORNERS + c].numbers;
            const video::S3DVertex& v = keys.back()[c];
            // The summary gives x, y, z in numbers 1..3. The mesh's Y is the file's third axis and
            // its Z the second.
            ASSERT_NEAR(v.Pos.X, s[1], 1e-5);
            ASSERT_NEAR(v.Pos.Y, s[3], 1e-5);
            ASSERT_NEAR(v.Pos.Z, s[2], 1e-5);
            ASSERT_FLOAT_EQ(v.TCoords.X, s[4]);
            ASSERT_FLOAT_EQ(v.TCoords.Y, s[5]);
        }
    }

    struct Case
    {
        s32 frame, start, end;
        s32 first, second;
        double fraction;
    } cases[] = {{6, 0, 39, 1, 2, 0.5},   {39, 0, 39, 9, 0, 0.75},  {8, 8, 8, 2, 2, 0.0},   {41, -1, -1, 0, 1, 0.25},
                 {40, -1, -1, 9, 9, 0.0}, {39, -1, -1, 9, 9, 0.75}, {7, 4, 11, 1, 2, 0.75}, {11, 4, 11, 2, 1, 0.75}};
    // Each row gives a frame and loop, then the two keys and the fraction the pose must blend.
    // Frame 6 of 0..39 is key 1 plus 2/4 toward key 2. Frame 39 is key 9 plus 3/4, its next key
    // wrapping to the loop start, key 0. Frame 11 of loop 4..11 likewise blends key 2 toward key
    // 1.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " of " << c.start << ".." << c.end);
        const video::S3DVertex* v = vertices(mesh->getMesh(c.frame, 255, c.start, c.end));
        for (u32 i = 0; i < CORNERS; ++i)
        {
            const video::S3DVertex& a = keys[c.first][i];
            const video::S3DVertex& b = keys[c.second][i];
            // Normals are blended by the same fraction as positions.
            ASSERT_TRUE(isBlend(v[i].Pos, a.Pos, b.Pos, c.fraction, 1e-6)) << "corner " << i;
            ASSERT_TRUE(isBlend(v[i].Normal, a.Normal, b.Normal, c.fraction, 1e-6)) << "corner " << i;
        }
    }
}

// assimp's positions and normals are compared with their second and third axes exchanged, matching
// the exchange the loader makes.
TEST_F(MorphTest, Md2FrameZeroMatchesAssimp)
{
    scene::IAnimatedMesh* mesh = loadBytes("same.md2", generate("same.md2", "md2"));
    ASSERT_NE(mesh, nullptr);
    const std::vector<AssimpMesh> reference = assimpRead("same.md2");
    ASSERT_EQ(reference.size(), 1u);
    ASSERT_EQ(reference[0].positions.size(), CORNERS);
    ASSERT_EQ(reference[0].normals.size(), CORNERS);

    const std::vector<video::S3DVertex> frame0 = keyFrame(mesh, 0);
    for (u32 i = 0; i < CORNERS; ++i)
    {
        const core::vector3df& p = reference[0].positions[i];
        const core::vector3df& n = reference[0].normals[i];
        EXPECT_NEAR(frame0[i].Pos.X, p.X, 1e-5);
        EXPECT_NEAR(frame0[i].Pos.Y, p.Z, 1e-5);
        EXPECT_NEAR(frame0[i].Pos.Z, p.Y, 1e-5);
        EXPECT_NEAR(frame0[i].Normal.X, n.X, 1e-5) << i;
        EXPECT_NEAR(frame0[i].Normal.Y, n.Z, 1e-5) << i;
        EXPECT_NEAR(frame0[i].Normal.Z, n.Y, 1e-5) << i;
    }
}

TEST_F(MorphTest, Md2BoxHoldsTheOriginAndTheSecondKeyFrame)
{
    scene::IAnimatedMesh* mesh = loadBytes("far.md2", generate("far.md2", "md2 --offset 50"));
    ASSERT_NE(mesh, nullptr);
    const core::aabbox3df box = mesh->getBoundingBox();
    // The box's lower corner must be exactly the origin. Its upper corner must be exactly the
    // per-axis maximum of key frame 1.
    EXPECT_EQ(box.MinEdge, core::vector3df(0, 0, 0));
    const std::vector<video::S3DVertex> key1 = keyFrame(mesh, 1);
    core::vector3df highest = key1[0].Pos;
    for (const video::S3DVertex& v : key1)
        highest.set(std::max(highest.X, v.Pos.X), std::max(highest.Y, v.Pos.Y), std::max(highest.Z, v.Pos.Z));
    EXPECT_EQ(box.MaxEdge, highest);
}

// Each case must load as null and log its message at the given level. Frame size 8321 and 2071
// vertices fail here, while 8320 and 2070 load in the test further down. 21846 triangles make
// 65538 corners, more than 16-bit indices can number; 21845 would make 65535.
TEST_F(MorphTest, Md2RefusesFilesItCannotUse)
{
    const std::string header = "MD2 Loader: Wrong file header";
    const std::string frames = "MD2 Loader: Frame records do not fit the frame buffer.";
    const std::string index = "MD2 Loader: Triangle index past its table.";
    struct Case
    {
        const c8* arguments;
        std::string message;
        ELOG_LEVEL level;
    } cases[] = {
        {"--set magic=0x32504449 --set version=7", header, ELL_WARNING},
        {"--set magic=0x33504449", header, ELL_WARNING},
        {"--truncate 60", header, ELL_WARNING},
        {"--set texcoords=0", "MD2 Loader: Error reading TextureCoords.", ELL_ERROR},
        {"--set triangles=0", "MD2 Loader: Error reading triangles.", ELL_ERROR},
        {"--set ofs_tris=999999", "MD2 Loader: Error reading triangles.", ELL_ERROR},
        {"--set frame_size=8321", frames, ELL_ERROR},
        {"--set vertices=2071", frames, ELL_ERROR},
        {"--set frame_size=-1", frames, ELL_ERROR},
        {"--vertex-index 170", index, ELL_ERROR},
        {"--texcoord-index 40", index, ELL_ERROR},
        {"--set triangles=21846", "MD2 Loader: Too many triangles for 16-bit indices.", ELL_ERROR},
    };
    for (const Case& c : cases)
    {
        test_support::LogCapture log;
        const std::string bytes = generate("bad.md2", std::string("md2 ") + c.arguments);
        ASSERT_FALSE(bytes.empty()) << c.arguments;
        // The arguments go into the file name, so each case is loaded under a name of its own.
        scene::IAnimatedMesh* mesh = loadBytes(std::string("bad") + c.arguments + ".md2", bytes);
        EXPECT_EQ(mesh, nullptr) << c.arguments;
        EXPECT_TRUE(log.contains(c.message, c.level)) << c.arguments;
    }
}

TEST_F(MorphTest, Md2FramesOverFewBytesStayWithinTheFilesBound)
{
    // Frame records of the head alone that start at the file's start: a million of them would make
    // a vertex per corner each, gigabytes from a file of some kilobytes.
    const std::string bytes = generate("many.md2", "md2 --set frame_size=0 --set frames=1000000 --set ofs_frames=0");
    ASSERT_FALSE(bytes.empty());
    test_support::LogCapture log;
    scene::IAnimatedMesh* mesh = loadBytes("many.md2", bytes);
    ASSERT_NE(mesh, nullptr);
    // Frames come four to a key frame, so shifting right by two counts key frames.
    const u64 keyFrames = mesh->getFrameCount() >> 2;
    EXPECT_GT(keyFrames, 0u);
    // The output is bounded by the file's size: a 5,000-byte file would allow at most 20,000
    // vertices, that is 111 key frames of 180 corners.
    EXPECT_LE(keyFrames * CORNERS, 4 * bytes.size());
    EXPECT_TRUE(log.contains("The file names more data than it can hold; the rest is not loaded", ELL_WARNING));
}

TEST_F(MorphTest, Md2FaultyButUsableFilesLoadSoundly)
{
    // Light-normal indices past the table give no direction.
    scene::IAnimatedMesh* mesh = loadBytes("normal.md2", generate("normal.md2", "md2 --normal-index 162"));
    ASSERT_NE(mesh, nullptr);
    // A light-normal index past the table must give a zero normal rather than a read past the
    // table.
    for (const video::S3DVertex& v : keyFrame(mesh, 0))
        ASSERT_EQ(v.Normal, core::vector3df(0, 0, 0));

    // The largest frame record that fits, a frame size bigger than the data and frames cut short
    // all read; the missing bytes read as zeros.
    for (const c8* arguments : {"--set vertices=2070", "--set frame_size=8320", "--truncate 12000"})
    {
        mesh =
            loadBytes(std::string("edge") + arguments + ".md2", generate("edge.md2", std::string("md2 ") + arguments));
        ASSERT_NE(mesh, nullptr) << arguments;
        // Running two frames past the end also checks that poses beyond the last frame keep all
        // CORNERS vertices.
        for (u32 f = 0; f < mesh->getFrameCount() + 2; ++f)
            EXPECT_EQ(mesh->getMesh(static_cast<s32>(f))->getMeshBuffer(0)->getVertexCount(), CORNERS);
    }

    // Without key frames the mesh stays as loaded: empty, so that no index names a missing vertex.
    mesh = loadBytes("none.md2", generate("none.md2", "md2 --frames 0"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getFrameCount(), 0u);
    // With no key frames, any frame gives back the mesh itself, and its one buffer has neither
    // vertices nor indices.
    EXPECT_EQ(mesh->getMesh(5), mesh);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 0u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getIndexCount(), 0u);
}
} // namespace
} // namespace morph_test
