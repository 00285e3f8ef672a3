// The spots' scenery read by the independent reader of binary scene images: every model the
// scenes name is there with its mesh, the shore and the bottom carry their collision and wall
// pieces (a mesh first) under the game's property lookup, and the water carries the colours and
// texture coordinates the water code reads.
#include "LevelModels.h"
#include "tools/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using content_test::PythonReport;

TEST(LevelScenery, EverySpotsModelsReadBackWithTheirMeshesAndWaterStreams)
{
    std::ostringstream rules;
    for (const content::SpotLayout& spot : content::SpotLayouts())
    {
        rules << "file " << content::LevelModelName(spot, "upwater") << "\nmesh\nnode Shore\nnode Shore_show\n";
        rules << "file " << content::LevelModelName(spot, "underwater") << "\nmesh\n";
        for (const char* piece : {"BottomDeep", "BottomMiddle", "BottomShelf", "Rim"})
            rules << "node " << piece << "\n";
        rules << "file " << content::LevelModelName(spot, "sky") << "\nmesh\n";
        rules << "file " << content::LevelModelName(spot, "water") << "\nmesh\ncoloured\n";
        rules << "file " << content::LevelModelName(spot, "buoy") << "\nmesh\n";
    }
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("table"), rules.str());
    EXPECT_EQ("ok " + std::to_string(5 * content::SpotLayouts().size()) + "\n",
              PythonReport("check_models.py", "'" + content_test::Bundle("data") + "' '" + folder.path("table") + "'"));
}

TEST(LevelScenery, ShoreAndBottomMarkTheirPiecesUnderTheGamesLookup)
{
    std::string arguments = "'" + content_test::Bundle("data") + "'";
    for (const content::SpotLayout& spot : content::SpotLayouts())
        arguments += " '" + content::LevelModelName(spot, "upwater") + ":col,ref' '" +
                     content::LevelModelName(spot, "underwater") + ":col,wall'";
    const std::string report = PythonReport("check_properties.py", arguments);
    EXPECT_EQ(0u, report.rfind("ok ", 0)) << report;
}

} // namespace
