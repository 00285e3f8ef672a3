// X data objects and the buffers built from them: faces and normals, material lists, frames and
// weights, animation keys, textures, vertex copies between materials and vertex colours.
#include "XTestSupport.h"

#include "ITexture.h"
#include "support/PngFile.h"

namespace x_test
{
namespace
{
// A 4x4 identity matrix written as sixteen numbers and closed by the double semicolon.
const char* const IDENTITY = "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;";

// A Material object: face colour rgba, specular power 5, black specular and emissive colours, then
// any child objects, such as a TextureFileName.
std::string material(const char* rgba, const std::string& children = "")
{
    // Callers pass rgba without its closing semicolons; the ";;" added here closes it.
    return std::string("Material { ") + rgba + ";; 5.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; " + children + "}\n";
}

std::string weights(const char* joint, const std::string& vertices, const std::string& strengths)
{
    // SkinWeights takes the joint name in quotes, then the vertex list and the weight list as
    // given (each starting with its count), then the identity offset matrix.
    return std::string("SkinWeights { \"") + joint + "\"; " + vertices + "; " + strengths + "; " + IDENTITY + " }\n";
}

// The four corners of the unit square in z = 0, counted around the square.
const std::string QUAD_VERTICES = "4; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;;";

class XObjectsTest : public XTest
{
};

TEST_F(XObjectsTest, QuadFansAndTheirNormals)
{
    scene::ISkinnedMesh* mesh = loadX(
        xText(meshText(QUAD_VERTICES, "1; 4;0,1,2,3;;",
                       "MeshNormals { 4; 0.0;0.0;1.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;, 0.0;0.0;-1.0;; 1; 4;3,2,1,0;; }")));
    ASSERT_NE(nullptr, mesh);
    const scene::SSkinMeshBuffer* buffer = bufferOf(mesh, 0);
    // A four-corner face becomes a fan of two triangles, 0,1,2 and 0,2,3, so there are six
    // indices.
    ASSERT_EQ(6u, buffer->Indices.size());
    const u16 expected[] = {0, 1, 2, 0, 2, 3};
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], buffer->Indices[i]);
    // Normal face 3,2,1,0 gives mesh corner k the normal it names: vertex 0 gets normal 3,
    // (0,0,-1), and vertex 3 gets normal 0, (0,0,1).
    const core::vector3df normals[] = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (u32 v = 0; v < 4; ++v)
        EXPECT_EQ(normals[v], buffer->Vertices_Standard[v].Normal) << v;

    // A normal face must have as many corners as its mesh face.
    mesh = loadX(xText(meshText(QUAD_VERTICES, "1; 4;0,1,2,3;;", "MeshNormals { 1; 0.0;0.0;1.0;; 1; 3;0,0,0;; }")));
    ASSERT_NE(nullptr, mesh);
    // The normal face has three corners against a mesh face of four, so the warning is logged but
    // a mesh is still returned.
    EXPECT_TRUE(log.contains("Not matching normal and face index count found in x file", ELL_WARNING));
}

TEST_F(XObjectsTest, AFaceOfTwoCornersStopsTheParseAfterWhatCameBefore)
{
    // The first mesh is valid; the second has a two-corner face, and the frame comes after it.
    scene::ISkinnedMesh* mesh = loadX(xText(meshText(QUAD_VERTICES, "1; 3;0,1,2;;") +
                                            meshText(QUAD_VERTICES, "2; 3;0,1,2;, 2;0,1;;") + "Frame Late {}"));
    ASSERT_NE(nullptr, mesh);
    EXPECT_TRUE(log.contains("Invalid face count (<3) found in Mesh x file reader.", ELL_WARNING));
    // Both meshes made a buffer; the second stays empty and the frame after the failure never
    // becomes a joint.
    ASSERT_EQ(2u, mesh->getMeshBufferCount());
    EXPECT_EQ(3u, bufferOf(mesh, 0)->Indices.size());
    EXPECT_EQ(0u, bufferOf(mesh, 1)->Indices.size());
    EXPECT_EQ(0u, bufferOf(mesh, 1)->Vertices_Standard.size());
    EXPECT_EQ(0u, mesh->getJointCount());
}

TEST_F(XObjectsTest, MaterialNumbers)
{
    // Each list gives the material count, the number count, then the numbers; the two faces give 3
    // indices each.
    const struct
    {
        const char* list;
        u32 first, second;
    } cases[] = {
        // One number serves every face.
        {"2; 1; 0;", 6, 0},
        {"2; 2; 0, 1;", 3, 3},
        // A number past the materials takes the first.
        {"2; 2; 1, 7;", 3, 3},
    };
    // A single number sends all six indices to buffer 0; with 1 and 7 each buffer gets one face,
    // since 7 falls back to material 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        scene::ISkinnedMesh* mesh =
            loadX(xText(meshText(QUAD_VERTICES, "2; 3;0,1,2;, 3;0,2,3;;",
                                 std::string("MeshMaterialList { ") + c.list + material("1.0;0.0;0.0;1.0") +
                                     material("0.0;1.0;0.0;1.0") + "}")));
        ASSERT_NE(nullptr, mesh);
        ASSERT_EQ(2u, mesh->getMeshBufferCount());
        EXPECT_EQ(c.first, bufferOf(mesh, 0)->Indices.size());
        EXPECT_EQ(c.second, bufferOf(mesh, 1)->Indices.size());
    }
}

TEST_F(XObjectsTest, VerticesSharedBetweenMaterialsAreCopied)
{
    // Faces 0,1,2 (red) and 0,2,3 (blue) share vertices 0 and 2.
    scene::ISkinnedMesh* mesh =
        loadX(xText(meshText(QUAD_VERTICES, "2; 3;0,1,2;, 3;0,2,3;;",
                             std::string("MeshMaterialList { 2; 2; 0, 1;") + material("1.0;0.0;0.0;1.0") +
                                 material("0.0;0.0;1.0;1.0") + "}")));
    ASSERT_NE(nullptr, mesh);
    u32 messages = 0;
    for (const auto& line : log.lines)
        messages += line.hint == "Duplicated vertex, animation might be corrupted.";
    // The message is counted by its hint and comes once for this mesh, though two vertices are
    // shared.
    EXPECT_EQ(1u, messages);
    const scene::SSkinMeshBuffer* red = bufferOf(mesh, 0);
    const scene::SSkinMeshBuffer* blue = bufferOf(mesh, 1);
    ASSERT_EQ(3u, red->Vertices_Standard.size());
    ASSERT_EQ(3u, blue->Vertices_Standard.size());
    // The blue face 0,2,3 keeps its positions through the copies, whatever numbers its buffer
    // gives them.
    const core::vector3df blueCorners[] = {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(blueCorners[i], blue->Vertices_Standard[blue->Indices[i]].Pos) << i;
    // The shared vertices took the last face's colour before they were copied.
    EXPECT_EQ(video::SColor(255, 0, 0, 255), red->Vertices_Standard[0].Color);
    EXPECT_EQ(video::SColor(255, 255, 0, 0), red->Vertices_Standard[1].Color);
    EXPECT_EQ(video::SColor(255, 0, 0, 255), red->Vertices_Standard[2].Color);
}

TEST_F(XObjectsTest, VertexColoursComeFromMaterialsUnlessGiven)
{
    // One green material serves the single face.
    const std::string list = "MeshMaterialList { 1; 1; 0;" + material("0.0;1.0;0.0;1.0") + "}\n";
    scene::ISkinnedMesh* fromMaterial = loadX(xText(meshText(QUAD_VERTICES, "1; 4;0,1,2,3;;", list)));
    ASSERT_NE(nullptr, fromMaterial);
    for (u32 v = 0; v < 4; ++v)
        EXPECT_EQ(video::SColor(255, 0, 255, 0), bufferOf(fromMaterial, 0)->Vertices_Standard[v].Color);

    // Colours are given for vertex 1 (red, alpha 0.5), vertex 2 (blue) and vertex 9, which names
    // nothing.
    scene::ISkinnedMesh* given = loadX(xText(
        meshText(QUAD_VERTICES, "1; 4;0,1,2,3;;",
                 list + "MeshVertexColors { 3; 1; 1.0;0.0;0.0;0.5;;, 2; 0.0;0.0;1.0;1.0;;, 9; 0.0;0.0;0.0;1.0;;; }")));
    ASSERT_NE(nullptr, given);
    const scene::SSkinMeshBuffer* buffer = bufferOf(given, 0);
    // Vertex 0 is listed by no entry and stays white, not the material's green, once colours are
    // given.
    EXPECT_EQ(video::SColor(255, 255, 255, 255), buffer->Vertices_Standard[0].Color);
    // An alpha of 0.5 becomes 127 out of 255.
    EXPECT_EQ(video::SColor(127, 255, 0, 0), buffer->Vertices_Standard[1].Color);
    EXPECT_EQ(video::SColor(255, 0, 0, 255), buffer->Vertices_Standard[2].Color);
}

TEST_F(XObjectsTest, WeightsBeforeTheirFrameMakeTheJointTheFrameReuses)
{
    // The weights name Arm before any frame of that name exists; the later Frame Arm must use that
    // same joint.
    scene::ISkinnedMesh* mesh =
        loadX(xText("Frame Root {\n" + meshText(QUAD_VERTICES, "1; 3;0,1,2;;", weights("Arm", "1; 2", "1.0")) +
                    "Frame Arm { FrameTransformMatrix { " + IDENTITY + " } }\n}"));
    ASSERT_NE(nullptr, mesh);
    // Only two joints, Root and Arm, so the frame did not make a second Arm.
    ASSERT_EQ(2u, mesh->getJointCount());
    const scene::ISkinnedMesh::SJoint* root = mesh->getAllJoints()[0];
    const scene::ISkinnedMesh::SJoint* arm = mesh->getAllJoints()[1];
    EXPECT_STREQ("Arm", arm->Name.c_str());
    ASSERT_EQ(1u, root->Children.size());
    EXPECT_EQ(arm, root->Children[0]);
    ASSERT_EQ(1u, arm->Weights.size());
    EXPECT_EQ(2u, arm->Weights[0].VertexId);
    // A mesh with weights moves by them, not with its frame.
    EXPECT_EQ(0u, root->AttachedMeshes.size());
}

TEST_F(XObjectsTest, BuffersOfAMeshWithoutWeightsMoveWithItsFrame)
{
    // The mesh inside Frame F has two materials and so two buffers; the top-level mesh after it
    // adds a third buffer that belongs to no frame.
    scene::ISkinnedMesh* mesh =
        loadX(xText("Frame F {\n" +
                    meshText(QUAD_VERTICES, "2; 3;0,1,2;, 3;0,2,3;;",
                             std::string("MeshMaterialList { 2; 2; 0,1;") + material("1.0;1.0;1.0;1.0") +
                                 material("1.0;1.0;1.0;1.0") + "}") +
                    "}\n" + meshText(QUAD_VERTICES, "1; 3;0,1,2;;")));
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(3u, mesh->getMeshBufferCount());
    const scene::ISkinnedMesh::SJoint* frame = mesh->getAllJoints()[0];
    // Only buffers 0 and 1 are attached; buffer 2 is outside the frame.
    ASSERT_EQ(2u, frame->AttachedMeshes.size());
    EXPECT_EQ(0u, frame->AttachedMeshes[0]);
    EXPECT_EQ(1u, frame->AttachedMeshes[1]);
}

TEST_F(XObjectsTest, WeightsOfTheSecondMeshNameItsBuffers)
{
    // Builds a material list of count white materials with the given face numbers.
    auto list = [](u32 count, const std::string& numbers)
    {
        std::string text = "MeshMaterialList { " + std::to_string(count) + "; " + numbers + ";";
        for (u32 i = 0; i < count; ++i)
            text += material("1.0;1.0;1.0;1.0");
        return text + "}\n";
    };
    const std::string six = "6; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;, 2.0;0.0;0.0;, 2.0;1.0;0.0;;";
    // Vertex 0 is first named by material 0, vertex 3 by material 1, vertex 4 by material 2.
    scene::ISkinnedMesh* mesh =
        loadX(xText(meshText(QUAD_VERTICES, "1; 3;0,1,2;;", list(2, "1; 0") + weights("B", "1; 0", "1.0")) +
                    meshText(six, "3; 3;0,1,2;, 3;3,1,2;, 3;4,5,0;;",
                             list(3, "3; 0,1,2") + weights("B", "3; 0,3,4", "1.0,1.0,1.0"))));
    ASSERT_NE(nullptr, mesh);
    // The first mesh's two materials give buffers 0 and 1, and the second mesh's three give
    // buffers 2 to 4.
    ASSERT_EQ(5u, mesh->getMeshBufferCount());
    const scene::ISkinnedMesh::SJoint* bone = mesh->getAllJoints()[0];
    ASSERT_EQ(4u, bone->Weights.size());
    // Mesh one's vertex 0 is in buffer 0, and mesh two's vertices 0, 3 and 4 are in buffers 2, 3
    // and 4, each as the first vertex there.
    const u16 buffers[] = {0, 2, 3, 4};
    for (u32 w = 0; w < 4; ++w)
    {
        const scene::ISkinnedMesh::SJointWeight& weight = bone->Weights[w];
        EXPECT_EQ(buffers[w], weight.BufferId) << w;
        EXPECT_EQ(0u, weight.VertexId) << w;
        EXPECT_EQ(1.f, weight.Strength) << w;
    }
}

TEST_F(XObjectsTest, WeightsOnVerticesOutsideTheBuffersCountForNothing)
{
    // Vertex 3 is named by no face, vertex 9 does not exist.
    scene::ISkinnedMesh* mesh =
        loadX(xText(meshText(QUAD_VERTICES, "1; 3;0,1,2;;", weights("B", "3; 1,3,9", "1.0,1.0,1.0"))));
    ASSERT_NE(nullptr, mesh);
    EXPECT_TRUE(log.contains("X loader: Weight id out of range", ELL_WARNING));
    // Vertex 3 was not copied into the buffer because no face names it.
    EXPECT_EQ(3u, bufferOf(mesh, 0)->Vertices_Standard.size());
    // The two weights lost their strength, and finalize drops weights of no strength.
    const scene::ISkinnedMesh::SJoint* bone = mesh->getAllJoints()[0];
    ASSERT_EQ(1u, bone->Weights.size());
    EXPECT_EQ(1u, bone->Weights[0].VertexId);
    EXPECT_EQ(1.f, bone->Weights[0].Strength);
}

TEST_F(XObjectsTest, AnimationKeys)
{
    // Key types 0 to 4: 0 rotation, 1 scale, 2 position, and 3 and 4 a 16-number matrix that gives
    // a position and a rotation; each key line is a time of 5, a value count, then the values.
    const struct
    {
        const char* keys;
        u32 positions, scales, rotations;
        core::vector3df position;
        core::quaternion rotation;
    } cases[] = {
        {"0; 1; 5;4;1.0,0.0,0.0,0.0;;;", 0, 0, 1, {}, {0, 0, 0, 1}},
        {"0; 1; 5;4;0.5,0.5,-0.5,0.5;;;", 0, 0, 1, {}, {0.5f, -0.5f, 0.5f, 0.5f}},
        {"1; 1; 5;3;2.0,2.0,2.0;;;", 0, 1, 0, {}, {}},
        {"2; 1; 5;3;1.0,2.0,3.0;;;", 1, 0, 0, {1, 2, 3}, {}},
        {"4; 1; 5;16;1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,4.0,5.0,6.0,1.0;;;",
         1,
         0,
         1,
         {4, 5, 6},
         {0, 0, 0, 1}},
        {"3; 1; 5;16;1.0,0.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,-1.0,0.0,0.0,0.0,0.0,0.0,1.0;;;",
         1,
         0,
         1,
         {},
         {-0.7071068f, 0, 0, 0.7071068f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // The Animation names its frame with { Bone }, so its keys go to that joint.
        scene::ISkinnedMesh* mesh = loadX(xText(std::string("Frame Bone {}\nAnimationSet S { Animation A { { Bone } "
                                                            "AnimationKey { ") +
                                                c.keys + " } } }"));
        ASSERT_NE(nullptr, mesh);
        ASSERT_EQ(1u, mesh->getJointCount());
        const scene::ISkinnedMesh::SJoint* bone = mesh->getAllJoints()[0];
        // finalize pads each non-empty list to the frame count; a list stays empty when no key came.
        EXPECT_EQ(c.positions != 0, !bone->PositionKeys.empty());
        EXPECT_EQ(c.scales != 0, !bone->ScaleKeys.empty());
        EXPECT_EQ(c.rotations != 0, !bone->RotationKeys.empty());
        if (c.positions)
        {
            EXPECT_EQ(c.position, bone->PositionKeys.getLast().Position);
        }
        if (c.rotations)
        {
            const core::quaternion& q = bone->RotationKeys.getLast().Rotation;
            // A tolerance of 1e-6 covers rounding in the matrix-to-quaternion results, such as
            // 0.7071068.
            EXPECT_NEAR(c.rotation.X, q.X, 1e-6f);
            EXPECT_NEAR(c.rotation.Y, q.Y, 1e-6f);
            EXPECT_NEAR(c.rotation.Z, q.Z, 1e-6f);
            EXPECT_NEAR(c.rotation.W, q.W, 1e-6f);
        }
    }
}

TEST_F(XObjectsTest, AnimationsWithoutAFrameAreDropped)
{
    // The Animation has no { Bone } reference, so its key has no joint to go to.
    scene::ISkinnedMesh* mesh =
        loadX(xText("Frame Bone {}\nAnimationSet S { Animation { AnimationKey { 2; 1; 5;3;1.0,2.0,3.0;;; } } }"));
    ASSERT_NE(nullptr, mesh);
    EXPECT_TRUE(log.contains("joint name was never given", ELL_WARNING));
    EXPECT_TRUE(mesh->getAllJoints()[0]->PositionKeys.empty());
}

TEST_F(XObjectsTest, TexturesAreLookedForBesideTheFile)
{
    // A 2x2 RGBA image, with all 16 bytes set to 200.
    ASSERT_TRUE(test_support::WritePng(folder.path("skin.png"), 2, 2, std::vector<uint8_t>(16, 200)));
    const std::string text =
        xText(meshText(QUAD_VERTICES, "1; 3;0,1,2;;",
                       "MeshMaterialList { 1; 1; 0;" +
                           material("1.0;1.0;1.0;1.0", "TextureFileName { \"no/such/folder\\\\skin.png\"; }") + "}"));
    // The second argument gives the file name, so the texture is looked for relative to model.x in
    // the folder.
    scene::ISkinnedMesh* mesh = loadX(text, folder.path("model.x"));
    ASSERT_NE(nullptr, mesh);
    video::ITexture* texture = bufferOf(mesh, 0)->Material.getTexture(0);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(2, texture->getSize().Width);
}
TEST_F(XObjectsTest, TheSceneManagerLoadsXFiles)
{
    // The file name uses an upper-case .X extension.
    test_support::writeBytes(folder.path("Model.X"), xText(meshText(QUAD_VERTICES, "1; 4;0,1,2,3;;")));
    scene::IAnimatedMesh* mesh = smgr->getMesh(folder.path("Model.X").c_str());
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(scene::EAMT_SKINNED, mesh->getMeshType());
    // The four-corner face gives 6 indices through the scene manager too.
    EXPECT_EQ(6u, mesh->getMeshBuffer(0)->getIndexCount());
    // Only the exact extension is taken: "model.xx" and a bare "x" are refused.
    EXPECT_FALSE(loader.isALoadableFileExtension("model.xx"));
    EXPECT_FALSE(loader.isALoadableFileExtension("x"));
}
} // namespace
} // namespace x_test
