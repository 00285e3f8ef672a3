/*
 * Loads X file bytes through the fixture's CXMeshFileLoader and keeps every mesh it gets until the
 * fixture is destroyed. It makes binary twins of text files by running the test folder's xfile.py
 * script on scratch files. It also renders a loaded skinned mesh as one text block, so two loads
 * can be compared with a single string equality. describe walks the buffers and then the joints in
 * their stored order, printing every float through number() with four decimals. Differences below
 * that precision therefore do not show.
 */
#include "XTestSupport.h"

#include "support/TempFolder.h"

#include <cstdio>

namespace x_test
{
// Drops each mesh loadX recorded. A null result is never recorded, so this loop never sees a null
// pointer.
XTest::~XTest()
{
    for (scene::IAnimatedMesh* mesh : loaded)
        mesh->drop();
}

scene::ISkinnedMesh* XTest::loadX(const std::string& bytes, const std::string& name)
{
    // The base fixture's load helper is given this fixture's X loader and returns null when the
    // bytes do not give a mesh.
    scene::IAnimatedMesh* mesh = load(loader, bytes, name);
    if (!mesh)
        return nullptr;
    // Recording the mesh keeps it alive until the fixture ends, so pointers handed out earlier in
    // a test stay usable after later loads.
    loaded.push_back(mesh);
    return static_cast<scene::ISkinnedMesh*>(mesh);
}

std::string sourcePath(const std::string& name)
{
    // Paths are rooted at the compile-time ANGLECREST_SOURCE_DIR, so the script is found wherever
    // the test binary runs from.
    return std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_x/" + name;
}

std::string XTest::binaryTwin(const std::string& text, const std::string& width)
{
    // The two scratch names are fixed, so each call overwrites the previous twin's files. The
    // returned string is the only copy that outlives the next call.
    const std::string in = folder.path("twin_in.x"), out = folder.path("twin_out.x");
    test_support::writeBytes(in, text);
    // The script is run as "python3 xfile.py binary <in> <out> <width>", with the paths in single
    // quotes. EXPECT rather than ASSERT records a failed conversion but still reads whatever the
    // output file holds.
    EXPECT_EQ(0, test_support::runCommand("python3 '" + sourcePath("xfile.py") + "' binary '" + in + "' '" + out +
                                          "' " + width));
    return test_support::readBytes(out);
}

namespace
{
std::string number(f32 v)
{
    char text[32];
    // Negative zero compares equal to 0.f, so it is printed as "0.0000" rather than "-0.0000".
    // This keeps a sign-only difference between two loads out of the comparison.
    std::snprintf(text, sizeof(text), "%.4f", v == 0.f ? 0.f : v);
    return text;
}

std::string vec(const core::vector3df& v)
{
    // For example, (1, -0, 0.5) becomes "(1.0000 0.0000 0.5000)".
    return "(" + number(v.X) + " " + number(v.Y) + " " + number(v.Z) + ")";
}
} // namespace

std::string XTest::describe(scene::ISkinnedMesh* mesh)
{
    std::string out;
    for (u32 b = 0; b < mesh->getMeshBuffers().size(); ++b)
    {
        const scene::SSkinMeshBuffer* buffer = mesh->getMeshBuffers()[b];
        // Each buffer line carries its index and its diffuse colour, packed as one ARGB integer in
        // decimal.
        out +=
            "buffer " + std::to_string(b) + " diffuse " + std::to_string(buffer->Material.DiffuseColor.toARGB()) + "\n";
        for (u32 v = 0; v < buffer->Vertices_Standard.size(); ++v)
        {
            const video::S3DVertex& x = buffer->Vertices_Standard[v];
            // One line per vertex: position, normal, texture u and v, then the vertex colour as a
            // packed ARGB integer.
            out += " v " + vec(x.Pos) + vec(x.Normal) + " " + number(x.TCoords.X) + " " + number(x.TCoords.Y) + " " +
                   std::to_string(x.Color.toARGB()) + "\n";
        }
        // All indices of the buffer go on one line, in stored order, so a change in triangle order
        // or winding changes the text.
        out += " i";
        for (u32 i = 0; i < buffer->Indices.size(); ++i)
            out += " " + std::to_string(buffer->Indices[i]);
        out += "\n";
    }
    for (u32 j = 0; j < mesh->getAllJoints().size(); ++j)
    {
        const scene::ISkinnedMesh::SJoint* joint = mesh->getAllJoints()[j];
        // Children are named rather than indexed, so two loads match only if their joint names
        // agree as well as their layout.
        out += "joint " + std::string(joint->Name.c_str()) + " children";
        for (u32 c = 0; c < joint->Children.size(); ++c)
            out += " " + std::string(joint->Children[c]->Name.c_str());
        out += " attached";
        for (u32 a = 0; a < joint->AttachedMeshes.size(); ++a)
            out += " " + std::to_string(joint->AttachedMeshes[a]);
        out += "\n local";
        // All sixteen entries of the local matrix are printed, in the matrix's own element order.
        for (u32 e = 0; e < 16; ++e)
            out += " " + number(joint->LocalMatrix[e]);
        // Keys are grouped by kind (position, scale, rotation, then weights), each in stored
        // order. Reordered keys therefore show up as a difference.
        for (u32 k = 0; k < joint->PositionKeys.size(); ++k)
            out += "\n p " + number(joint->PositionKeys[k].Frame) + vec(joint->PositionKeys[k].Position);
        for (u32 k = 0; k < joint->ScaleKeys.size(); ++k)
            out += "\n s " + number(joint->ScaleKeys[k].Frame) + vec(joint->ScaleKeys[k].Scale);
        for (u32 k = 0; k < joint->RotationKeys.size(); ++k)
        {
            const core::quaternion& q = joint->RotationKeys[k].Rotation;
            out += "\n r " + number(joint->RotationKeys[k].Frame) + " " + number(q.X) + " " + number(q.Y) + " " +
                   number(q.Z) + " " + number(q.W);
        }
        for (u32 w = 0; w < joint->Weights.size(); ++w)
            out += "\n w " + std::to_string(joint->Weights[w].BufferId) + " " +
                   std::to_string(joint->Weights[w].VertexId) + " " + number(joint->Weights[w].Strength);
        out += "\n";
    }
    return out;
}

scene::SSkinMeshBuffer* bufferOf(scene::ISkinnedMesh* mesh, u32 number)
{
    // An out-of-range buffer number gives null instead of indexing past the end of the array.
    return number < mesh->getMeshBuffers().size() ? mesh->getMeshBuffers()[number] : nullptr;
}
} // namespace x_test
