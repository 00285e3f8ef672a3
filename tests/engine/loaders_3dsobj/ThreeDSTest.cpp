// 3DS files written chunk by chunk: geometry and its axis change, materials and their textures,
// material groups, splitting at the driver's limit, and hostile chunk lengths.
#include "../loaders_b3dms3d/ModelBytes.h"

#include "IMeshBuffer.h"
#include "ITexture.h"
#include "SMeshBuffer.h"
#include "loaders/C3DSMeshFileLoader.h"
#include "support/PngFile.h"

#include <vector>

namespace threeds_test
{
using namespace irr;
using b3dms3d_test::Bytes;

namespace
{
// Builds one chunk as a 16-bit id, then a 32-bit length that counts the 6-byte header plus the
// content, then the content; empty content gives length 6.
std::string chunk(u16 id, const std::string& content)
{
    return Bytes().u16(id).i32(static_cast<s32>(content.size() + 6)).bytes(content).data;
}

// Wraps the body in a 0x4D4D chunk whose first sub-chunk, 0x0002, holds the version as a 32-bit
// integer, followed by a 0x3D3D chunk holding the body; OtherVersionsAreLoggedAndLoaded passes 2
// to get the logged error.
std::string file3ds(const std::string& body, u16 version = 3)
{
    return chunk(0x4D4D, chunk(0x0002, Bytes().i32(version).data) + chunk(0x3D3D, body));
}

// One face group: the material it names and the indices of the object's faces it assigns to that
// material.
struct Group
{
    std::string material;
    std::vector<u16> faces;
};

// Writes one 0x4000 object named "object" with a 0x4100 mesh chunk inside it: 0x4110 holds the
// vertices, 0x4120 the faces with any 0x4130 groups nested after them, and 0x4140 the texture
// coordinates when there are any; corners holds three vertex indices per face.
std::string object(const std::vector<core::vector3df>& vertices, const std::vector<u16>& corners,
                   const std::vector<core::vector2df>& tcoords = {}, const std::vector<Group>& groups = {})
{
    Bytes v;
    v.u16(static_cast<u16>(vertices.size()));
    for (const core::vector3df& p : vertices)
        v.floats({p.X, p.Y, p.Z});
    Bytes f;
    // Counts are written as u16, so six corners give a face count of 2.
    f.u16(static_cast<u16>(corners.size() / 3));
    for (size_t i = 0; i < corners.size(); i += 3)
        f.u16(corners[i]).u16(corners[i + 1]).u16(corners[i + 2]).u16(0);
    for (const Group& g : groups)
    {
        Bytes gb;
        gb.text(g.material).u16(static_cast<u16>(g.faces.size()));
        for (u16 face : g.faces)
            gb.u16(face);
        // Groups go inside the face list's content after the faces, so the loader meets them as
        // sub-chunks of 0x4120.
        f.bytes(chunk(0x4130, gb.data));
    }
    std::string mesh = chunk(0x4110, v.data) + chunk(0x4120, f.data);
    // Only TrianglesSwapYAndZAndReverseTheirCorners and HostileChunksEndCleanly pass coordinates;
    // without them no 0x4140 chunk is written.
    if (!tcoords.empty())
    {
        Bytes t;
        t.u16(static_cast<u16>(tcoords.size()));
        for (const core::vector2df& c : tcoords)
            t.floats({c.X, c.Y});
        mesh += chunk(0x4140, t.data);
    }
    return chunk(0x4000, Bytes().text("object").data + chunk(0x4100, mesh));
}

// A 0xAFFF material chunk whose first sub-chunk, 0xA000, holds the name; the caller's content
// (colours, transparency, shading, maps) follows.
std::string materialChunk(const std::string& name, const std::string& content)
{
    return chunk(0xAFFF, chunk(0xA000, Bytes().text(name).data) + content);
}

// The 0xA300 file name follows the map chunk as its sibling, not inside it, and the map chunk
// holds a 0x0030 percentage only when percent is 0 or more; the default of -1 leaves the map chunk
// empty.
std::string mapChunk(u16 id, const std::string& file, s16 percent = -1)
{
    std::string content;
    if (percent >= 0)
        content += chunk(0x0030, Bytes().u16(static_cast<u16>(percent)).data);
    return chunk(id, content) + chunk(0xA300, Bytes().text(file).data);
}

// Lies in the z = 0 plane; once the loader swaps Y and Z it lies in y = 0, as the first test
// checks.
const std::vector<core::vector3df> TRIANGLE = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

class ThreeDSTest : public b3dms3d_test::ModelTest
{
protected:
    // The scene manager and file system come from ModelTest.
    ThreeDSTest() : loader(smgr, fileSystem) {}
    // Drops every mesh that load3ds recorded, so the tests never drop meshes themselves.
    ~ThreeDSTest() override
    {
        for (scene::IAnimatedMesh* mesh : loaded)
            mesh->drop();
    }

    // A failed load returns null without recording anything; otherwise the mesh is kept for the
    // destructor, its type must be EAMT_3DS, and frame 0 is returned.
    scene::IMesh* load3ds(const std::string& bytes, const std::string& name = "model.3ds")
    {
        scene::IAnimatedMesh* mesh = load(loader, bytes, name);
        if (!mesh)
            return nullptr;
        loaded.push_back(mesh);
        EXPECT_EQ(scene::EAMT_3DS, mesh->getMeshType());
        return mesh->getMesh(0);
    }

    //! A one-triangle model with one material of this content, its group naming it.
    scene::IMeshBuffer* triangleWith(const std::string& materialContent, const std::string& name = "model.3ds")
    {
        // Material "m" is read before the object, and the object's single group gives face 0 to
        // "m"; anything other than exactly one buffer returns null, so the caller's ASSERT_NE
        // fails.
        scene::IMesh* mesh =
            load3ds(file3ds(materialChunk("m", materialContent) + object(TRIANGLE, {0, 1, 2}, {}, {{"m", {0}}})), name);
        return mesh && mesh->getMeshBufferCount() == 1 ? mesh->getMeshBuffer(0) : nullptr;
    }

    // The static_cast holds only for buffers of standard vertices; the tangent buffer in Textures
    // is read through IMeshBuffer instead.
    static const scene::SMeshBuffer* standard(const scene::IMeshBuffer* buffer)
    {
        return static_cast<const scene::SMeshBuffer*>(buffer);
    }

    scene::C3DSMeshFileLoader loader;
    // Every successful load3ds result, dropped in the destructor.
    std::vector<scene::IAnimatedMesh*> loaded;
};

TEST_F(ThreeDSTest, TrianglesSwapYAndZAndReverseTheirCorners)
{
    // The second object has one vertex and a face whose three corners all use it.
    scene::IMesh* mesh = load3ds(
        file3ds(object(TRIANGLE, {0, 1, 2}, {{0.25f, 0.25f}, {1, 0}, {0, 1}}) + object({{2, 2, 2}}, {0, 0, 0})));
    ASSERT_NE(nullptr, mesh);
    // Without materials every object lands in one buffer of the default material.
    ASSERT_EQ(1u, mesh->getMeshBufferCount());
    const scene::SMeshBuffer* buffer = standard(mesh->getMeshBuffer(0));
    EXPECT_EQ(video::EMT_SOLID, buffer->Material.MaterialType);
    // Three vertices come from the first object and three from the second, whose single vertex is
    // repeated for each corner of its face.
    ASSERT_EQ(6u, buffer->Vertices.size());
    // The input corner (0, 1, 0) becomes (0, 0, 1) once Y and Z are swapped.
    const core::vector3df positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    for (u32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(positions[i], buffer->Vertices[i].Pos) << i;
        EXPECT_EQ(core::vector3df(0, -1, 0), buffer->Vertices[i].Normal) << i;
    }
    // U is kept and V is flipped: 1 - 0.25 = 0.75.
    EXPECT_EQ(core::vector2df(0.25f, 0.75f), buffer->Vertices[0].TCoords);
    // Each face (a, b, c) is stored as (a, c, b), and the second object's indices are offset by
    // the first object's three vertices.
    const u16 indices[] = {0, 2, 1, 3, 5, 4};
    ASSERT_EQ(6u, buffer->Indices.size());
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(indices[i], buffer->Indices[i]);
    // A degenerate triangle keeps a zero normal.
    EXPECT_EQ(core::vector3df(0, 0, 0), buffer->Vertices[3].Normal);
    // Swapping Y and Z leaves (2, 2, 2) unchanged, and it sits at index 5 as the last of the three
    // copies.
    EXPECT_EQ(core::vector3df(2, 2, 2), buffer->Vertices[5].Pos);
}

TEST_F(ThreeDSTest, OtherVersionsAreLoggedAndLoaded)
{
    scene::IMesh* mesh = load3ds(file3ds(object(TRIANGLE, {0, 1, 2}), 2));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(1u, mesh->getMeshBufferCount());
    // A version other than 3 is only logged; the mesh still loads.
    EXPECT_TRUE(log.contains("3ds file version is other than 3.", ELL_ERROR));
    // Two bytes are too few for a chunk header.
    EXPECT_EQ(nullptr, load(loader, "MM", "short.3ds"));
    // A whole chunk whose id is not 0x4D4D is refused.
    EXPECT_EQ(nullptr, load(loader, chunk(0x4D4E, ""), "other.3ds"));
}

TEST_F(ThreeDSTest, GroupsWithoutTheirMaterialAreDropped)
{
    const struct
    {
        std::string body;
        u32 buffers;
    } cases[] = {
        // Named materials, but the object's implicit group has no name.
        {materialChunk("m", "") + object(TRIANGLE, {0, 1, 2}), 0},
        {materialChunk("m", "") + object(TRIANGLE, {0, 1, 2}, {}, {{"x", {0}}, {"m", {0, 7}}}), 1},
    };
    for (const auto& c : cases)
    {
        // The log is cleared so that each case must log its own warning.
        log.lines.clear();
        scene::IMesh* mesh = load3ds(file3ds(c.body));
        ASSERT_NE(nullptr, mesh);
        EXPECT_EQ(c.buffers, mesh->getMeshBufferCount());
        EXPECT_TRUE(log.contains("Found no matching material for Group in 3ds file.", ELL_WARNING));
        for (u32 b = 0; b < c.buffers; ++b)
            EXPECT_EQ(3u, mesh->getMeshBuffer(b)->getIndexCount());
    }
}

TEST_F(ThreeDSTest, Materials)
{
    // 0.5 becomes 127, since 0.5 * 255 = 127.5 is cut to 127.
    const std::string rgbFloat = chunk(0x0010, Bytes().floats({1.f, 0.5f, 0.f}).data);
    const video::SColor WHITE(255, 255, 255, 255);
    const struct
    {
        const char* what;
        std::string content;
        video::SColor diffuse;
        video::E_MATERIAL_TYPE type;
        f32 param;
        // The alpha the loader writes into the first vertex's colour.
        u32 vertexAlpha;
        bool wireframe, gouraud, backfaceCulling;
    } cases[] = {
        // clang-format off
        {"float colour", chunk(0xA020, rgbFloat), {255, 255, 127, 0}, video::EMT_SOLID, 0, 255, false, true, true},
        {"byte colour", chunk(0xA020, chunk(0x0011, Bytes().u8(1).u8(2).u8(3).data)), {255, 1, 2, 3}, video::EMT_SOLID, 0, 255, false, true, true},
        {"transparency 50", chunk(0xA050, chunk(0x0030, Bytes().u16(50).data)), WHITE, video::EMT_TRANSPARENT_VERTEX_ALPHA, 0.5f, 127, false, true, true},
        {"transparency 0", chunk(0xA050, chunk(0x0031, Bytes().f32(0.f).data)), WHITE, video::EMT_SOLID, 0, 255, false, true, true},
        {"shading 0", chunk(0xA100, Bytes().u16(0).data), WHITE, video::EMT_SOLID, 0, 255, true, true, true},
        {"shading 1", chunk(0xA100, Bytes().u16(1).data), WHITE, video::EMT_SOLID, 0, 255, false, false, true},
        {"shading 3", chunk(0xA085, "") + chunk(0xA100, Bytes().u16(3).data), WHITE, video::EMT_SOLID, 0, 255, true, true, true},
        {"two-sided", chunk(0xA081, ""), WHITE, video::EMT_SOLID, 0, 255, false, true, false},
        {"unknown colour kind", chunk(0xA020, chunk(0x0099, "abc")), WHITE, video::EMT_SOLID, 0, 255, false, true, true},
        // clang-format on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case loads a fresh file; the fixture keeps every mesh until it ends.
        scene::IMeshBuffer* buffer = triangleWith(c.content);
        ASSERT_NE(nullptr, buffer);
        const video::SMaterial& m = buffer->getMaterial();
        EXPECT_EQ(c.diffuse, m.DiffuseColor);
        EXPECT_EQ(c.type, m.MaterialType);
        EXPECT_FLOAT_EQ(c.param, m.MaterialTypeParam);
        // A 50 percent transparency also lowers each vertex's alpha to 127.
        EXPECT_EQ(c.vertexAlpha, standard(buffer)->Vertices[0].Color.getAlpha());
        EXPECT_EQ(c.wireframe, m.getFlag(video::EMF_WIREFRAME));
        EXPECT_EQ(c.gouraud, m.getFlag(video::EMF_GOURAUD_SHADING));
        EXPECT_EQ(c.backfaceCulling, m.getFlag(video::EMF_BACK_FACE_CULLING));
    }
}

TEST_F(ThreeDSTest, Textures)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16; ++i)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(i * 8), 0, 255});
    // The three images differ in width (4, 2 and 4) or content, so the width shows which file
    // ended up in which layer.
    ASSERT_TRUE(test_support::WritePng(folder.path("skin.png"), 4, 4, rgba));
    ASSERT_TRUE(test_support::WritePng(folder.path("shine.png"), 2, 2, std::vector<uint8_t>(16, 90)));
    ASSERT_TRUE(test_support::WritePng(folder.path("bumps.png"), 4, 4, std::vector<uint8_t>(64, 99)));
    // Giving the model a path inside the folder lets relative and unreachable texture names be
    // found beside it.
    const std::string model = folder.path("model.3ds");

    // A path that does not exist is tried again beside the model; a name before any map is ignored.
    scene::IMeshBuffer* buffer = triangleWith(
        chunk(0xA300, Bytes().text("shine.png").data) + mapChunk(0xA200, "C:\\gone\\skin.png", 100), model);
    ASSERT_NE(nullptr, buffer);
    ASSERT_NE(nullptr, buffer->getMaterial().getTexture(0));
    EXPECT_EQ(4, buffer->getMaterial().getTexture(0)->getSize().Width);
    EXPECT_EQ(video::EMT_SOLID, buffer->getMaterial().MaterialType);

    // With a 0xA220 map added, the 0xA220 image (2 wide) takes layer 0 and the 0xA200 image (4
    // wide) moves to layer 1.
    buffer = triangleWith(mapChunk(0xA200, "skin.png") + mapChunk(0xA220, "shine.png", 50), model);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(video::EMT_REFLECTION_2_LAYER, buffer->getMaterial().MaterialType);
    ASSERT_NE(nullptr, buffer->getMaterial().getTexture(0));
    ASSERT_NE(nullptr, buffer->getMaterial().getTexture(1));
    EXPECT_EQ(2, buffer->getMaterial().getTexture(0)->getSize().Width);
    EXPECT_EQ(4, buffer->getMaterial().getTexture(1)->getSize().Width);

    log.lines.clear();
    // A texture that is not found leaves the material solid and logs a warning.
    buffer = triangleWith(mapChunk(0xA210, "missing.png"), model);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(video::EMT_SOLID, buffer->getMaterial().MaterialType);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_TRUE(log.contains("Could not load a texture for entry in 3ds file", ELL_WARNING));

    // A bump map becomes a normal map, and its buffer a tangent buffer.
    buffer = triangleWith(mapChunk(0xA230, "bumps.png", 50), model);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(video::EVT_TANGENTS, buffer->getVertexType());
    EXPECT_EQ(video::EMT_PARALLAX_MAP_SOLID, buffer->getMaterial().MaterialType);
    // A 50 percent bump map gives a parameter of 0.035.
    EXPECT_FLOAT_EQ(0.035f, buffer->getMaterial().MaterialTypeParam);
    video::ITexture* bumps = buffer->getMaterial().getTexture(1);
    ASSERT_NE(nullptr, bumps);
    ASSERT_EQ(video::ECF_A8R8G8B8, bumps->getColorFormat());
    // The normal map's pixels are read directly as 32-bit A8R8G8B8 values, and unlock follows the
    // checks.
    const u32* pixels = static_cast<const u32*>(bumps->lock(true));
    ASSERT_NE(nullptr, pixels);
    // A flat height field gives one normal everywhere, no longer the grey it was drawn in.
    EXPECT_NE(video::SColor(255, 99, 99, 99).toARGB(), pixels[0]);
    for (u32 i = 1; i < 16; ++i)
        EXPECT_EQ(pixels[0], pixels[i]) << i;
    bumps->unlock();
}

TEST_F(ThreeDSTest, LargeObjectsSplitAtTheDriversLimit)
{
    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_3dsobj/models.py";
    // Generates one object on a 125 by 100 grid, 25000 triangles in all, which the assertions
    // below rely on.
    ASSERT_EQ(0, test_support::runCommand("python3 '" + script + "' 3ds '" + folder.path("big.3ds") +
                                          "' --objects 1 --grid 125 100"));
    const std::string bytes = test_support::readBytes(folder.path("big.3ds"));
    for (const u32 limit : {0xFFFFFFFFu, 65535u, 1000u, 2u})
    {
        SCOPED_TRACE(limit);
        // The loader reads the driver's primitive limit on each load, so one file yields a
        // different split each round.
        driver->maximalPrimitiveCount = limit;
        scene::IMesh* mesh = load3ds(bytes);
        ASSERT_NE(nullptr, mesh);
        // The limit is capped at 65535 and 3 is kept in reserve: 2^32-1 and 65535 give 65532 / 3 +
        // 1 = 21845 triangles and 2 buffers; 1000 gives 997 / 3 + 1 = 333 and 76 buffers; 2 gives
        // 0 / 3 + 1 = 1 and 25000 buffers.
        const u32 perBuffer = (limit < 65535u ? (limit > 3 ? limit - 3 : 0) : 65532u) / 3 + 1;
        EXPECT_EQ((25000u + perBuffer - 1) / perBuffer, mesh->getMeshBufferCount());
        u32 triangles = 0;
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            const scene::SMeshBuffer* buffer = standard(mesh->getMeshBuffer(b));
            triangles += buffer->Indices.size() / 3;
            for (u32 i = 0; i < buffer->Indices.size(); ++i)
                ASSERT_LT(buffer->Indices[i], buffer->Vertices.size());
            // Every piece of the split object keeps the same material.
            EXPECT_EQ(video::SColor(255, 200, 100, 50), buffer->Material.DiffuseColor);
        }
        EXPECT_EQ(25000u, triangles);
    }
}

TEST_F(ThreeDSTest, EachMaterialGetsOneBufferWhateverFollows)
{
    // Materials read between objects, after a buffer was split at the driver's limit: the later
    // material gets a buffer of its own instead of the earlier one's continuation (and objects
    // never add another buffer for every material read so far).
    driver->maximalPrimitiveCount = 2;
    const std::string a = materialChunk("a", chunk(0xA020, chunk(0x0011, Bytes().u8(10).u8(20).u8(30).data)));
    const std::string b = materialChunk("b", chunk(0xA020, chunk(0x0011, Bytes().u8(40).u8(50).u8(60).data)));
    const std::vector<core::vector3df> quad = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    scene::IMesh* mesh = load3ds(file3ds(a + object(quad, {0, 1, 2, 1, 3, 2}, {}, {{"a", {0, 1}}}) + b +
                                         object(TRIANGLE, {0, 1, 2}, {}, {{"b", {0}}})));
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(3u, mesh->getMeshBufferCount());
    u32 ofB = 0;
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
    {
        const scene::SMeshBuffer* buffer = standard(mesh->getMeshBuffer(i));
        // The bool adds 1 for each buffer that carries b's colour.
        ofB += buffer->Material.DiffuseColor == video::SColor(255, 40, 50, 60);
        for (u32 v = 0; v < buffer->Vertices.size(); ++v)
            EXPECT_EQ(buffer->Material.DiffuseColor, buffer->Vertices[v].Color) << i;
    }
    EXPECT_EQ(1u, ofB);
}

TEST_F(ThreeDSTest, HostileChunksEndCleanly)
{
    // A file that loads in full: a byte colour, coordinates, a group, and a 0xB000 section whose
    // first sub-chunk is 0xB00A; its prefixes are cut below.
    const std::string good =
        file3ds(materialChunk("m", chunk(0xA020, chunk(0x0011, "abc"))) +
                object(TRIANGLE, {0, 1, 2}, {{0, 0}, {1, 0}, {0, 1}}, {{"m", {0}}}) +
                chunk(0xB000, chunk(0xB00A, Bytes().u16(5).text("k").i32(10).data) +
                                  chunk(0xB002, chunk(0xB010, "nodeAAAAAA")) + chunk(0xB020, std::string(40, '\0'))));
    ASSERT_NE(nullptr, load3ds(good));
    const std::string cases[] = {
        // A chunk of length 0 inside the editor section, and one claiming more than its parent holds.
        file3ds(chunk(0x4000, "") + Bytes().u16(0x4000).i32(0).data + object(TRIANGLE, {0, 1, 2})),
        file3ds(Bytes().u16(0x4000).i32(0x7FFFFFFF).text("o").data + object(TRIANGLE, {0, 1, 2})),
        file3ds(Bytes().u16(0x4100).i32(-5).data + object(TRIANGLE, {0, 1, 2})),
        // Counts no chunk holds: vertices, faces, texture coordinates, group faces.
        file3ds(chunk(0x4000, Bytes().text("o").data +
                                  chunk(0x4100, chunk(0x4110, Bytes().u16(60000).data) +
                                                    chunk(0x4120, Bytes().u16(60000).data) +
                                                    chunk(0x4140, Bytes().u16(60000).data) +
                                                    chunk(0x4130, Bytes().text("m").u16(60000).u16(0).data)))),
    };
    // Each case must still return a mesh whose indices all stay within their buffer's vertices,
    // however many buffers it has.
    for (const std::string& bytes : cases)
    {
        scene::IMesh* mesh = load3ds(bytes);
        ASSERT_NE(nullptr, mesh);
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            const scene::SMeshBuffer* buffer = standard(mesh->getMeshBuffer(b));
            for (u32 i = 0; i < buffer->Indices.size(); ++i)
                ASSERT_LT(buffer->Indices[i], buffer->Vertices.size());
        }
    }
    // The log is not cleared between cases, so one of them must have logged this.
    EXPECT_TRUE(log.contains("Invalid size of faces found in 3ds file.", ELL_WARNING));
    // A keyframer section that does not open with its header is passed over whole.
    scene::IMesh* skipped = load3ds(chunk(0x4D4D, chunk(0xB000, chunk(0x1234, "") + object(TRIANGLE, {0, 1, 2}))));
    ASSERT_NE(nullptr, skipped);
    EXPECT_EQ(0u, skipped->getMeshBufferCount());
    // Each prefix from a full 6-byte header onward must still load; shorter ones lack even the
    // main chunk's header.
    for (size_t cut = 6; cut < good.size(); ++cut)
        ASSERT_NE(nullptr, load3ds(good.substr(0, cut))) << cut;
}

TEST_F(ThreeDSTest, DeeplyNestedFaceListsStopAtTheNestingCap)
{
    // 200,000 face lists, each the only sub-chunk of the one before (1.6 MB): followed without a
    // cap they overflow the stack. The object after them still loads.
    const u32 levels = 200000;
    Bytes nest;
    for (u32 i = 0; i < levels; ++i)
        nest.u16(0x4120).i32(static_cast<s32>(8 * (levels - i))).u16(0);
    const std::string nested = chunk(0x4000, Bytes().text("deep").data + chunk(0x4100, nest.data));
    scene::IMesh* mesh = load3ds(file3ds(nested + object(TRIANGLE, {0, 1, 2})));
    ASSERT_NE(nullptr, mesh);
    // The nested levels hold no faces, so the one buffer comes from the plain triangle object.
    ASSERT_EQ(1u, mesh->getMeshBufferCount());
    EXPECT_EQ(3u, mesh->getMeshBuffer(0)->getIndexCount());
}
} // namespace
} // namespace threeds_test
