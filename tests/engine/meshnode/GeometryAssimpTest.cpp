// Cross-check of the generated meshes with an independent reader: each mesh is written as OBJ and
// read back by `assimp info`, whose vertex and face counts and bounds must match the mesh's.
#include "GeometryChecks.h"
#include "MeshNodeTestSupport.h"

#include "MemHint.h"
#include "scene/CGeometryCreator.h"
#include "support/TempFolder.h"
#include "video/images/CImage.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace meshnode_test
{
namespace
{
using scene::CGeometryCreator;

//! Writes every buffer as an OBJ object: positions, texture coordinates and normals per vertex, and
//! its triangles.
void writeObj(const scene::IMesh* mesh, const std::string& path)
{
    // OBJ indices start at 1 and count across all objects in the file, so base starts at 1 and
    // grows by each buffer's vertex count. After a first buffer of 18 vertices, index 0 of the
    // next buffer is written as 19.
    std::ofstream out(path);
    u32 base = 1;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        out << "o buffer" << b << "\n";
        char line[160];
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            const video::S3DVertex& v = vertex(mesh, b, i);
            // %.9g prints enough significant digits to reproduce a float exactly, so the reader
            // sees the values the mesh holds.
            std::snprintf(line, sizeof(line), "v %.9g %.9g %.9g\nvt %.9g %.9g\nvn %.9g %.9g %.9g\n", v.Pos.X, v.Pos.Y,
                          v.Pos.Z, v.TCoords.X, v.TCoords.Y, v.Normal.X, v.Normal.Y, v.Normal.Z);
            out << line;
        }
        const u16* idx = indices(mesh, b);
        // The i + 2 bound writes only complete triples; a trailing one or two indices are left
        // out.
        for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
        {
            out << "f";
            for (u32 k = 0; k < 3; ++k)
            {
                const u32 n = base + idx[i + k];
                // Each vertex wrote one v, one vt and one vn line, so one number addresses all
                // three.
                out << " " << n << "/" << n << "/" << n;
            }
            out << "\n";
        }
        base += buffer->getVertexCount();
    }
}

// Holds what the report gave. The bounds are left unset when a line is missing.
struct AssimpInfo
{
    u32 vertices = 0;
    u32 faces = 0;
    core::vector3df minimum, maximum;
    // Set only when all four values were parsed.
    bool read = false;
};

AssimpInfo assimpInfo(const std::string& objPath, const std::string& reportPath)
{
    AssimpInfo info;
    // Both output streams go to the report file, so it can be shown on failure. A nonzero exit
    // returns info with read false.
    if (test_support::runCommand("assimp info '" + objPath + "' -jiv > '" + reportPath + "' 2>&1") != 0)
        return info;
    std::istringstream report(test_support::readBytes(reportPath));
    std::string line;
    int found = 0;
    while (std::getline(report, line))
    {
        // Each line is tried against the four patterns in turn; sscanf fails at the first
        // differing character, so a line counts toward at most one field.
        if (std::sscanf(line.c_str(), "Vertices: %u", &info.vertices) == 1)
            ++found;
        else if (std::sscanf(line.c_str(), "Faces: %u", &info.faces) == 1)
            ++found;
        else if (std::sscanf(line.c_str(), "Minimum point (%f %f %f)", &info.minimum.X, &info.minimum.Y,
                             &info.minimum.Z) == 3)
            ++found;
        else if (std::sscanf(line.c_str(), "Maximum point (%f %f %f)", &info.maximum.X, &info.maximum.Y,
                             &info.maximum.Z) == 3)
            ++found;
    }
    info.read = found == 4;
    return info;
}

struct Case
{
    const char* name;
    // Each call returns a new mesh that the test drops after checking it.
    std::function<scene::IMesh*()> make;
    //! Vertices and faces the mesh must have (the model's own counts).
    u32 vertices, faces;
    //! The sphere's box is the full ball, which its rings only approach.
    f32 boundsTolerance;
};

TEST(GeometryAssimp, CountsAndBoundsMatchAnIndependentReader)
{
    const video::SColor red(255, 255, 0, 0), blue(255, 0, 0, 255);
    DrawRecorder* driver = new (MemHint(0)) DrawRecorder;
    video::IImage* texture = new (MemHint(0)) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(130, 130));
    video::IImage* heights = new (MemHint(0)) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(65, 65));
    // The heights vary per pixel, so the terrain is not level and its box has a real height to
    // compare.
    for (u32 y = 0; y < 65; ++y)
        for (u32 x = 0; x < 65; ++x)
            heights->setPixel(x, y, video::SColor(255, (x * 7 + y * 3) % 256, (x * y) % 256, (x + y * 5) % 256));

    // Expected counts are the model's. Sphere: 195600 indices give 65200 faces. Arrow: its
    // cylinder and cone parts, 17 + 18 vertices and 24 + 32 faces. Hill plane: 2 x 3 tiles give 3
    // x 4 = 12 vertices and 2 x 6 = 12 faces.
    const Case cases[] = {
        {"sphere", [] { return CGeometryCreator::createSphereMesh(3.f, 200, 200); }, 32765, 195600 / 3, 0.01f},
        {"cylinder", [&] { return CGeometryCreator::createCylinderMesh(1.f, 2.f, 4, red, true, 0.5f); }, 18, 32, 1e-5f},
        {"cone", [&] { return CGeometryCreator::createConeMesh(1.f, 2.f, 8, red, blue, 0.f); }, 18, 32, 1e-5f},
        {"arrow", [&] { return CGeometryCreator::createArrowMesh(4, 8, 1.f, 0.6f, 0.05f, 0.3f, red, blue); }, 17 + 18,
         24 + 32, 1e-5f},
        // Four blocks of 33 x 33 pixels carry triangles; the five one pixel wide carry none.
        {"terrain",
         [&]
         {
             return CGeometryCreator::createTerrainMesh(texture, heights, core::dimension2df(2.f, 3.f), 50.f, driver,
                                                        core::dimension2di(33, 33), false);
         },
         4 * 1089, 4 * 2048, 1e-4f},
        {"hill plane",
         []
         {
             return CGeometryCreator::createHillPlaneMesh(core::dimension2df(10.f, 20.f), core::dimension2du(2, 3),
                                                          nullptr, 5.f, core::dimension2df(1.f, 1.f),
                                                          core::dimension2df(1.f, 1.f));
         },
         12, 12, 1e-5f},
    };

    test_support::TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene::IMesh* mesh = c.make();
        // Only vertices that some triangle uses are counted, not the whole vertex array.
        u32 referenced = 0, faces = 0;
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            referenced += referencedVertexCount(mesh->getMeshBuffer(b));
            faces += mesh->getMeshBuffer(b)->getIndexCount() / 3;
        }
        EXPECT_EQ(referenced, c.vertices);
        EXPECT_EQ(faces, c.faces);

        const std::string obj = folder.path(std::string(c.name) + ".obj");
        writeObj(mesh, obj);
        // Every case reuses one report path, and each run overwrites it.
        const AssimpInfo info = assimpInfo(obj, folder.path("report.txt"));
        ASSERT_TRUE(info.read) << test_support::readBytes(folder.path("report.txt"));
        EXPECT_EQ(info.vertices, c.vertices);
        EXPECT_EQ(info.faces, c.faces);
        const core::aabbox3df& box = mesh->getBoundingBox();
        // The corners are compared by distance, within the case's tolerance.
        EXPECT_NEAR((info.minimum - box.MinEdge).getLength(), 0.f, c.boundsTolerance);
        EXPECT_NEAR((info.maximum - box.MaxEdge).getLength(), 0.f, c.boundsTolerance);
        mesh->drop();
    }
    heights->drop();
    texture->drop();
    driver->drop();
}

} // namespace
} // namespace meshnode_test
