// B3D files written chunk by chunk: node transformations, brushes and their textures, shared
// vertices and weights, keys, the driver's options, and hostile chunk sizes and nesting.
#include "ModelBytes.h"

#include "ISkinnedMesh.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "SSkinMeshBuffer.h"
#include "loaders/CB3DMeshFileLoader.h"
#include "support/PngFile.h"

#include <vector>

namespace b3dms3d_test
{
namespace
{
// One TEXS record; texs writes five fixed floats after each.
struct TextureDef
{
    std::string name;
    s32 flags;
    s32 blend;
};

// slots is written once for the whole BRUS chunk, taken from the first brush, so every brush in
// one call must list that many ids.
struct Brush
{
    u32 slots;
    std::vector<s32> ids;
    f32 alpha;
};

// The file's "BB3D" chunk opens with version 1, then the content.
std::string b3dFile(const std::string& content)
{
    return chunk("BB3D", Bytes().i32(1).bytes(content).data);
}

// Texture ids in brushes count TEXS records from 0 in the order given.
std::string texs(const std::vector<TextureDef>& defs)
{
    Bytes b;
    for (const TextureDef& d : defs)
        b.text(d.name).i32(d.flags).i32(d.blend).floats({0, 0, 1, 1, 0});
    return chunk("TEXS", b.data);
}

std::string brus(const std::vector<Brush>& brushes)
{
    Bytes b;
    b.i32(static_cast<s32>(brushes.empty() ? 0 : brushes[0].slots));
    for (const Brush& br : brushes)
    {
        // Each brush is white except for its alpha, the fourth float, and then its ids follow one
        // per slot.
        b.text("brush").floats({1, 1, 1, br.alpha, 0}).i32(1).i32(0);
        for (s32 id : br.ids)
            b.i32(id);
    }
    return chunk("BRUS", b.data);
}

// The seven floats after the position leave the node unscaled and unrotated, so a child's position
// only adds its offset to its parent's.
std::string node(const std::string& name, const core::vector3df& pos, const std::string& children)
{
    return chunk("NODE", Bytes().text(name).floats({pos.X, pos.Y, pos.Z, 1, 1, 1, 1, 0, 0, 0}).bytes(children).data);
}

//! Positions only (no normals, no colours, no coordinates).
std::string vrts(const std::vector<core::vector3df>& positions)
{
    Bytes b;
    b.i32(0).i32(0).i32(0);
    for (const core::vector3df& p : positions)
        b.floats({p.X, p.Y, p.Z});
    return chunk("VRTS", b.data);
}

// Triangle ids are relative to the mesh's vertices; the loader adds the mesh's first file vertex
// to each.
std::string tris(s32 brush, const std::vector<s32>& ids)
{
    Bytes b;
    b.i32(brush);
    for (s32 id : ids)
        b.i32(id);
    return chunk("TRIS", b.data);
}

std::string mesh(s32 brush, const std::string& content)
{
    return chunk("MESH", Bytes().i32(brush).bytes(content).data);
}

// Weights pair a vertex id, counted across the whole file, with a weight.
std::string bone(const std::vector<std::pair<s32, f32>>& weights)
{
    Bytes b;
    for (const auto& w : weights)
        b.i32(w.first).f32(w.second);
    return chunk("BONE", b.data);
}

const std::vector<core::vector3df> TRIANGLE = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

//! A mesh of one triangle, optionally painted with a brush.
std::string triangleMesh(s32 brush = -1)
{
    return mesh(brush, vrts(TRIANGLE) + tris(-1, {0, 1, 2}));
}

// Returns null for a mesh that is not skinned; the tests dereference it unchecked.
scene::ISkinnedMesh* skinned(scene::IAnimatedMesh* m)
{
    return dynamic_cast<scene::ISkinnedMesh*>(m);
}

class B3DLoaderTest : public ModelTest
{
protected:
    // The caller drops a non-null result.
    scene::IAnimatedMesh* loadB3d(const std::string& bytes, const std::string& name = "model.b3d")
    {
        return load(loader, bytes, name);
    }

    // Counts exact matches, so a warning that repeats across loads can be counted.
    size_t linesWith(const std::string& text) const
    {
        size_t n = 0;
        for (const auto& l : log.lines)
            n += l.text == text;
        return n;
    }

    scene::CB3DMeshFileLoader loader{smgr};
};

TEST_F(B3DLoaderTest, RefusesAFileWithoutItsHeaderAndFindsItsExtension)
{
    // A header tag other than "BB3D" is refused and logged.
    EXPECT_EQ(nullptr, loadB3d(chunk("BB3X", Bytes().i32(1).data)));
    EXPECT_TRUE(log.contains("File is not a b3d file. Loading failed (No header found)", ELL_ERROR));
    EXPECT_TRUE(loader.isALoadableFileExtension("a/model.b3d"));
    EXPECT_FALSE(loader.isALoadableFileExtension("model.b3"));
}

TEST_F(B3DLoaderTest, NodesMoveTheirMeshesAndMissingNormalsAreComputed)
{
    const std::string file =
        b3dFile(node("outer", {1, 2, 3}, triangleMesh() + node("inner", {0, 0, 1}, triangleMesh())));
    scene::IAnimatedMesh* m = loadB3d(file);
    ASSERT_NE(nullptr, m);
    auto& buffers = skinned(m)->getMeshBuffers();
    ASSERT_EQ(2u, buffers.size());
    const core::vector3df offsets[] = {{1, 2, 3}, {1, 2, 4}};
    for (u32 b = 0; b < 2; ++b)
    {
        ASSERT_EQ(3u, buffers[b]->getVertexCount());
        EXPECT_EQ(3u, buffers[b]->getIndexCount());
        for (u32 i = 0; i < 3; ++i)
        {
            EXPECT_EQ(TRIANGLE[i] + offsets[b], buffers[b]->getPosition(i)) << b << " " << i;
            // No normals are in the file, so they are computed from the triangle, which lies in
            // the z = 0 plane.
            EXPECT_EQ(core::vector3df(0, 0, -1), buffers[b]->getNormal(i));
        }
    }
    m->drop();
}

TEST_F(B3DLoaderTest, BrushesChooseSlotsTypesAndTexturesBesideTheModel)
{
    const std::vector<TextureDef> defs = {
        {"C:\\maps\\a.png", 0, 1}, {"/elsewhere/b.png", 0x10000, 5}, {"c.png", 0, 1}, {"d.png", 2, 1}};
    const char* files[] = {"a.png", "b.png", "c.png", "d.png"};
    // The model file is written into models/, and the four images beside it are where the full and
    // foreign paths in defs are found.
    test_support::writeBytes(folder.path("models/tree.b3d"), "");
    for (const char* f : files)
        ASSERT_TRUE(
            test_support::WritePng(folder.path(std::string("models/") + f), 2, 2, std::vector<uint8_t>(16, 200)));

    struct Case
    {
        Brush brush;
        video::E_MATERIAL_TYPE type;
        bool zWrite;
        s32 layer0, layer1;
    };
    const Case cases[] = {
        {{2, {1, 0}, 1.f}, video::EMT_LIGHTMAP_M2, true, 0, 1}, // flagged texture swapped into slot 1
        {{2, {1, 0}, 0.5f}, video::EMT_TRANSPARENT_VERTEX_ALPHA, false, 0, 1},
        {{1, {1}, 1.f}, video::EMT_LIGHTMAP_M2, true, -1, 1}, // n = 1: moved to slot 1, stays
        {{2, {1, -1}, 1.f}, video::EMT_SOLID, true, 1, -1},   // n = 2: the swap is undone
        {{2, {-1, 7}, 1.f}, video::EMT_SOLID, true, -1, -1},  // out-of-range id: no texture
        {{2, {-1, 7}, 0.5f}, video::EMT_TRANSPARENT_VERTEX_ALPHA, false, -1, -1},
        {{2, {-1, 2}, 1.f}, video::EMT_SOLID, true, 2, -1}, // moved down into slot 0
        {{1, {0}, 0.999f}, video::EMT_TRANSPARENT_VERTEX_ALPHA, false, 0, -1},
        {{1, {3}, 1.f}, video::EMT_TRANSPARENT_ALPHA_CHANNEL, false, 3, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "ids " << c.brush.ids[0] << " alpha " << c.brush.alpha);
        scene::IAnimatedMesh* m = loadB3d(b3dFile(texs(defs) + brus({c.brush}) + node("n", {0, 0, 0}, triangleMesh(0))),
                                          folder.path("models/tree.b3d"));
        ASSERT_NE(nullptr, m);
        const video::SMaterial& mat = m->getMeshBuffer(0)->getMaterial();
        EXPECT_EQ(c.type, mat.MaterialType);
        // Each case with a brush alpha below 1 also turns off depth writes.
        EXPECT_EQ(c.zWrite, mat.getFlag(video::EMF_ZWRITE_ENABLE));
        const s32 layers[] = {c.layer0, c.layer1};
        for (u32 i = 0; i < 2; ++i)
        {
            video::ITexture* expected =
                layers[i] < 0 ? nullptr : driver->getTexture((folder.path("models/") + files[layers[i]]).c_str());
            EXPECT_EQ(expected, mat.getTexture(i)) << "layer " << i;
        }
        m->drop();
    }
}

TEST_F(B3DLoaderTest, TooManyTexturesWarnsOncePerFile)
{
    // Five textures plus an empty sixth slot exceed what one material holds.
    const std::vector<TextureDef> defs(5, TextureDef{"x.png", 0, 1});
    const Brush crowded{6, {0, 1, 2, 3, 4, -1}, 1.f};
    const std::string file = b3dFile(texs(defs) + brus({crowded, crowded}) + node("n", {0, 0, 0}, triangleMesh(1)));
    for (int round = 1; round <= 2; ++round)
    {
        scene::IAnimatedMesh* m = loadB3d(file);
        ASSERT_NE(nullptr, m);
        m->drop();
        // The log is not cleared, so the count rises by exactly one per load even though two
        // brushes carry too many.
        EXPECT_EQ(size_t(round), linesWith("Too many textures used in one material"));
    }
}

TEST_F(B3DLoaderTest, TextureLoadingLeavesTheDriverOptionsAsFound)
{
    ASSERT_TRUE(test_support::WritePng(folder.path("t.png"), 2, 2, std::vector<uint8_t>(16, 9)));
    const std::string file =
        b3dFile(texs({{"t.png", 0x8, 1}}) + brus({{1, {0}, 1.f}}) + node("n", {0, 0, 0}, triangleMesh(0)));
    const u32 choices[] = {0, video::EDO_TEXTURE_ALWAYS_16_BIT, video::EDO_TEXTURE_ALWAYS_32_BIT,
                           video::EDO_TEXTURE_OPTIMIZED_FOR_QUALITY, video::EDO_TEXTURE_OPTIMIZED_FOR_SPEED};
    for (u32 choice : choices)
        for (bool mipMaps : {false, true})
        {
            driver->setOption(video::EDO_TEXTURE_BIT_CHOICE, false);
            if (choice)
                driver->setOption(choice, true);
            driver->setOption(video::EDO_CREATE_MIP_MAPS, mipMaps);
            // Emptying the cache makes each load create its texture again under the options just
            // set.
            driver->removeAllTextures();
            scene::IAnimatedMesh* m = loadB3d(file, folder.path("m.b3d"));
            ASSERT_NE(nullptr, m);
            EXPECT_NE(nullptr, m->getMeshBuffer(0)->getMaterial().getTexture(0));
            m->drop();
            for (u32 bit = 1; bit <= 16; bit <<= 1)
                EXPECT_EQ((choice | (mipMaps ? 16u : 0u)) & bit ? true : false, driver->getOption(bit))
                    << "choice " << choice << " mip " << mipMaps << " bit " << bit;
        }
}

TEST_F(B3DLoaderTest, WeightsFollowTheLastCopyAndBoneIdsCountTheWholeFile)
{
    // Mesh one: vertices 0..3; vertex 0 is used by both of its buffers. Mesh two: file vertices 4..6.
    const std::string first =
        mesh(-1, vrts({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}) + tris(-1, {0, 1, 2}) + tris(-1, {0, 2, 3}));
    const std::string keys = chunk("KEYS", Bytes().i32(7).i32(1).floats({1, 2, 3, 1, 1, 1, 1, 0, 0, 0}).data);
    const std::string file =
        b3dFile(node("root", {0, 0, 0},
                     first + bone({{0, 1.f}, {99, 1.f}, {-1, 1.f}}) + keys +
                         node("child", {0, 0, 0},
                              triangleMesh() + bone({{4, 1.f}}) + chunk("ANIM", Bytes().i32(0).i32(0).f32(1).data)) +
                         node("empty", {0, 0, 0}, bone({}))));
    scene::IAnimatedMesh* m = loadB3d(file);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(1u, linesWith("B3dMeshLoader: Warning, different meshbuffers linking to the same vertex, this "
                            "will cause problems with animated meshes"));
    EXPECT_EQ(2u, linesWith("B3dMeshLoader: Weight has bad vertex id (no link to meshbuffer index found)"));

    scene::ISkinnedMesh* s = skinned(m);
    ASSERT_EQ(3u, s->getMeshBuffers().size());
    EXPECT_EQ(3u, s->getMeshBuffers()[0]->getVertexCount());
    EXPECT_EQ(3u, s->getMeshBuffers()[1]->getVertexCount());
    const auto& joints = s->getAllJoints();
    ASSERT_EQ(3u, joints.size());
    ASSERT_EQ(1u, joints[0]->Weights.size());
    // The weight on file vertex 0 goes to its last copy: buffer 1, vertex 0 of that buffer.
    EXPECT_EQ(1u, joints[0]->Weights[0].BufferId);
    EXPECT_EQ(0u, joints[0]->Weights[0].VertexId);
    ASSERT_EQ(1u, joints[1]->Weights.size());
    // File vertex 4 is mesh two's first vertex, so it becomes vertex 0 of buffer 2.
    EXPECT_EQ(2u, joints[1]->Weights[0].BufferId);
    EXPECT_EQ(0u, joints[1]->Weights[0].VertexId);
    // An empty BONE chunk still adds a joint, the third, with no weights.
    EXPECT_TRUE(joints[2]->Weights.empty());

    // One record of each kind at frame 1; the mesh pads every list with a copy at frame 0.
    ASSERT_EQ(2u, joints[0]->PositionKeys.size());
    ASSERT_EQ(2u, joints[0]->ScaleKeys.size());
    ASSERT_EQ(2u, joints[0]->RotationKeys.size());
    EXPECT_EQ(1.f, joints[0]->PositionKeys[1].Frame);
    EXPECT_EQ(1.f, joints[0]->ScaleKeys[1].Frame);
    EXPECT_EQ(1.f, joints[0]->RotationKeys[1].Frame);
    EXPECT_EQ(core::vector3df(1, 2, 3), joints[0]->PositionKeys[1].Position);
    m->drop();
}

TEST_F(B3DLoaderTest, ATriangleBrushFadesOnlyOpaqueVertices)
{
    Bytes v;
    v.i32(2).i32(0).i32(0);
    // A first flag of 2 adds four colour floats after each position; vertex 1 has alpha 0.4.
    v.floats({0, 0, 0, 1, 1, 1, 1}).floats({1, 0, 0, 1, 1, 1, 0.4f}).floats({0, 1, 0, 1, 1, 1, 1});
    const std::string file =
        b3dFile(brus({{0, {}, 0.5f}}) + node("n", {0, 0, 0}, mesh(-1, chunk("VRTS", v.data) + tris(0, {0, 1, 2}))));
    scene::IAnimatedMesh* m = loadB3d(file);
    ASSERT_NE(nullptr, m);
    auto* b = skinned(m)->getMeshBuffers()[0];
    EXPECT_EQ(127u, b->getVertex(0)->Color.getAlpha());
    // Opaque vertices take the brush's 0.5 (127), while vertex 1 keeps its own 0.4 (102).
    EXPECT_EQ(102u, b->getVertex(1)->Color.getAlpha());
    EXPECT_EQ(127u, b->getVertex(2)->Color.getAlpha());
    m->drop();
}

TEST_F(B3DLoaderTest, HostileChunkSizesAndNestingEndCleanly)
{
    // Sizes of -8, 0 and 2^30 sit both inside a node and after it, and the file must still load.
    const std::string oddChunks = Bytes().bytes("JUNK").i32(-8).bytes("JUNK").i32(0).bytes("JUNK").i32(1 << 30).data;
    scene::IAnimatedMesh* m = loadB3d(b3dFile(node("n", {0, 0, 0}, oddChunks) + oddChunks));
    ASSERT_NE(nullptr, m);
    m->drop();

    struct Depth
    {
        int levels;
        bool loads;
    };
    // Nesting up to 256 nodes loads, and any deeper fails.
    for (Depth d : {Depth{256, true}, Depth{257, false}, Depth{10000, false}})
    {
        // Headers first, each node's size covering the nodes inside it.
        const std::string fixed = Bytes().text("n").floats({0, 0, 0, 1, 1, 1, 1, 0, 0, 0}).data;
        Bytes nested;
        for (int i = 0; i < d.levels; ++i)
            nested.bytes("NODE").i32(s32((d.levels - i) * (fixed.size() + 8) - 8)).bytes(fixed);
        m = loadB3d(b3dFile(nested.data));
        EXPECT_EQ(d.loads, m != nullptr) << d.levels;
        if (m)
            m->drop();
    }

    // A triangle id that passes the 32-bit range once the mesh's first vertex is added to it.
    m = loadB3d(b3dFile(node("n", {0, 0, 0}, triangleMesh() + mesh(-1, vrts(TRIANGLE) + tris(-1, {0x7FFFFFFF, 1, 2})))));
    EXPECT_EQ(nullptr, m);
    EXPECT_TRUE(log.contains("Illegal vertex index found", ELL_ERROR));

    // Every truncation of a full file ends without reading outside it.
    const std::string full = b3dFile(texs({{"x.png", 0, 1}}) + brus({{1, {0}, 1.f}}) +
                                     node("n", {1, 2, 3}, triangleMesh(0) + bone({{0, 1.f}})));
    // Nothing is asserted: each prefix only has to load or fail without crashing, and any mesh it
    // returns is dropped.
    for (size_t size = 0; size < full.size(); ++size)
        if (scene::IAnimatedMesh* cut = loadB3d(full.substr(0, size)))
            cut->drop();
}

TEST_F(B3DLoaderTest, ABufferNeedingMoreThan65536VerticesFails)
{
    for (u32 count : {65536u, 65537u})
    {
        std::vector<core::vector3df> positions(count);
        for (u32 i = 0; i < count; ++i)
            positions[i] = core::vector3df(f32(i), 0, 0);
        std::vector<s32> ids;
        for (u32 i = 0; i < count; ++i)
            ids.push_back(s32(i));
        // Ids are padded with vertex 0 up to a multiple of three.
        while (ids.size() % 3)
            ids.push_back(0);
        scene::IAnimatedMesh* m = loadB3d(b3dFile(node("n", {0, 0, 0}, mesh(-1, vrts(positions) + tris(-1, ids)))));
        // 65536 vertices still fit 16-bit indices (0 to 65535), and one more fails the whole load.
        EXPECT_EQ(count == 65536u, m != nullptr) << count;
        if (m)
            m->drop();
    }
}

TEST_F(B3DLoaderTest, TheSceneManagerLoadsB3dFiles)
{
    test_support::writeBytes(folder.path("scene.b3d"), b3dFile(node("n", {0, 0, 0}, triangleMesh())));
    // A mesh from getMesh is held by the scene manager's cache, so the test does not drop it.
    scene::IAnimatedMesh* m = smgr->getMesh(folder.path("scene.b3d").c_str());
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(1u, m->getMeshBufferCount());
}
} // namespace
} // namespace b3dms3d_test
