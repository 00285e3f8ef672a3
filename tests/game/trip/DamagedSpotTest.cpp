// A spot's files found damaged or missing when the first trip travels there: the game ends with the
// one line naming the file and status 2, as a damaged bundle at start does, instead of fishing in an
// empty or half-built spot.
#include "TripRun.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace
{
using DamagedSpotTest = TripRun;

TEST_F(DamagedSpotTest, ADamagedOrMissingFileOfTheSpotEndsTheTripInOneLine)
{
    ASSERT_FALSE(s_bundle.empty()) << "the content generator failed";
    // The first trip up to the angler at the spot, where the spot's scene has been read.
    std::ifstream trip(std::string(ANGLECREST_FIXTURES_DIR) + "/trip/trip.txt");
    std::string script, line;
    while (std::getline(trip, line))
    {
        script += line + "\n";
        if (line.find("wait angler PSTurning") != std::string::npos)
            break;
    }
    ASSERT_NE(std::string::npos, script.find("wait angler PSTurning"));
    test_support::writeBytes(m_out.path("to-spot.txt"), script + "10 terminate\n");

    const std::string damageEntry = "python3 " ANGLECREST_SOURCE_DIR "/tests/support/damage_entry.py";
    const struct
    {
        const char* damage; //!< in the bundle's copy
        const char* line;
    } cases[] = {
        {" data Level2C.irr garble",
         "/data/level2c\\.irr is damaged \\(it does not (match its checksum|inflate to its size)\\)"},
        {" data Level2C_sky.bdae junk", "/data/Level2C_sky\\.bdae is damaged \\(not a model that can be read\\)"},
        // Whole entries of the archive, their checksums right, that hold no whole scene.
        {" data Level2C.irr junk", "/data/Level2C\\.irr is damaged \\(not a scene that can be read whole\\)"},
        {" data Level2C.irr cut", "/data/Level2C\\.irr is damaged \\(not a scene that can be read whole\\)"},
        // A model the scene names, and a picture one of its models names, left out of the bundle.
        {" data Level2C_upwater.bdae drop", "/data/Level2C_upwater\\.bdae is missing"},
        {" data Level2C_sky.png drop", "/data/Level2C_sky\\.png is missing"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.damage);
        m_bundle = m_out.path("bundle");
        ASSERT_EQ(0, test_support::runCommand("rm -rf " + m_bundle + " && cp -r " + s_bundle + " " + m_bundle +
                                              " && cd " + m_bundle + " && " + damageEntry + c.damage));
        EXPECT_EQ(2, Play(TestProgram(), m_out.path("to-spot.txt"), "damaged"));
        const std::string log = test_support::readBytes(m_out.path("damaged/log"));
        EXPECT_TRUE(std::regex_search(log, std::regex("anglecrest: " + m_bundle + c.line +
                                                      ": run \\./play\\.sh, which rebuilds the bundle\n")))
            << log;
        EXPECT_EQ(log.find("Assert"), std::string::npos) << log;
        test_support::runCommand("rm -rf " + m_out.path("damaged"));
    }
}
} // namespace
