// The boat, the markers and the spot intros read by the independent reader of binary scene
// images: their nodes and clips, and (numpy) the angler's set-up at each spot against the spot
// table shared with the level scenes.
#include "PlayTable.h"
#include "tools/ContentTestSupport.h"

#include "SpotLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
using namespace play_test;

const std::string kSpotTable = std::string(ANGLECREST_SOURCE_DIR) + "/tools/content/tables/spot_layout.inc";

std::string CheckSpots(const std::string& table)
{
    return content_test::PythonReport("check_spots.py", "'" + content_test::Bundle("data") + "' '" + table + "'");
}

TEST(PlayFiles, EveryFileReadsBackWithItsNodesAndAClipWhereTheGamePlaysOne)
{
    std::ostringstream rules;
    for (const PlayEntry& entry : PlayTable())
    {
        rules << "file " << entry.file << "\n";
        for (const std::string& node : entry.nodes)
            rules << "node " << node << "\n";
        if (entry.mesh)
            rules << "mesh\n";
        if (entry.animated)
            rules << "animated\nclips 1\n";
    }
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("table"), rules.str());
    EXPECT_EQ("ok 23\n", content_test::PythonReport("check_models.py", "'" + content_test::Bundle("data") + "' '" +
                                                                           folder.path("table") + "'"));
}

TEST(PlayFiles, SpotTableFollowsTheLevelTableOrder)
{
    const std::vector<std::string> intros = IntroFiles();
    ASSERT_EQ(intros.size(), content::SpotLayouts().size());
    for (size_t i = 0; i < intros.size(); ++i)
    {
        EXPECT_EQ(intros[i], content::SpotLayouts()[i].introFile);
        EXPECT_EQ(int(i) / SPOTS_PER_LOCATION, content::SpotLayouts()[i].location);
        EXPECT_EQ(int(i) % SPOTS_PER_LOCATION, content::SpotLayouts()[i].spot);
    }
}

TEST(PlayFiles, AnglerSetUpAtEverySpotLandsOnTheBoatAndAimsIntoOpenWater)
{
    EXPECT_EQ("ok 15\n", CheckSpots(kSpotTable));
}

TEST(PlayFiles, SpotCheckFindsATableWhoseOpenWaterLiesElsewhere)
{
    // The table with the open water of the first spot turned half round: the marker misses it.
    std::ifstream in(kSpotTable);
    std::stringstream text;
    text << in.rdbuf();
    std::string table = text.str();
    const std::string row = "SPOT(\"Level1A_intro.bdae\", 0, 0, -400, 300, 0, 220,";
    const size_t at = table.find(row);
    ASSERT_NE(std::string::npos, at);
    table.replace(at, row.size(), "SPOT(\"Level1A_intro.bdae\", 0, 0, -400, 300, 0, 40,");
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("spots.inc"), table);
    const std::string report = CheckSpots(folder.path("spots.inc"));
    EXPECT_NE(std::string::npos, report.find("Level1A_intro.bdae: the aim marker")) << report;
    // The boat end no longer matches either when the table moves it.
    table.replace(table.find("0, 0, -400, 300,"), 16, "0, 0, -300, 300,");
    test_support::writeBytes(folder.path("spots.inc"), table);
    EXPECT_NE(std::string::npos, CheckSpots(folder.path("spots.inc")).find("is not the table's"));
}

} // namespace
