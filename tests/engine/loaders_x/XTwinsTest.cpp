// Text files and their binary twins load alike, and the triangles agree with assimp's import of
// the same files. assimp reads X data into right-handed space, z negated and corners reversed, so
// the engine's triangles are the fans of assimp's polygons with their corners reversed and z
// negated again.
#include "XTestSupport.h"

#include "support/ObjPolygons.h"

#include <vector>

namespace x_test
{
namespace
{
//! The corners of every face of an OBJ file, polygons reversed and fanned, z negated.
std::vector<core::vector3df> assimpCorners(const std::string& path)
{
    // Holds the triangles' corners three at a time, in the order the engine's index lists produce
    // them.
    std::vector<core::vector3df> corners;
    for (const std::vector<core::vector3df>& file : test_support::objPolygons(path))
    {
        // Reverses each polygon's corners, for example a b c d becomes d c b a.
        std::vector<core::vector3df> polygon(file.rbegin(), file.rend());
        for (core::vector3df& p : polygon)
            p.Z = -p.Z;
        // Fans a polygon of n corners into n - 2 triangles sharing corner 0. The reversed quad d c
        // b a gives (d, c, b) and (d, b, a). Fewer than three corners give none.
        for (size_t t = 1; t + 1 < polygon.size(); ++t)
            corners.insert(corners.end(), {polygon[0], polygon[t], polygon[t + 1]});
    }
    return corners;
}

std::vector<core::vector3df> engineCorners(scene::ISkinnedMesh* mesh)
{
    std::vector<core::vector3df> corners;
    for (u32 b = 0; b < mesh->getMeshBuffers().size(); ++b)
    {
        const scene::SSkinMeshBuffer* buffer = mesh->getMeshBuffers()[b];
        // Corners come buffer by buffer in index order, so the comparison with assimp depends on
        // both the triangle order and the corner order.
        for (u32 i = 0; i < buffer->Indices.size(); ++i)
            corners.push_back(buffer->Vertices_Standard[buffer->Indices[i]].Pos);
    }
    return corners;
}

class XTwinsTest : public XTest
{
protected:
    void SetUp() override
    {
        const std::string obj = folder.path("source.obj");
        // The quad's corners have z 0, 0, 0.25 and 0.5, so it is not planar. A split along the
        // other diagonal would give different triangles.
        test_support::writeBytes(obj, "v 0 0 0\nv 1 0 0\nv 1 1 0.25\nv 0 1 0.5\nv 2 0 1\n"
                                      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
                                      "f 1/1/1 2/2/1 3/3/1 4/4/1\nf 2/2/1 5/1/1 3/3/1\n");
        // ASSERT inside SetUp stops the test if assimp is absent or the export fails. Its output
        // is discarded.
        ASSERT_EQ(0, test_support::runCommand("assimp export '" + obj + "' '" + folder.path("exported.x") +
                                              "' > /dev/null 2>&1"));
        ASSERT_EQ(0, test_support::runCommand("python3 '" + sourcePath("xfile.py") + "' skinned '" +
                                              folder.path("skinned.x") + "' --grid 4 3"));
        // Fixtures written by hand: materials by reference, a quad, keys of every kind.
        test_support::writeBytes(
            folder.path("hand.x"),
            "xof 0303txt 0032\n"
            "template Dummy { <11111111-2222-3333-4444-555555555555> DWORD a; }\n"
            "Material Red { 1.0;0.0;0.0;1.0;; 4.0; 1.0;1.0;1.0;; 0.0;0.0;0.0;; }\n"
            "Frame Body { FrameTransformMatrix { 1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;; }\n"
            " Mesh Box { 5; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;, 0.5;0.5;1.0;;\n"
            "  3; 4;0,1,2,3;, 3;0,1,4;, 3;2,3,4;;\n"
            "  MeshNormals { 2; 0.0;0.0;-1.0;, 0.0;0.6;0.8;; 3; 4;0,0,0,0;, 3;1,1,1;, 3;1,1,1;; }\n"
            "  MeshTextureCoords { 5; 0.0;0.0;, 1.0;0.0;, 1.0;1.0;, 0.0;1.0;, 0.5;0.5;; }\n"
            "  MeshMaterialList { 2; 3; 0,1,1;; { Red } Material { 0.0;0.0;1.0;1.0;; 8.0; 0.0;0.0;0.0;; "
            "0.2;0.2;0.2;; } }\n"
            "  XSkinMeshHeader { 1; 1; 1; }\n"
            "  SkinWeights { \"Body\"; 2; 0,4; 1.0,0.5; "
            "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,-1.0,1.0;; }\n"
            " }\n}\n"
            "AnimationSet Move { Animation { { Body }\n"
            " AnimationKey { 0; 2; 0;4;1.0,0.0,0.0,0.0;;, 8;4;0.7071068,0.0,0.7071068,0.0;;; }\n"
            " AnimationKey { 1; 1; 4;3;2.0,2.0,2.0;;; }\n"
            " AnimationKey { 4; 1; 6;16;1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,3.0,2.0,1.0,1.0;;; }\n"
            "} }\n");
    }

    // These are the three files SetUp writes into the test folder, each read back by name in both
    // tests.
    const char* fixtures[3] = {"exported.x", "skinned.x", "hand.x"};
};

TEST_F(XTwinsTest, BinaryTwinsLoadLikeTheirText)
{
    for (const char* fixture : fixtures)
    {
        SCOPED_TRACE(fixture);
        const std::string text = test_support::readBytes(folder.path(fixture));
        scene::ISkinnedMesh* fromText = loadX(text);
        ASSERT_NE(nullptr, fromText);
        // Requiring at least one buffer keeps two empty descriptions from matching trivially.
        ASSERT_GT(fromText->getMeshBufferCount(), 0u);
        const std::string expected = describe(fromText);
        for (const char* width : {"0032", "0064"})
        {
            // Each width gives its own binary twin, and each must describe exactly like the text
            // load.
            scene::ISkinnedMesh* twin = loadX(binaryTwin(text, width));
            ASSERT_NE(nullptr, twin) << width;
            EXPECT_EQ(expected, describe(twin)) << width;
        }
    }
}

TEST_F(XTwinsTest, TrianglesMatchAssimp)
{
    for (const char* fixture : fixtures)
    {
        const std::string text = test_support::readBytes(folder.path(fixture));
        // The empty width stands for the text file itself. The others are its binary twins.
        for (const char* width : {"", "0032", "0064"})
        {
            SCOPED_TRACE(std::string(fixture) + " " + width);
            const std::string x = folder.path("oracle.x"), obj = folder.path("oracle.obj");
            // *width is false only for the empty string, so the text bytes are written unchanged
            // in that case.
            test_support::writeBytes(x, *width ? binaryTwin(text, width) : text);
            ASSERT_EQ(0, test_support::runCommand("assimp export '" + x + "' '" + obj + "' > /dev/null 2>&1"));
            const std::vector<core::vector3df> expected = assimpCorners(obj);
            scene::ISkinnedMesh* mesh = loadX(test_support::readBytes(x));
            ASSERT_NE(nullptr, mesh);
            const std::vector<core::vector3df> actual = engineCorners(mesh);
            // The counts must match before indexing, or a short list would be read past its end.
            ASSERT_EQ(expected.size(), actual.size());
            for (size_t i = 0; i < actual.size(); ++i)
                ASSERT_TRUE(actual[i].equals(expected[i], 1e-5f))
                    << i << ": " << actual[i].X << " " << actual[i].Y << " " << actual[i].Z << " / " << expected[i].X
                    << " " << expected[i].Y << " " << expected[i].Z;
        }
    }
}
} // namespace
} // namespace x_test
