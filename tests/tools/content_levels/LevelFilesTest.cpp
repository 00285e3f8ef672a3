// The level files of the bundle read by tools of their own: every scene is well-formed XML once
// converted from the engine's UTF-32, every waypoint file parses with the independent Python
// reader and keeps its fish in the water of its area, the tutorial's first cast lands in its area;
// and the generator's own level checks find what a bundle lacks.
#include "LevelLayout.h"
#include "MenuLayout.h"
#include "SelfCheck.h"
#include "tools/ContentTestSupport.h"

#include "content/ZipWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using content_test::Output;
using content_test::PythonReport;

//! The table check_waypoints.py reads: the terraces and every file with its area.
std::string WaypointTable()
{
    std::ostringstream table;
    table << "terraces " << content::kDeepHalfSize << " " << content::kDeepHeight << " " << content::kMiddleHalfSize
          << " " << content::kMiddleHeight << " " << content::kShelfHeight << "\n";
    for (const content::FishArea& area : content::FishAreas())
    {
        const content::SpotLayout& spot = content::SpotLayouts().at(size_t(area.spot));
        const content::models::Vec3 centre = content::AreaCentre(area), lake = content::LakeCentre(spot);
        table << "area " << content::WaypointName(content::SceneName(spot), area.id) << " " << centre.x << " "
              << centre.z << " " << area.radius << " " << lake.x << " " << lake.z << "\n";
    }
    // The menu lake's bed lies 1600 under its fish's round.
    table << "menu MainMenu.irr_0.wp " << content::kMenuFishCentre[0] << " " << content::kMenuFishCentre[1] << " "
          << content::kMenuFishCentre[2] << " " << content::kMenuFishRadius << " -1600\n";
    return table.str();
}

TEST(LevelFiles, EverySceneIsWellFormedXmlInUtf32WithAByteOrderMark)
{
    test_support::TempFolder folder;
    for (const content::SpotLayout& spot : content::SpotLayouts())
    {
        const std::string scene = content::SceneName(spot);
        ASSERT_EQ(0, test_support::runCommand("cd '" + folder.root() + "' && unzip -o -q '" +
                                              content_test::Bundle("data") + "' '" + scene + "'"))
            << scene;
        const std::string path = folder.path(scene);
        EXPECT_EQ("fffe0000", Output("head -c 4 '" + path + "' | od -An -tx1 | tr -d ' \\n'")) << scene;
        // Converted to UTF-8; the declaration names no encoding, so xmllint takes UTF-8.
        EXPECT_EQ("well-formed\n", Output("iconv -f UTF-32 -t UTF-8 '" + path + "' > '" + path +
                                          ".xml' && xmllint --noout '" + path + ".xml' 2>&1 && echo well-formed"))
            << scene;
    }
}

TEST(LevelFiles, EveryWaypointFileParsesAndKeepsItsFishInsideTheirAreaUnderTheWater)
{
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("table"), WaypointTable());
    EXPECT_EQ("ok " + std::to_string(content::FishAreas().size() + 1) + "\n",
              PythonReport("check_waypoints.py",
                           "'" + content_test::Bundle("waypoints") + "' '" + folder.path("table") + "'"));
}

TEST(LevelFiles, WaypointReaderFindsDamagedFilesMissingOnesAndNodesOutOfTheWater)
{
    // Three areas of one lake: one file cut short, one whose node climbs out of the water and
    // has no way on, and one listed but not in the archive.
    content::WaypointGraph ring;
    for (int i = 0; i < 3; ++i)
        ring.nodes.push_back({float(100 * i), -200, 0});
    ring.edges.assign(3, std::vector<bool>(3, true));
    const std::string whole = content::EncodeWaypoints({ring, ring, ring});
    content::WaypointGraph bad = ring;
    bad.nodes[1].y = 10;
    bad.edges[1].assign(3, false);
    content::ZipWriter zip;
    zip.add("Cut.irr_1.wp", whole.substr(0, whole.size() - 1), true);
    zip.add("Bad.irr_1.wp", content::EncodeWaypoints({ring, bad, ring}), true);
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("waypoints"), zip.finish());
    test_support::writeBytes(folder.path("table"), "terraces 900 -1000 1700 -650 -300\n"
                                                   "area Cut.irr_1.wp 0 0 500 0 0\n"
                                                   "area Bad.irr_1.wp 0 0 500 0 0\n"
                                                   "area Gone.irr_70.wp 0 0 500 0 0\n");
    const std::string report =
        PythonReport("check_waypoints.py", "'" + folder.path("waypoints") + "' '" + folder.path("table") + "'");
    EXPECT_NE(std::string::npos, report.find("Cut.irr_1.wp: graph 2 claims 3 nodes")) << report;
    EXPECT_NE(std::string::npos, report.find("Bad.irr_1.wp: graph 1 node 1 at (100, 10, 0) is not under the water"))
        << report;
    EXPECT_NE(std::string::npos, report.find("Bad.irr_1.wp: graph 1 node 1 at (100, 10, 0) leads nowhere")) << report;
    EXPECT_NE(std::string::npos, report.find("Gone.irr_70.wp: missing")) << report;
    EXPECT_EQ(std::string::npos, report.find("ok ")) << report;
}

TEST(LevelFiles, FirstCastOfTheTutorialLandsInItsArea)
{
    // The start pose comes from the intro and the boat; the area from the scene file.
    const std::string report = PythonReport("check_tutorial.py", "'" + content_test::Bundle("data") + "' '" +
                                                                     std::string(ANGLECREST_SOURCE_DIR) +
                                                                     "/tools/content/tables/spot_layout.inc'");
    EXPECT_EQ(0u, report.rfind("ok ", 0)) << report;
}

TEST(LevelFiles, GeneratorChecksNameTheScenesAndWaypointsABundleLacks)
{
    test_support::TempFolder folder;
    content::Bundle bundle(folder.path("out"));
    bundle.addToWaypoints("MainMenu.irr_0.wp", content::EncodeWaypoints(content::MenuWaypoints()));
    std::vector<std::string> findings;
    content::CheckLevels(bundle, content::Selection(), findings);
    auto has = [&findings](const std::string& text)
    {
        for (const std::string& f : findings)
            if (f.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Level1A.irr: \"Level1A.irr\" is not in \"data\""));
    EXPECT_TRUE(has("Level5C.irr: \"Level5C_underwater.bdae\" is not in \"data\""));
    EXPECT_TRUE(has("Level2C.irr: area 70 has no \"Level2C.irr_70.wp\""));
    EXPECT_FALSE(has("MainMenu.irr_0.wp"));
    EXPECT_FALSE(has("species")) << "the committed table holds every species";
}

} // namespace
