// The front end's models read by the independent reader of binary scene images: their nodes, and
// their property texts under a copy of the game's lookup; and the reader's own findings on a
// small damaged fixture.
#include "MenuTable.h"
#include "tools/ContentTestSupport.h"

#include "content/BdaeWriter.h"
#include "content/ZipWriter.h"
#include "content/models/MeshBuilder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using namespace menu_test;

using content_test::PythonReport;

TEST(MenuFiles, EveryFileReadsBackWithItsNodesMeshAndClipOrItsWaterStreams)
{
    std::ostringstream rules;
    for (const MenuEntry& entry : MenuTable())
    {
        rules << "file " << entry.file << "\nmesh\n";
        for (const std::string& node : entry.nodes)
            rules << "node " << node << "\n";
        // The water planes: colours and coordinates per vertex, read by the water code.
        rules << (entry.animated ? "animated\nclips 1\n" : "coloured\n");
    }
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("table"), rules.str());
    EXPECT_EQ("ok 10\n",
              PythonReport("check_models.py", "'" + content_test::Bundle("data") + "' '" + folder.path("table") + "'"));
}

TEST(MenuFiles, PropertyTextsReadBackUnderTheGamesSubstringLookup)
{
    std::string arguments = "'" + content_test::Bundle("data") + "'";
    for (const MenuEntry& entry : MenuTable())
    {
        arguments += " '" + entry.file;
        for (size_t i = 0; i < entry.marks.size(); ++i)
            arguments += (i ? "," : ":") + entry.marks[i];
        arguments += "'";
    }
    const std::string report = PythonReport("check_properties.py", arguments);
    EXPECT_EQ(0u, report.rfind("ok ", 0)) << report;
}

TEST(MenuFiles, PropertyCheckFindsHiddenKeysAndCollidersWithoutTheirMesh)
{
    // Texts the library would refuse, written straight: "col" hidden in "recol", "ref" in
    // "reflex", a collider whose first child shows nothing, and a text that is not key=value.
    content::BdaeScene scene;
    content::BdaeVisualScene visual;
    visual.id = "scene";
    visual.nodes.resize(4);
    const char* names[] = {"Recol", "Reflex", "Collider", "Loose"};
    const char* texts[] = {"recol=1", "reflex=2", "col=1", "col"};
    for (int i = 0; i < 4; ++i)
    {
        visual.nodes[size_t(i)].name = names[i];
        visual.nodes[size_t(i)].uid = names[i];
        visual.nodes[size_t(i)].userProperty = texts[i];
    }
    visual.nodes[2].children.resize(1);
    visual.nodes[2].children[0].name = "Empty";
    scene.visualScenes = {visual};
    scene.sceneInstances = {"#scene"};
    content::ZipWriter zip;
    zip.add("marks.bdae", content::EncodeBdae(scene), true);
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("data"), zip.finish());
    const std::string report =
        PythonReport("check_properties.py", "'" + folder.path("data") + "' marks.bdae:alpha absent.bdae");
    for (const char* fault :
         {"node Recol: col reads '1'", "node Reflex: ref reads '2'", "node Collider: its first child is not a mesh",
          "node Loose: property text 'col'", "marks.bdae: no node marked alpha=1", "absent.bdae: missing"})
        EXPECT_NE(std::string::npos, report.find(fault)) << fault << "\n" << report;
}

TEST(MenuFiles, ReaderCountsTheColoursAndCoordinatesOfTheFirstMesh)
{
    // A small plane as the library writes it, then the same with its colour stream cut short
    // and with its coordinates left out.
    content::models::MeshBuilder plane;
    plane.plane({0, 0, 0}, 10, 10, 2, 2, 1);
    content::BdaeMesh mesh;
    ASSERT_TRUE(plane.build(mesh, nullptr));
    ASSERT_EQ(4u, mesh.streams.size());
    ASSERT_EQ(3, mesh.buffers.at(0).color);
    content::BdaeScene scene;
    scene.geometries.resize(1);
    scene.geometries[0].id = "mesh0";
    scene.geometries[0].mesh = mesh;
    content::ZipWriter zip;
    zip.add("whole.bdae", content::EncodeBdae(scene), true);
    scene.geometries[0].mesh->streams[3].count = 4 * 5;
    scene.geometries[0].mesh->streams[3].bytes.resize(4 * 5);
    zip.add("short.bdae", content::EncodeBdae(scene), true);
    scene.geometries[0].mesh = mesh;
    scene.geometries[0].mesh->buffers[0].texCoord0 = -1;
    zip.add("bare.bdae", content::EncodeBdae(scene), true);
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("data"), zip.finish());
    test_support::writeBytes(folder.path("table"),
                             "file whole.bdae\ncoloured\nfile short.bdae\ncoloured\nfile bare.bdae\ncoloured\n");
    const std::string report =
        PythonReport("check_models.py", "'" + folder.path("data") + "' '" + folder.path("table") + "'");
    EXPECT_EQ(std::string::npos, report.find("whole.bdae")) << report;
    EXPECT_NE(std::string::npos, report.find("short.bdae: first mesh of 9 vertices with 5 colours and 9 coordinates"))
        << report;
    EXPECT_NE(std::string::npos, report.find("bare.bdae: first mesh of 9 vertices with 9 colours and 0 coordinates"))
        << report;
}

} // namespace
