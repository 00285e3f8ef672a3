// OBJ files and their MTL libraries: statements, corner forms and vertex sharing, groups,
// material settings and texture options, and buffers continued past 16-bit indices.
#include "../loaders_b3dms3d/ModelBytes.h"

#include "IAttributes.h"
#include "IMeshBuffer.h"
#include "ITexture.h"
#include "SMeshBuffer.h"
#include "loaders/COBJMeshFileLoader.h"
#include "support/PngFile.h"

#include <vector>

namespace obj_test
{
using namespace irr;

namespace
{
// Loads OBJ text through one COBJMeshFileLoader. Every loaded mesh is kept until the fixture ends,
// so the IMesh pointers handed to a test stay valid.
class ObjTest : public b3dms3d_test::ModelTest
{
protected:
    ObjTest() : loader(smgr, fileSystem) {}
    ~ObjTest() override
    {
        for (scene::IAnimatedMesh* mesh : loaded)
            mesh->drop();
    }

    //! The mesh of the text, written as a file of the test folder so that libraries are found.
    scene::IMesh* loadObj(const std::string& text, const std::string& name = "model.obj")
    {
        // The text goes to disk first because mtllib names are resolved next to the model file. A
        // file that cannot be opened and a refused model both give null.
        test_support::writeBytes(folder.path(name), text);
        io::IReadFile* file = fileSystem->createAndOpenFile(folder.path(name).c_str());
        scene::IAnimatedMesh* mesh = file ? loader.createMesh(file) : nullptr;
        if (file)
            file->drop();
        if (!mesh)
            return nullptr;
        // Only loaded meshes are kept, for the destructor to drop.
        loaded.push_back(mesh);
        EXPECT_EQ(scene::EAMT_OBJ, mesh->getMeshType());
        return mesh->getMesh(0);
    }

    static const scene::SMeshBuffer* standard(const scene::IMeshBuffer* buffer)
    {
        return static_cast<const scene::SMeshBuffer*>(buffer);
    }

    //! The buffer's indices as text.
    static std::string indicesOf(const scene::IMeshBuffer* buffer)
    {
        std::string out;
        const u16* indices = static_cast<const u16*>(buffer->getIndices());
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            out += (out.empty() ? "" : " ") + std::to_string(indices[i]);
        return out;
    }

    scene::COBJMeshFileLoader loader;
    std::vector<scene::IAnimatedMesh*> loaded;
};

// Four corners of a unit square, one texture coordinate and two normals. They come before each
// case's statements, so absolute and relative indices have targets.
const char* const FOUR = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0.25 0.75\nvn 0 0 1\nvn 0 1 0\n";

TEST_F(ObjTest, FacesAndCorners)
{
    // Indices are joined across buffers with "|". A quad "f 1 2 3 4" is fanned from its first
    // corner with each triangle reversed, giving 2 1 0 then 3 2 0. "f -3 -2 -1" counts back from
    // the last vertex. In the no-mesh case no face yields a triangle: one has no corners, one has
    // two, one names vertex 9 of 4 and one uses index 0. A fourth corner field is ignored.
    const struct
    {
        std::string faces;
        u32 buffers;
        std::string indices;
        u32 vertices;
    } cases[] = {
        {"f 1 2 3 4", 1, "2 1 0 3 2 0", 4},
        {"f -3 -2 -1", 1, "2 1 0", 3},
        // Corners shared by faces of one material are one vertex (for vertices the map's ordering
        // ranks: here each is smaller than the last in every component).
        {"v 5 -5 -5\nv 6 -6 -6\nv 7 -7 -7\nv 8 -8 -8\nf -4//2 -3//2 -2//2\nf -4//2 -2//2 -1//2", 1, "2 1 0 3 2 0", 4},
        // The same corner under another material or group is another vertex.
        {"mtllib lib.mtl\nf 1 2 3\nusemtl red\nf 1 3 4", 2, "2 1 0|2 1 0", 6},
        {"mtllib lib.mtl\ng a\nusemtl red\nf 1 2 3\ng b\nusemtl red\nf 1 3 4", 2, "2 1 0|2 1 0", 6},
        {"f\nf 1 2\nf 1 9 3\nf 0 1 2", 0, "", 0},
        // Texture coordinates and normals naming nothing are absent; the face stays.
        {"f 1/7/9 2/1/1 3", 1, "2 1 0", 3},
        {"f 1/1/2/4 2 3", 1, "2 1 0", 3},
        // A vertex smaller than another in every component is still another vertex.
        {"v 0 0 7\nv 1 -1 6\nv 0 3 9\nf -3 -2 -1", 1, "2 1 0", 3},
        {"v 5 5 5\nv 6 5 5\nv 6 6 5\nv 5.5 7 5\nv 5 6 5.5\nf -5 -4 -3 -2 -1", 1, "2 1 0 3 2 0 4 3 0", 5},
    };
    test_support::writeBytes(folder.path("lib.mtl"), "newmtl red\nKd 1 0 0\n");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.faces);
        scene::IMesh* mesh = loadObj(FOUR + c.faces + "\n");
        if (c.buffers == 0)
        {
            EXPECT_EQ(nullptr, mesh);
            continue;
        }
        ASSERT_NE(nullptr, mesh);
        ASSERT_EQ(c.buffers, mesh->getMeshBufferCount());
        std::string indices;
        u32 vertices = 0;
        for (u32 b = 0; b < c.buffers; ++b)
        {
            indices += (b ? "|" : "") + indicesOf(mesh->getMeshBuffer(b));
            // Vertex counts are summed, so shared corners show as fewer vertices: the two-triangle
            // square has 4, not 6.
            vertices += mesh->getMeshBuffer(b)->getVertexCount();
        }
        EXPECT_EQ(c.indices, indices);
        EXPECT_EQ(c.vertices, vertices);
    }
}

TEST_F(ObjTest, AxesNormalsAndTextureCoordinates)
{
    scene::IMesh* mesh = loadObj("v 1 2 3\nv 4 5 6\nv 7 8 10\nvt 0.25 0.75\nvn 0 1 0\nf 1/1/1 2//1 3/1\n");
    ASSERT_NE(nullptr, mesh);
    const scene::SMeshBuffer* buffer = standard(mesh->getMeshBuffer(0));
    ASSERT_EQ(3u, buffer->Vertices.size());
    // x is negated, so v 1 2 3 becomes (-1, 2, 3).
    EXPECT_EQ(core::vector3df(-1, 2, 3), buffer->Vertices[0].Pos);
    // The v coordinate is negated, so 0.75 becomes -0.75. The second corner, with no texture
    // coordinate, gets (0, 0).
    EXPECT_EQ(core::vector2df(0.25f, -0.75f), buffer->Vertices[0].TCoords);
    EXPECT_EQ(core::vector2df(0, 0), buffer->Vertices[1].TCoords);
    // A corner without a normal has the buffer's normals recomputed flat.
    const core::vector3df flat = buffer->Vertices[0].Normal;
    EXPECT_NEAR(1.f, flat.getLength(), 1e-5f);
    // Corner 1 asked for (0, 1, 0), but the flat recompute replaced it.
    EXPECT_FALSE(flat.equals(core::vector3df(0, 1, 0)));
    // With no material, the default diffuse grey of 204 becomes the vertex colour.
    EXPECT_EQ(video::SColor(255, 204, 204, 204), buffer->Vertices[0].Color);
}

TEST_F(ObjTest, GroupsMakeCopiesOfTheirMaterials)
{
    test_support::writeBytes(folder.path("a.mtl"), "newmtl m\nKd 1 0 0\n");
    test_support::writeBytes(folder.path("b.mtl"), "newmtl m\nKd 0 0 1\n");
    const std::string libraries = std::string(FOUR) + "mtllib a.mtl\nmtllib b.mtl\n";
    // Both libraries define m, a.mtl as red and b.mtl as blue. With OBJ_IgnoreGroups set, the two
    // groups fall into one buffer that uses the first library's red.
    const struct
    {
        std::string text;
        bool ignoreGroups;
        std::vector<video::SColor> colours;
    } cases[] = {
        // Without a group the first library's material is found; in a group the copy is of the last.
        {libraries + "usemtl m\nf 1 2 3\n", false, {{255, 255, 0, 0}}},
        {libraries + "g\nusemtl m\nf 1 2 3\n", false, {{255, 0, 0, 255}}},
        {libraries + "g one\nusemtl m\nf 1 2 3\ng two\nusemtl m\nf 1 2 3\n",
         false,
         {{255, 0, 0, 255}, {255, 0, 0, 255}}},
        {libraries + "g one\nusemtl m\nf 1 2 3\ng two\nusemtl m\nf 1 2 3\n", true, {{255, 255, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        smgr->getParameters()->setAttribute("OBJ_IgnoreGroups", c.ignoreGroups);
        scene::IMesh* mesh = loadObj(c.text);
        ASSERT_NE(nullptr, mesh);
        ASSERT_EQ(c.colours.size(), mesh->getMeshBufferCount());
        for (u32 b = 0; b < c.colours.size(); ++b)
        {
            EXPECT_EQ(c.colours[b], mesh->getMeshBuffer(b)->getMaterial().DiffuseColor);
            // Vertex colours follow the material's diffuse colour, checked on the first vertex.
            EXPECT_EQ(c.colours[b], standard(mesh->getMeshBuffer(b))->Vertices[0].Color);
        }
    }
    smgr->getParameters()->setAttribute("OBJ_IgnoreGroups", false);
}

TEST_F(ObjTest, MaterialLibraries)
{
    // A 2×2 and a 4×4 image; the second sits in a subfolder that a backslash path must reach.
    ASSERT_TRUE(test_support::WritePng(folder.path("tex.png"), 2, 2, std::vector<uint8_t>(16, 255)));
    ASSERT_EQ(0, test_support::runCommand("mkdir -p '" + folder.path("sub") + "'"));
    ASSERT_TRUE(test_support::WritePng(folder.path("sub/bump.png"), 4, 4, std::vector<uint8_t>(64, 99)));
    // A Kd before any newmtl is ignored, so m's diffuse stays grey 204. Ns is capped at 128. d 0.5
    // gives alpha 127; Tf 0.2 0.4 0.6 gives alpha 102, or 0.4 × 255. A Kd after d restores alpha
    // 255, yet the type stays transparent. A diffuse map turns the diffuse white, and only -bm
    // among its options sets the parameter. map_bump fills texture slot 1 as a parallax map with
    // parameter 0.035. A bump of a missing file keeps 0.5 and no texture.
    const struct
    {
        const char* statements;
        video::SColor diffuse;
        video::E_MATERIAL_TYPE type;
        f32 shininess, param;
        bool texture0, texture1;
    } cases[] = {
        {"Ns 1000", {255, 204, 204, 204}, video::EMT_SOLID, 128.f, 0.f, false, false},
        {"Ns 0", {255, 204, 204, 204}, video::EMT_SOLID, 0.f, 0.f, false, false},
        {"d 0.5", {127, 204, 204, 204}, video::EMT_TRANSPARENT_VERTEX_ALPHA, 0.f, 0.f, false, false},
        {"d 1.0", {255, 204, 204, 204}, video::EMT_SOLID, 0.f, 0.f, false, false},
        {"Tf 0.2 0.4 0.6", {102, 204, 204, 204}, video::EMT_TRANSPARENT_VERTEX_ALPHA, 0.f, 0.f, false, false},
        {"Kd 1.0 0.5 0.0\nd 0.5\nKd 0 0 1",
         {255, 0, 0, 255},
         video::EMT_TRANSPARENT_VERTEX_ALPHA,
         0.f,
         0.f,
         false,
         false},
        {"d 0.5\nmap_Kd -clamp on tex.png",
         {127, 255, 255, 255},
         video::EMT_TRANSPARENT_VERTEX_ALPHA,
         0.f,
         0.f,
         true,
         false},
        {"map_Kd -o 1 2 3 -s 1 1 -blendu on -mm 0 1 -bm 0.2 tex.png",
         {255, 255, 255, 255},
         video::EMT_SOLID,
         0.f,
         0.2f,
         true,
         false},
        {"map_d tex.png", {255, 255, 255, 255}, video::EMT_TRANSPARENT_ADD_COLOR, 0.f, 0.f, true, false},
        {"bump 0.5 missing.png", {255, 204, 204, 204}, video::EMT_SOLID, 0.f, 0.5f, false, false},
        {"map_bump 0.5 sub\\bump.png", {255, 255, 255, 255}, video::EMT_PARALLAX_MAP_SOLID, 0.f, 0.035f, false, true},
        {"Ka 1 1 1\nillum 2\nNi 1.5\nmap_refl tex.png", {255, 255, 255, 255}, video::EMT_SOLID, 0.f, 0.f, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.statements);
        // Each case rewrites lib.mtl with its statements under newmtl m, the material the model
        // uses.
        test_support::writeBytes(folder.path("lib.mtl"), std::string("Kd 0 1 0\nnewmtl m\n") + c.statements + "\n");
        scene::IMesh* mesh = loadObj(std::string(FOUR) + "mtllib lib.mtl\nusemtl m\nf 1/1 2/1 3/1\n");
        ASSERT_NE(nullptr, mesh);
        const video::SMaterial& m = mesh->getMeshBuffer(0)->getMaterial();
        EXPECT_EQ(c.diffuse, m.DiffuseColor);
        EXPECT_EQ(c.type, m.MaterialType);
        EXPECT_FLOAT_EQ(c.shininess, m.Shininess);
        EXPECT_FLOAT_EQ(c.param, m.MaterialTypeParam);
        EXPECT_EQ(c.texture0, m.getTexture(0) != nullptr);
        EXPECT_EQ(c.texture1, m.getTexture(1) != nullptr);
        // Only the parallax case must have its buffer converted to tangent vertices.
        const bool tangents = mesh->getMeshBuffer(0)->getVertexType() == video::EVT_TANGENTS;
        EXPECT_EQ(c.type == video::EMT_PARALLAX_MAP_SOLID, tangents);
    }
    // The clamp option reached the texture.
    video::ITexture* texture = driver->getTexture(folder.path("tex.png").c_str());
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(video::ETW_CLAMP, texture->getWrapS());
    EXPECT_EQ(video::ETW_CLAMP, texture->getWrapT());
}

TEST_F(ObjTest, BuffersContinuePastSixteenBitIndices)
{
    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_3dsobj/models.py";
    const std::string path = folder.path("split.obj");
    // 33,334 triangles of three vertices of their own each: 100,002 distinct vertices.
    ASSERT_EQ(0, test_support::runCommand("python3 '" + script + "' obj '" + path + "' --grid 16667 1 --split"));
    // 100,002 vertices exceed the 65,535 that one 16-bit buffer holds, so the loader must start a
    // second buffer.
    scene::IMesh* mesh = loadObj(test_support::readBytes(path), "split.obj");
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(2u, mesh->getMeshBufferCount());
    std::vector<core::vector3df> corners;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::SMeshBuffer* buffer = standard(mesh->getMeshBuffer(b));
        EXPECT_LE(buffer->Vertices.size(), 65535u);
        EXPECT_EQ(buffer->Material.DiffuseColor, video::SColor(255, 204, 204, 204));
        for (u32 i = 0; i < buffer->Indices.size(); ++i)
        {
            // Each index must stay inside its own buffer after the split.
            ASSERT_LT(buffer->Indices[i], buffer->Vertices.size());
            corners.push_back(buffer->Vertices[buffer->Indices[i]].Pos);
        }
    }
    // Triangle t of the grid, corners reversed and x negated, in file order.
    ASSERT_EQ(2u * 16667u * 3u, corners.size());
    // Samples every 997th triangle across both buffers, out of 2 × 16667 × 3 = 100,002 corners
    // kept in file order.
    for (u32 t = 0; t < 2 * 16667; t += 997)
    {
        // The grid has two rows of 16,668 vertices. Cell x has a and b on row 0 and d and c above
        // them, split into (a, b, c) for even t and (a, c, d) for odd t.
        const u32 x = t / 2, a = x, b = x + 1, c = x + 16668 + 1, d = x + 16668;
        const u32 file[3] = {a, t % 2 ? c : b, t % 2 ? d : c};
        for (u32 k = 0; k < 3; ++k)
        {
            // Reversed order: the k-th engine corner is the file's (2 - k)-th.
            const u32 v = file[2 - k];
            // For t = 997: x = 498 and t is odd, so the file triangle is (498, 17167, 17166). k =
            // 0 takes 17166, giving gx = 498 and gy = 1, and with x negated the position (-249,
            // 0.25, 62.375).
            const f32 gx = static_cast<f32>(v % 16668), gy = static_cast<f32>(v / 16668);
            EXPECT_TRUE(corners[3 * t + k].equals(core::vector3df(-gx * 0.5f, gy * 0.25f, (gx + gy) * 0.125f), 1e-3f))
                << t << " " << k;
        }
    }
}
} // namespace
} // namespace obj_test
