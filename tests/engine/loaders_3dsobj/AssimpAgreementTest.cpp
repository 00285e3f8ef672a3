// OBJ and 3DS files read by the engine and by assimp's command-line tool (exported as OBJ). assimp
// keeps OBJ data as written, so each engine triangle (p0, p1, p2) of an OBJ polygon q is
// (q[i+1], q[i], q[0]) with x negated. assimp turns 3DS data (x, y, z) into (x, z, −y) and keeps
// the corners, so an engine triangle equals assimp's (q0, q2, q1) with z negated.
#include "../loaders_b3dms3d/ModelBytes.h"

#include "IMeshBuffer.h"
#include "loaders/C3DSMeshFileLoader.h"
#include "loaders/COBJMeshFileLoader.h"
#include "support/ObjPolygons.h"

#include <fstream>
#include <vector>

namespace assimp3dsobj_test
{
using namespace irr;

namespace
{
// For each buffer of frame 0 in turn, lists the position of every index, so each three entries are
// one triangle's corners in index order. Indices are read as 16-bit.
std::vector<core::vector3df> engineCorners(scene::IAnimatedMesh* mesh)
{
    std::vector<core::vector3df> corners;
    scene::IMesh* frame = mesh->getMesh(0);
    for (u32 b = 0; b < frame->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = frame->getMeshBuffer(b);
        const u16* indices = static_cast<const u16*>(buffer->getIndices());
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            corners.push_back(buffer->getPosition(indices[i]));
    }
    return corners;
}

class AssimpAgreementTest : public b3dms3d_test::ModelTest
{
protected:
    //! assimp's polygons of a model, through its OBJ export.
    std::vector<std::vector<core::vector3df>> assimpPolygons(const std::string& model)
    {
        // assimp rewrites the model as OBJ in the test folder, overwriting any earlier export, and
        // objPolygons reads its faces back.
        const std::string obj = folder.path("assimp.obj");
        EXPECT_EQ(0, test_support::runCommand("assimp export '" + model + "' '" + obj + "' > /dev/null 2>&1"));
        return test_support::objPolygons(obj);
    }

    void expectCorners(const std::vector<core::vector3df>& expected, scene::IAnimatedMesh* mesh)
    {
        ASSERT_NE(nullptr, mesh);
        const std::vector<core::vector3df> actual = engineCorners(mesh);
        // Released before the checks, so a failing ASSERT cannot return with the mesh still held.
        mesh->drop();
        ASSERT_EQ(expected.size(), actual.size());
        // Order matters: the i-th engine corner must match the i-th expected one within 1e-5.
        for (size_t i = 0; i < actual.size(); ++i)
            ASSERT_TRUE(actual[i].equals(expected[i], 1e-5f))
                << i << ": " << actual[i].X << " " << actual[i].Y << " " << actual[i].Z << " / " << expected[i].X << " "
                << expected[i].Y << " " << expected[i].Z;
    }

    std::string source() const { return std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_3dsobj/"; }
};

TEST_F(AssimpAgreementTest, ObjTrianglesMatchAssimp)
{
    const std::string model = folder.path("grid.obj");
    ASSERT_EQ(0, test_support::runCommand("python3 '" + source() + "models.py' obj '" + model + "' --grid 6 4"));
    // A polygon of five corners besides the grid's triangles.
    std::ofstream(model, std::ios::app) << "v 5 5 5\nv 6 5 5\nv 6 6 5\nv 5.5 7 5\nv 5 6 5.5\nf -5 -4 -3 -2 -1\n";
    std::vector<core::vector3df> expected;
    // Taken by value so the x negation changes only this copy.
    for (std::vector<core::vector3df> polygon : assimpPolygons(model))
    {
        for (core::vector3df& p : polygon)
            p.X = -p.X;
        // Fans the polygon from its first corner in reversed order. A pentagon q0..q4 gives (q2,
        // q1, q0), (q3, q2, q0) and (q4, q3, q0).
        for (size_t i = 1; i + 1 < polygon.size(); ++i)
            expected.insert(expected.end(), {polygon[i + 1], polygon[i], polygon[0]});
    }
    scene::COBJMeshFileLoader loader(smgr, fileSystem);
    io::IReadFile* file = fileSystem->createAndOpenFile(model.c_str());
    ASSERT_NE(nullptr, file);
    // Loaded with the OBJ loader itself rather than through the scene manager.
    scene::IAnimatedMesh* mesh = loader.createMesh(file);
    file->drop();
    expectCorners(expected, mesh);
}

TEST_F(AssimpAgreementTest, ThreeDSTrianglesMatchAssimp)
{
    const std::string obj = folder.path("source.obj");
    // A quad and a triangle with texture coordinates. assimp's 3DS export of them is checked
    // alongside a 3DS file that models.py writes directly.
    test_support::writeBytes(obj, "v 0 0 0\nv 1 0 0\nv 1 1 0.25\nv 0 1 0.5\nv 2 0 1\nvt 0 0\nvt 1 0\nvt 1 1\n"
                                  "f 1/1 2/2 3/3 4/1\nf 2/2 5/1 3/3\n");
    ASSERT_EQ(0, test_support::runCommand("assimp export '" + obj + "' '" + folder.path("exported.3ds") +
                                          "' > /dev/null 2>&1"));
    ASSERT_EQ(0, test_support::runCommand("python3 '" + source() + "models.py' 3ds '" + folder.path("written.3ds") +
                                          "' --objects 2 --grid 5 3"));
    for (const char* name : {"exported.3ds", "written.3ds"})
    {
        SCOPED_TRACE(name);
        const std::string model = folder.path(name);
        std::vector<core::vector3df> expected;
        for (std::vector<core::vector3df> polygon : assimpPolygons(model))
        {
            // 3DS stores only triangles, so every polygon read back must have three corners.
            ASSERT_EQ(3u, polygon.size());
            for (core::vector3df& p : polygon)
                p.Z = -p.Z;
            expected.insert(expected.end(), {polygon[0], polygon[2], polygon[1]});
        }
        // With no polygons at all, an engine mesh with no corners would also match.
        ASSERT_FALSE(expected.empty());
        scene::C3DSMeshFileLoader loader(smgr, fileSystem);
        expectCorners(expected, load(loader, test_support::readBytes(model), model));
    }
}
// Upper-case extensions must still reach the right loader. As in the OBJ split test, a grid of 2
// by 2 cells with two triangles each gives 2 × 2 × 2 × 3 = 24 indices in the first buffer.
TEST_F(AssimpAgreementTest, TheSceneManagerLoadsBothKinds)
{
    ASSERT_EQ(0, test_support::runCommand("python3 '" + source() + "models.py' 3ds '" + folder.path("Grid.3DS") +
                                          "' --grid 2 2"));
    ASSERT_EQ(0, test_support::runCommand("python3 '" + source() + "models.py' obj '" + folder.path("Grid.OBJ") +
                                          "' --grid 2 2"));
    const struct
    {
        const char* name;
        scene::E_ANIMATED_MESH_TYPE type;
    } cases[] = {{"Grid.3DS", scene::EAMT_3DS}, {"Grid.OBJ", scene::EAMT_OBJ}};
    for (const auto& c : cases)
    {
        scene::IAnimatedMesh* mesh = smgr->getMesh(folder.path(c.name).c_str());
        ASSERT_NE(nullptr, mesh) << c.name;
        EXPECT_EQ(c.type, mesh->getMeshType());
        EXPECT_EQ(24u, mesh->getMesh(0)->getMeshBuffer(0)->getIndexCount());
    }
}
} // namespace
} // namespace assimp3dsobj_test
