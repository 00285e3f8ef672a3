// The front end's models read by the independent reader of binary scene images: their nodes, and
// their property texts under a copy of the game's lookup; and the reader's own findings on a
// small damaged fixture.
#include "MenuTable.h"
#include "tools/ContentTestSupport.h"

#include "content/BdaeWriter.h"
#include "content/ZipWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using namespace menu_test;

using content_test::PythonReport;

TEST(MenuFiles, EveryFileReadsBackWithItsNodesMeshAndClip)
{
    std::ostringstream rules;
    for (const MenuEntry& entry : MenuTable())
    {
        rules << "file " << entry.file << "\nmesh\n";
        for (const std::string& node : entry.nodes)
            rules << "node " << node << "\n";
        if (entry.animated)
            rules << "animated\nclips 1\n";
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

} // namespace
