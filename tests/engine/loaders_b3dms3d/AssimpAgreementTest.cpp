// Generated B3D and MS3D grids read by the engine and by assimp's command-line tool (exported as
// OBJ, its node transformations applied). assimp turns both into right-handed data: z negated
// and corners reversed relative to the engine's reading, so each engine triangle (p0, p1, p2)
// must equal assimp's (q2, q1, q0) with z negated.
#include "ModelBytes.h"

#include "IMeshBuffer.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace b3dms3d_test
{
namespace
{
//! The corner positions of every face of an OBJ file, three per triangle.
std::vector<core::vector3df> objCorners(const std::string& path)
{
    std::vector<core::vector3df> positions, corners;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "v")
        {
            core::vector3df p;
            fields >> p.X >> p.Y >> p.Z;
            positions.push_back(p);
        }
        else if (word == "f")
            for (std::string ref; fields >> ref;)
                corners.push_back(positions.at(std::stoul(ref) - 1));
    }
    return corners;
}

std::vector<core::vector3df> engineCorners(scene::IAnimatedMesh* mesh)
{
    std::vector<core::vector3df> corners;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u16* indices = static_cast<const u16*>(buffer->getIndices());
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            corners.push_back(buffer->getPosition(indices[i]));
    }
    return corners;
}

class AssimpAgreementTest : public ModelTest
{
};

TEST_F(AssimpAgreementTest, BindPoseTrianglesMatchAssimp)
{
    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_b3dms3d/generate_models.py";
    const char* commands[] = {"b3d", "ms3d"};
    for (const char* format : commands)
    {
        SCOPED_TRACE(format);
        const std::string model = folder.path(std::string("grid.") + format);
        const std::string obj = folder.path(std::string(format) + ".obj");
        ASSERT_EQ(0, test_support::runCommand("python3 '" + script + "' " + format + " '" + model + "' --grid 7 5"));
        ASSERT_EQ(0, test_support::runCommand("assimp export '" + model + "' '" + obj + "' > /dev/null 2>&1"));
        const std::vector<core::vector3df> expected = objCorners(obj);

        scene::IAnimatedMesh* mesh = smgr->getMesh(model.c_str());
        ASSERT_NE(nullptr, mesh);
        const std::vector<core::vector3df> actual = engineCorners(mesh);
        ASSERT_EQ(expected.size(), actual.size());
        EXPECT_EQ(7u * 5u * 2u * 3u, actual.size());
        for (size_t t = 0; t + 2 < actual.size(); t += 3)
            for (size_t k = 0; k < 3; ++k)
            {
                core::vector3df q = expected[t + 2 - k];
                q.Z = -q.Z;
                EXPECT_TRUE(actual[t + k].equals(q, 1e-4f)) << "triangle " << t / 3 << " corner " << k;
            }
    }
}
} // namespace
} // namespace b3dms3d_test
