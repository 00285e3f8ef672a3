// MS3D files written field by field: versions, the mirrored z axis and reversed corners, vertex
// sharing, keys, version-4 weights and trailing data, textures, joint parents and hostile files.
#include "ModelBytes.h"

#include "ISkinnedMesh.h"
#include "IVideoDriver.h"
#include "SSkinMeshBuffer.h"
#include "loaders/CMS3DMeshFileLoader.h"
#include "support/PngFile.h"

#include <vector>

namespace b3dms3d_test
{
namespace
{
// One triangle record as bytes() writes it: three vertex numbers, the normal repeated for each
// corner, the s texture coordinate of each corner, zeros for t, smoothing group 1, then the group
// byte.
struct Triangle
{
    u16 v[3];
    core::vector3df normal;
    f32 s[3];
    u8 group;
};

struct Joint
{
    std::string name;
    // Matched against the other joints' names; an empty name leaves the joint a root, as in the
    // last case of the loop test.
    std::string parent;
    core::vector3df position;
    //! Position keys: time, x, y, z.
    std::vector<std::vector<f32>> positionKeys;
};

// A whole MS3D file given by its counts and values; bytes() writes fixed values for every field
// the tests do not vary.
struct Ms3d
{
    // Written right after the ten-byte id; only 3 and 4 are expected to load.
    s32 version = 3;
    std::vector<core::vector3df> vertices;
    // Bone number of each vertex; vertices past this list get -1, which lands in the byte as 255.
    std::vector<s8> bones;
    std::vector<Triangle> triangles;
    //! Triangle count and material number of each group.
    std::vector<std::pair<u16, u8>> groups;
    std::vector<std::string> textures;
    f32 fps = 24.f;
    std::vector<Joint> joints;
    //! Everything after the joints.
    std::string tail;

    // Writes header, vertices, triangles, groups, materials, animation header and joints in that
    // order, then appends tail unchanged. Counts are cut to 16 bits, so more than 65,535 of
    // anything wraps.
    std::string bytes() const
    {
        Bytes b;
        b.bytes("MS3D000000").i32(version).u16(u16(vertices.size()));
        for (size_t i = 0; i < vertices.size(); ++i)
            b.u8(0)
                .floats({vertices[i].X, vertices[i].Y, vertices[i].Z})
                .u8(u8(i < bones.size() ? bones[i] : -1))
                .u8(1);
        b.u16(u16(triangles.size()));
        for (const Triangle& t : triangles)
        {
            b.u16(0).u16(t.v[0]).u16(t.v[1]).u16(t.v[2]);
            for (int k = 0; k < 3; ++k)
                b.floats({t.normal.X, t.normal.Y, t.normal.Z});
            b.floats({t.s[0], t.s[1], t.s[2]}).floats({0, 0, 0}).u8(1).u8(t.group);
        }
        b.u16(u16(groups.size()));
        for (const auto& g : groups)
        {
            // A group's triangle list is always 0 to count minus 1, whatever group byte the
            // triangles carry, so a count of 5 with one triangle names four triangles that do not
            // exist.
            b.u8(0).field("group", 32).u16(g.first);
            for (u16 i = 0; i < g.first; ++i)
                b.u16(i);
            b.u8(g.second);
        }
        b.u16(u16(textures.size()));
        // Each material has ambient 0.2, diffuse (0.5, 0.25, 1, 1), shininess 10 and transparency
        // 1, mode 0, the texture name in 128 bytes and an empty alpha-map name.
        for (const std::string& t : textures)
            b.field("material", 32)
                .floats({0.2f, 0.2f, 0.2f, 1, 0.5f, 0.25f, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 10, 1})
                .u8(0)
                .field(t, 128)
                .field("", 128);
        b.f32(fps).f32(0).i32(0).u16(u16(joints.size()));
        for (const Joint& j : joints)
        {
            // Flag, name, parent name and zero rotation, then position, no rotation keys and one
            // position key per entry.
            b.u8(0).field(j.name, 32).field(j.parent, 32).floats({0, 0, 0});
            b.floats({j.position.X, j.position.Y, j.position.Z}).u16(0).u16(u16(j.positionKeys.size()));
            for (const auto& k : j.positionKeys)
                b.floats({k[0], k[1], k[2], k[3]});
        }
        // Version-4 sections or damage in tail follow the joints byte for byte.
        return b.data + tail;
    }
};

//! One triangle of three distinct vertices, in group 0 with material 0.
Ms3d oneTriangle()
{
    Ms3d f;
    f.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    f.triangles = {{{0, 1, 2}, {0, 0, 1}, {0.1f, 0.2f, 0.3f}, 0}};
    f.groups = {{1, 0}};
    // One material with an empty texture name, so group material 0 resolves.
    f.textures = {""};
    return f;
}

//! Version 4 with empty comments and one weight record per vertex (sub-version 2).
std::string weightSection(const std::vector<std::vector<u8>>& records)
{
    Bytes b;
    b.i32(1).i32(0).i32(0).i32(0).i32(0).i32(2);
    for (const auto& r : records)
        b.raw(r.data(), 6).i32(0);
    return b.data;
}

class MS3DLoaderTest : public ModelTest
{
protected:
    // Null both when the loader fails and when its mesh is not skinned; the name matters only
    // where textures are looked for beside the model.
    scene::ISkinnedMesh* loadMs3d(const std::string& bytes, const std::string& name = "model.ms3d")
    {
        return dynamic_cast<scene::ISkinnedMesh*>(load(loader, bytes, name));
    }

    // Built after ModelTest's constructor, so the driver it takes already exists.
    scene::CMS3DMeshFileLoader loader{driver};
};

TEST_F(MS3DLoaderTest, AcceptsVersionsThreeAndFourOnly)
{
    for (s32 version : {2, 3, 4, 5})
    {
        Ms3d f = oneTriangle();
        f.version = version;
        scene::ISkinnedMesh* m = loadMs3d(f.bytes());
        EXPECT_EQ(version == 3 || version == 4, m != nullptr) << version;
        if (m)
            m->drop();
    }
    // Only the two refused versions may log, one line each.
    EXPECT_EQ(2u, log.lines.size());
    EXPECT_TRUE(log.contains("Only Milkshape3D version 3 and 4 (1.3 to 1.8) is supported. Loading failed", ELL_ERROR));
}

TEST_F(MS3DLoaderTest, MirrorsZReversesCornersAndSharesNearlyEqualVertices)
{
    Ms3d f = oneTriangle();
    f.vertices.push_back({1, 2, 3.0000005f});                             // within the tolerance of vertex 0
    f.triangles.push_back({{3, 2, 1}, {0, 0, 1}, {0.1f, 0.3f, 0.2f}, 0}); // the first triangle's corners
    f.triangles.push_back({{0, 1, 2}, {0, 0, 1}, {0.9f, 0.2f, 0.3f}, 0}); // corner 0 coordinates differ
    f.groups = {{3, 0}};
    scene::ISkinnedMesh* m = loadMs3d(f.bytes());
    ASSERT_NE(nullptr, m);
    ASSERT_EQ(1u, m->getMeshBuffers().size());
    scene::SSkinMeshBuffer* b = m->getMeshBuffers()[0];
    // From triangle 0 in reverse, buffer vertices 0, 1 and 2 are (7,8,9), (4,5,6) and (1,2,3).
    // Triangle 1 reuses all three, vertex 3 matching (1,2,3) within the tolerance and in texture
    // coordinates; triangle 2's corner 0 has s 0.9, so only it becomes vertex 3.
    ASSERT_EQ(4u, b->getVertexCount());
    EXPECT_EQ(core::vector3df(7, 8, -9), b->getPosition(0)); // corner 2 first
    EXPECT_EQ(core::vector3df(4, 5, -6), b->getPosition(1));
    EXPECT_EQ(core::vector3df(1, 2, -3), b->getPosition(2));
    // The normal's z is mirrored like the positions'.
    EXPECT_EQ(core::vector3df(0, 0, -1), b->getNormal(2));
    EXPECT_EQ(core::vector3df(1, 2, -3), b->getPosition(3));
    EXPECT_EQ(0.9f, b->getTCoords(3).X);
    // Triangle 0 gives 0,1,2; triangle 1 gives 1,0,2; triangle 2 gives 0,1,3.
    const u16 expected[] = {0, 1, 2, 1, 0, 2, 0, 1, 3};
    ASSERT_EQ(9u, b->getIndexCount());
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], b->Indices[i]) << i;
    m->drop();
}

TEST_F(MS3DLoaderTest, SharingTakesTheFirstVertexWithinTheTolerance)
{
    // Vertices 0 and 1 lie too far apart to share; vertex 2 lies within the tolerance of both and
    // must take the earlier one, also where they straddle the edge of the search's cells.
    for (f32 edge : {0.f, 1.f / 1024.f, 0.5f, 1000.f})
    {
        Ms3d f;
        // Vertices 3 and 4 lie far off and only complete the three triangles, which differ in
        // their last corner.
        f.vertices = {{edge - 0.7e-6f, 0, 0}, {edge + 0.8e-6f, 0, 0}, {edge + 0.05e-6f, 0, 0}, {5, 5, 5}, {6, 6, 6}};
        for (u16 v = 0; v < 3; ++v)
            f.triangles.push_back({{3, 4, v}, {0, 0, 1}, {0.5f, 0.5f, 0.5f}, 0});
        f.groups = {{3, 0}};
        scene::ISkinnedMesh* m = loadMs3d(f.bytes());
        ASSERT_NE(nullptr, m);
        scene::SSkinMeshBuffer* b = m->getMeshBuffers()[0];
        // Computed in f32 like the loader's values: at edge 1000 a float step is about 6e-5, so
        // all three x values round to 1000 and merge into 3 vertices; at the smaller edges
        // vertices 0 and 1 stay 1.5e-6 apart, giving 4.
        const bool apart = (edge + 0.8e-6f) - (edge - 0.7e-6f) > 1e-6f;
        EXPECT_EQ(apart ? 4u : 3u, b->getVertexCount()) << edge;
        // Corners are reversed, so index 6 is vertex 2's slot in the third triangle, which must be
        // vertex 0's slot 0.
        EXPECT_EQ(0u, b->Indices[6]) << edge;
        m->drop();
    }
}

TEST_F(MS3DLoaderTest, PositionKeysAddTheJointPositionAtFramesPerSecond)
{
    struct Case
    {
        f32 fps;
        f32 frame;
    };
    for (Case c : {Case{24.f, 48.f}, Case{0.5f, 2.f}})
    {
        Ms3d f = oneTriangle();
        f.fps = c.fps;
        // One key at time 2 moving by (0.5, 0, 1) from the joint's position (1, 2, 3).
        f.joints = {{"bone", "", {1, 2, 3}, {{2, 0.5f, 0, 1}}}};
        scene::ISkinnedMesh* m = loadMs3d(f.bytes());
        ASSERT_NE(nullptr, m);
        const auto& keys = m->getAllJoints()[0]->PositionKeys;
        ASSERT_FALSE(keys.empty());
        // At 24 fps time 2 gives frame 48; at 0.5 fps the expected frame is 2, not the 1 that time
        // times fps would give.
        EXPECT_EQ(c.frame, keys.getLast().Frame) << c.fps;
        // (1,2,3) plus (0.5,0,1) is (1.5,2,4), with z mirrored to -4.
        EXPECT_EQ(core::vector3df(1.5f, 2, -4), keys.getLast().Position);
        m->drop();
    }
}

TEST_F(MS3DLoaderTest, VersionFourWeightsShareWhatTheBytesLeave)
{
    struct Case
    {
        std::vector<u8> weightBytes;
        //! Strength on joints 0..3 after the mesh normalises them.
        f32 strengths[4];
    };
    // Bytes 50,50,0 leave nothing for joint 3 and split joints 0 and 1 evenly; bytes 0,0,0 leave
    // joints 0 and 3 with half each.
    const Case cases[] = {{{50, 50, 0}, {0.5f, 0.5f, 0, 0}}, {{0, 0, 0}, {0.5f, 0, 0, 0.5f}}};
    for (const Case& c : cases)
    {
        Ms3d f = oneTriangle();
        f.version = 4;
        f.bones = {0, -1, -1};
        f.joints = {{"j0", "", {}, {}}, {"j1", "", {}, {}}, {"j2", "", {}, {}}, {"j3", "", {}, {}}};
        // Only vertex 0 has a bone; its record's bone bytes 1, 2 and 3 add joints 1 to 3.
        std::vector<u8> record = {1, 2, 3};
        record.insert(record.end(), c.weightBytes.begin(), c.weightBytes.end());
        f.tail = weightSection({record, {255, 255, 255, 0, 0, 0}, {255, 255, 255, 0, 0, 0}});
        scene::ISkinnedMesh* m = loadMs3d(f.bytes());
        ASSERT_NE(nullptr, m);
        for (u32 j = 0; j < 4; ++j)
        {
            // Sums every weight the joint holds, so a joint with none totals 0.
            f32 total = 0.f;
            const auto& weights = m->getAllJoints()[j]->Weights;
            for (u32 w = 0; w < weights.size(); ++w)
                total += weights[w].Strength;
            EXPECT_NEAR(c.strengths[j], total, 1e-6) << "joint " << j << " bytes " << int(c.weightBytes[0]);
        }
        m->drop();
    }
}

TEST_F(MS3DLoaderTest, TrailingBytesAfterTheWeightsMustHoldTheJointExtension)
{
    const u32 joints = 2;
    // A 4-byte word plus 12 bytes per joint: 28 bytes for two joints.
    const u32 extension = 4 + 12 * joints;
    // Only no trailing bytes or exactly 28 may load; 1 and 27 must fail as corrupted.
    for (u32 extra : {0u, 1u, extension - 1, extension})
    {
        Ms3d f = oneTriangle();
        f.version = 4;
        f.joints = {{"a", "", {}, {}}, {"b", "a", {}, {}}};
        f.tail = weightSection({{255, 255, 255, 0, 0, 0}, {255, 255, 255, 0, 0, 0}, {255, 255, 255, 0, 0, 0}}) +
                 std::string(extra, '\0');
        // Cleared each round so the message found belongs to this load.
        log.lines.clear();
        scene::ISkinnedMesh* m = loadMs3d(f.bytes());
        const bool loads = extra == 0 || extra == extension;
        EXPECT_EQ(loads, m != nullptr) << extra;
        if (!loads)
        {
            EXPECT_TRUE(log.contains("Loading failed. Corrupted data found", ELL_ERROR)) << extra;
        }
        if (m)
            m->drop();
    }
}

TEST_F(MS3DLoaderTest, TextureNamesAreTrimmedAndLookedForBesideTheModel)
{
    test_support::writeBytes(folder.path("models/m.ms3d"), "");
    ASSERT_TRUE(test_support::WritePng(folder.path("models/skin.png"), 2, 2, std::vector<uint8_t>(16, 50)));
    Ms3d f = oneTriangle();
    // The first name must load once its spaces, tab and line ends are trimmed and it is looked for
    // in the model's folder; the second is blank and gives no texture.
    f.textures = {" \t C:\\art\\skin.png \r\n", " \t "};
    // Group 0 names material 1, so the triangle goes to buffer 1; diffuse 0.5, 0.25, 1, 1 scaled
    // by 255 gives 127, 63, 255 and alpha 255.
    f.groups = {{1, 1}};
    scene::ISkinnedMesh* m = loadMs3d(f.bytes(), folder.path("models/m.ms3d"));
    ASSERT_NE(nullptr, m);
    // One buffer per material, even though buffer 0 gets no triangle.
    ASSERT_EQ(2u, m->getMeshBuffers().size());
    EXPECT_EQ(driver->getTexture(folder.path("models/skin.png").c_str()),
              m->getMeshBuffers()[0]->Material.getTexture(0));
    EXPECT_EQ(nullptr, m->getMeshBuffers()[1]->Material.getTexture(0));
    // The triangle's group names material 1: its vertices take that material's diffuse colour.
    EXPECT_EQ(video::SColor(255, 127, 63, 255), m->getMeshBuffers()[1]->getVertex(0)->Color);
    m->drop();
}

TEST_F(MS3DLoaderTest, OutOfRangeNumbersStayInsideTheArrays)
{
    // A material past the buffers uses buffer 0 and white.
    Ms3d f = oneTriangle();
    f.groups = {{1, 7}};
    scene::ISkinnedMesh* m = loadMs3d(f.bytes());
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(3u, m->getMeshBuffers()[0]->getIndexCount());
    EXPECT_EQ(video::SColor(0xFFFFFFFF), m->getMeshBuffers()[0]->getVertex(0)->Color);
    m->drop();

    // A group number past the groups, and group triangle counts above the triangles.
    f = oneTriangle();
    f.triangles[0].group = 9;
    // The group lists triangles 0 to 4 though only triangle 0 exists, and that triangle's group
    // byte is 9.
    f.groups = {{5, 0}};
    m = loadMs3d(f.bytes());
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(3u, m->getMeshBuffers()[0]->getIndexCount());
    m->drop();

    // A vertex number past the vertices refuses the file.
    f = oneTriangle();
    f.triangles[0].v[1] = 3;
    EXPECT_EQ(nullptr, loadMs3d(f.bytes()));
    EXPECT_TRUE(log.contains("Loading failed. Corrupted data found.", ELL_ERROR));
}

TEST_F(MS3DLoaderTest, TrianglesOutOfGroupOrderNeverGiveABufferIndicesPastItsVertices)
{
    // The triangles of group 1 (material 1) come first: handed out in group order, group 0 gets
    // that triangle's indices and group 1 those of group 0's second triangle, past its three vertices.
    Ms3d f;
    for (int v = 0; v < 9; ++v)
        f.vertices.push_back({f32(v), 0, 0});
    f.triangles = {{{0, 1, 2}, {0, 0, 1}, {0, 0, 0}, 1},
                   {{3, 4, 5}, {0, 0, 1}, {0, 0, 0}, 0},
                   {{6, 7, 8}, {0, 0, 1}, {0, 0, 0}, 0}};
    // Group 0 lists triangles 0 and 1 and group 1 lists triangle 0, since bytes() always numbers
    // from 0.
    f.groups = {{2, 0}, {1, 1}};
    f.textures = {"", ""};
    scene::ISkinnedMesh* m = loadMs3d(f.bytes());
    ASSERT_NE(nullptr, m);
    ASSERT_EQ(2u, m->getMeshBuffers().size());
    for (u32 k = 0; k < 2; ++k)
    {
        const scene::SSkinMeshBuffer& b = *m->getMeshBuffers()[k];
        for (u32 i = 0; i < b.getIndexCount(); ++i)
            EXPECT_LT(static_cast<const u16*>(b.getIndices())[i], b.getVertexCount()) << k;
    }
    EXPECT_EQ(6u, m->getMeshBuffers()[0]->getIndexCount());
    EXPECT_EQ(0u, m->getMeshBuffers()[1]->getIndexCount());
    EXPECT_TRUE(log.contains("Dropped triangles naming vertices past the end of their mesh buffer", ELL_WARNING));
    m->drop();
}

TEST_F(MS3DLoaderTest, ParentsThatWouldMakeALoopStayRoots)
{
    struct Case
    {
        std::vector<Joint> joints;
        size_t roots;
    };
    const Case cases[] = {
        {{{"A", "B", {}, {}}, {"B", "A", {}, {}}}, 1},
        {{{"A", "A", {}, {}}}, 1},
        {{{"A", "C", {}, {}}, {"B", "A", {}, {}}, {"C", "B", {}, {}}}, 1},
        {{{"A", "", {}, {}}, {"B", "A", {}, {}}}, 1},
    };
    for (const Case& c : cases)
    {
        Ms3d f = oneTriangle();
        f.joints = c.joints;
        f.bones = {0, 1, 0};
        scene::ISkinnedMesh* m = loadMs3d(f.bytes());
        ASSERT_NE(nullptr, m);
        size_t children = 0;
        const auto& joints = m->getAllJoints();
        for (u32 j = 0; j < joints.size(); ++j)
            children += joints[j]->Children.size();
        // Each child is counted once, so joints minus children gives the roots; every case, loop
        // or not, expects one.
        EXPECT_EQ(c.roots, m->getAllJoints().size() - children) << c.joints.size();
        m->drop();
    }
}

TEST_F(MS3DLoaderTest, EveryTruncationEndsCleanly)
{
    Ms3d f = oneTriangle();
    f.version = 4;
    // A joint with a key, bones and version-4 weight records, so a cut can fall inside every
    // section.
    f.joints = {{"a", "", {1, 2, 3}, {{1, 0, 0, 0}}}};
    f.bones = {0, 0, 0};
    f.tail = weightSection({{0, 255, 255, 0, 0, 0}, {0, 255, 255, 0, 0, 0}, {0, 255, 255, 0, 0, 0}});
    const std::string full = f.bytes();
    // Every prefix from 0 bytes to one short of the file; each may load or fail, but must return.
    for (size_t size = 0; size < full.size(); ++size)
        if (scene::ISkinnedMesh* m = loadMs3d(full.substr(0, size)))
            m->drop();
    EXPECT_TRUE(log.contains("Loading failed. Corrupted data found.", ELL_ERROR));
}

TEST_F(MS3DLoaderTest, TheSceneManagerLoadsMs3dFiles)
{
    test_support::writeBytes(folder.path("scene.ms3d"), oneTriangle().bytes());
    // The scene manager picks the loader by the .ms3d name and hands the mesh out from its cache,
    // so it is not dropped here.
    scene::IAnimatedMesh* m = smgr->getMesh(folder.path("scene.ms3d").c_str());
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(1u, m->getMeshBufferCount());
}
} // namespace
} // namespace b3dms3d_test
