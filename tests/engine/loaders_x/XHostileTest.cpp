// Hostile X files: frames that would make joint loops, deep nesting, counts no file could hold,
// numbers naming nothing, buffers past 16-bit indices and files cut anywhere, text and binary.
#include "XTestSupport.h"

namespace x_test
{
namespace
{
// Adds nothing to XTest; it only gives these tests their own suite name.
class XHostileTest : public XTest
{
};

//! Every index of every buffer names one of its vertices.
void expectIndicesInside(scene::ISkinnedMesh* mesh)
{
    for (u32 b = 0; b < mesh->getMeshBuffers().size(); ++b)
    {
        const scene::SSkinMeshBuffer* buffer = mesh->getMeshBuffers()[b];
        // An ASSERT here returns from this helper at the first index past its buffer's vertices,
        // so one bad buffer reports one failure.
        for (u32 i = 0; i < buffer->Indices.size(); ++i)
            ASSERT_LT(buffer->Indices[i], buffer->Vertices_Standard.size());
    }
}

TEST_F(XHostileTest, FramesNeverMakeJointLoops)
{
    // Each expected tree lists the joints in load order, each as its name and a colon followed by
    // its children's names run together; "A:C C: B:" means A has child C, and C and B have none.
    const struct
    {
        const char* text;
        const char* tree;
    } cases[] = {
        {"Frame A { Frame A {} }", "A:"},
        {"Frame A { Frame B { Frame A {} } }", "A:B B:"},
        // A second parent is refused; the same child met twice stays one child.
        {"Frame A { Frame C {} } Frame B { Frame C {} }", "A:C C: B:"},
        {"Frame A { Frame C {} Frame C {} }", "A:C C:"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        scene::ISkinnedMesh* mesh = loadX(xText(c.text));
        ASSERT_NE(nullptr, mesh);
        std::string tree;
        for (u32 j = 0; j < mesh->getAllJoints().size(); ++j)
        {
            const scene::ISkinnedMesh::SJoint* joint = mesh->getAllJoints()[j];
            // Joints after the first are separated by a space, so the string can be compared with
            // the table.
            tree += (tree.empty() ? "" : " ") + std::string(joint->Name.c_str()) + ":";
            for (u32 k = 0; k < joint->Children.size(); ++k)
                tree += joint->Children[k]->Name.c_str();
        }
        EXPECT_EQ(c.tree, tree);
        // getMesh(0) runs the mesh over the joints it built; the test only needs it to return.
        mesh->getMesh(0);
    }
}

TEST_F(XHostileTest, FramesFindTheirJointsByName)
{
    // Every frame, skin and animation looks its joint up by name: the look-ups' work grows with the
    // frames, never with their square (a search through all joints per frame would make 500 frames
    // some 125,000 steps).
    const u32 frames = 500;
    std::string text;
    for (u32 i = 0; i < frames; ++i)
        text += "Frame F" + std::to_string(i) + " {}\n";
    // F0 and F1 are named again here, so no new joints are made and the count stays 500.
    text += "Frame F0 { Frame F1 {} }\n";
    // Key type 2 is a position key, and it targets the last frame, F499.
    text += "AnimationSet S { Animation { {F" + std::to_string(frames - 1) +
            "} AnimationKey { 2; 1; 5;3;1.0,2.0,3.0;;; } } }";
    scene::ISkinnedMesh* mesh = loadX(xText(text));
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(frames, mesh->getJointCount());
    // A name met again is the first joint of that name.
    ASSERT_EQ(1u, mesh->getAllJoints()[0]->Children.size());
    EXPECT_EQ(mesh->getAllJoints()[1], mesh->getAllJoints()[0]->Children[0]);
    EXPECT_FALSE(mesh->getAllJoints()[frames - 1]->PositionKeys.empty());
    // The key reached F499 alone, not its neighbour, so the name look-up found the exact joint.
    EXPECT_TRUE(mesh->getAllJoints()[frames - 2]->PositionKeys.empty());
    // 503 look-ups, 500 joints indexed.
    EXPECT_LE(loader.getJointSearchSteps(), 3 * frames);
    EXPECT_GE(loader.getJointSearchSteps(), frames);

    // The count is the last file's: a file of two frames starts again.
    ASSERT_NE(nullptr, loadX(xText("Frame A {} Frame B {}")));
    // Two frames give a bound of 6, so a count carried over from the 500-frame file would fail
    // here.
    EXPECT_LE(loader.getJointSearchSteps(), 6u);
}

TEST_F(XHostileTest, DeepFramesFailTheirObject)
{
    std::string text = "xof 0303txt 0032\n";
    // Ten thousand opening braces, all closed by the 10000 closing braces added next.
    for (int i = 0; i < 10000; ++i)
        text += "Frame {";
    text += std::string(10000, '}');
    scene::ISkinnedMesh* mesh = loadX(text);
    ASSERT_NE(nullptr, mesh);
    // Exactly 256 joints are made, so frames deeper than that are dropped and the load still
    // returns a mesh.
    EXPECT_EQ(256u, mesh->getJointCount());
    EXPECT_TRUE(log.contains("Frames nested too deeply in x file", ELL_WARNING));
}

TEST_F(XHostileTest, CountsLargerThanTheFileFailTheirObject)
{
    // 2^31, one more than the largest s32.
    const std::string huge = "2147483648";
    // Each body puts the huge count in a different list: vertices, faces, corners of one face,
    // normals, texture coordinates, colours, skin weights and animation keys.
    const std::string bodies[] = {
        meshText(huge + ";", "0;;"),
        meshText("1; 0.0;0.0;0.0;;", huge + ";"),
        meshText("3; 0.0;0.0;0.0;,1.0;0.0;0.0;,0.0;1.0;0.0;;", "1; " + huge + ";0,1,2;;"),
        meshText("3; 0.0;0.0;0.0;,1.0;0.0;0.0;,0.0;1.0;0.0;;", "1; 3;0,1,2;;", "MeshNormals { " + huge + "; }"),
        meshText("3; 0.0;0.0;0.0;,1.0;0.0;0.0;,0.0;1.0;0.0;;", "1; 3;0,1,2;;", "MeshTextureCoords { " + huge + "; }"),
        meshText("3; 0.0;0.0;0.0;,1.0;0.0;0.0;,0.0;1.0;0.0;;", "1; 3;0,1,2;;", "MeshVertexColors { " + huge + "; }"),
        meshText("3; 0.0;0.0;0.0;,1.0;0.0;0.0;,0.0;1.0;0.0;;", "1; 3;0,1,2;;", "SkinWeights { \"B\"; " + huge + "; }"),
        "Frame B {} AnimationSet { Animation { {B} AnimationKey { 2; " + huge + "; } } }",
    };
    for (const std::string& body : bodies)
    {
        SCOPED_TRACE(body);
        // An empty width loads the text as written, while 0032 and 0064 load its binaryTwin with
        // that float width.
        for (const char* width : {"", "0032", "0064"})
        {
            // The log is cleared so that contains sees only this load.
            log.lines.clear();
            const std::string text = xText(body);
            scene::ISkinnedMesh* mesh = loadX(*width ? binaryTwin(text, width) : text);
            ASSERT_NE(nullptr, mesh) << width;
            EXPECT_TRUE(log.contains("X loader: more entries than the file holds in", ELL_WARNING)) << width;
            expectIndicesInside(mesh);
        }
    }
}

TEST_F(XHostileTest, NumbersNamingNothing)
{
    // Three vertices, so only the numbers 0 to 2 name one.
    const std::string vertices = "3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;;";
    // A face corner past the vertices fails its mesh, which keeps an empty buffer.
    scene::ISkinnedMesh* mesh = loadX(xText(meshText(vertices, "1; 3;0,1,3;;")));
    ASSERT_NE(nullptr, mesh);
    EXPECT_TRUE(log.contains("Face index past the vertices found in Mesh in x file", ELL_WARNING));
    EXPECT_EQ(0u, bufferOf(mesh, 0)->Indices.size());

    // Normal numbers, texture coordinates and colours outside their lists are left unused.
    mesh = loadX(xText(meshText(vertices, "1; 3;0,1,2;;",
                                "MeshNormals { 1; 0.0;0.0;1.0;; 2; 3;0,5,0;, 3;0,0,0;; }\n"
                                "MeshTextureCoords { 4; 0.1;0.2;, 0.3;0.4;, 0.5;0.6;, 0.7;0.8;; }\n"
                                "MeshVertexColors { 1; 7; 1.0;0.0;0.0;1.0;;; }")));
    ASSERT_NE(nullptr, mesh);
    const scene::SSkinMeshBuffer* buffer = bufferOf(mesh, 0);
    ASSERT_EQ(3u, buffer->Vertices_Standard.size());
    // Normal face corners 0, 5, 0 give vertex 0 normal 0, (0,0,1); number 5 is past the one
    // normal, so vertex 1 keeps a zero normal.
    EXPECT_EQ(core::vector3df(0, 0, 1), buffer->Vertices_Standard[0].Normal);
    EXPECT_EQ(core::vector3df(0, 0, 0), buffer->Vertices_Standard[1].Normal);
    // Four coordinate pairs are given for three vertices, and vertex 2 takes the third pair.
    EXPECT_EQ(core::vector2df(0.5f, 0.6f), buffer->Vertices_Standard[2].TCoords);
    // The one colour entry names vertex 7, past the three vertices, so vertex 0 keeps its white.
    EXPECT_EQ(video::SColor(255, 255, 255, 255), buffer->Vertices_Standard[0].Color);
}

TEST_F(XHostileTest, ABufferPastSixteenBitIndicesFailsTheLoad)
{
    // 65536 vertices is the most that 16-bit indices reach (0 to 65535); 65537 is one too many.
    for (const u32 count : {65536u, 65537u})
    {
        std::string text = "xof 0303txt 0032\nMesh m { " + std::to_string(count) + ";";
        for (u32 v = 0; v < count; ++v)
            text += v ? ",0;0;0;" : "0;0;0;";
        // For 65536, 21845 + 1 = 21846 faces give 65538 corners, enough to name every vertex once.
        const u32 faces = count / 3 + 1;
        text += "; " + std::to_string(faces) + ";";
        // Face f names 3f, 3f+1 and 3f+2, wrapped modulo the count, so every corner stays inside
        // the list.
        for (u32 f = 0; f < faces; ++f)
            text += (f ? ",3;" : "3;") + std::to_string(3 * f % count) + "," + std::to_string((3 * f + 1) % count) +
                    "," + std::to_string((3 * f + 2) % count) + ";";
        text += "; }";
        log.lines.clear();
        scene::ISkinnedMesh* mesh = loadX(text);
        if (count == 65536u)
        {
            ASSERT_NE(nullptr, mesh);
            EXPECT_EQ(65536u, bufferOf(mesh, 0)->Vertices_Standard.size());
            expectIndicesInside(mesh);
        }
        else
        {
            // Here the whole load fails and returns null, logged at error level rather than as a
            // warning.
            EXPECT_EQ(nullptr, mesh);
            EXPECT_TRUE(
                log.contains("X loader: a mesh buffer would need more vertices than 16-bit indices reach", ELL_ERROR));
        }
    }
}

TEST_F(XHostileTest, FilesCutAnywhereEndCleanly)
{
    // The writer script makes a skinned grid file in the folder, and a nonzero exit stops the
    // test.
    const std::string cmd =
        "python3 '" + sourcePath("xfile.py") + "' skinned '" + folder.path("grid.x") + "' --grid 3 2";
    ASSERT_EQ(0, test_support::runCommand(cmd));
    const std::string text = test_support::readBytes(folder.path("grid.x"));
    for (const std::string& whole : {text, binaryTwin(text, "0032"), binaryTwin(text, "0064")})
        for (size_t cut = 16; cut < whole.size(); cut += 7)
        {
            scene::ISkinnedMesh* mesh = loadX(whole.substr(0, cut));
            ASSERT_NE(nullptr, mesh) << cut;
            expectIndicesInside(mesh);
            // Runs the cut mesh at frame 5 so that partial joints and keys are used as well.
            mesh->getMesh(5);
        }
}
} // namespace
} // namespace x_test
