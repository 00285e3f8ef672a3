// "oconf.bar": the seven keys the online kit and its chat layer read, found by a reader that
// follows the kit's line rules, and settings that would make a file the kit misreads refused.
#include "content/oconf/OnlineConfig.h"
#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace
{
std::map<std::string, std::string> ReadBack(const std::string& folder)
{
    const std::string out = folder + "/read.txt";
    EXPECT_EQ(test_support::runCommand("echo '" + folder + "/oconf.bar' | " + test_support::pythonWithNumpy() + " '" +
                                       ANGLECREST_SOURCE_DIR + "/tests/tools/content_oconf/oconf_reader.py' > '" + out +
                                       "'"),
              0);
    std::map<std::string, std::string> values;
    std::istringstream lines(test_support::readBytes(out));
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            values[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return values;
}

TEST(OnlineConfigTest, TheKitsReaderFindsTheSevenKeys)
{
    test_support::TempFolder folder;
    ASSERT_TRUE(content::WriteOnlineConfig(folder.root()));
    const std::map<std::string, std::string> values = ReadBack(folder.root());
    ASSERT_EQ(values.size(), 7u);
    for (const auto& entry : content::OnlineConfigEntries())
        EXPECT_EQ(values.at(entry.first), entry.second) << entry.first;
    // The chat keys keep the spelling the chat layer looks for.
    EXPECT_EQ(values.count("ChatDomian"), 1u);
    EXPECT_EQ(values.count("ChatRoomDomian"), 1u);
    EXPECT_EQ(values.at("GGI").find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(values.at("QuorvoURL").compare(0, 7, "http://"), 0);
}

TEST(OnlineConfigTest, SettingsTheReaderWouldMisreadAreRefused)
{
    struct Case
    {
        std::string key, value;
        bool valid;
    } cases[] = {
        {"GGI", "1000", true},
        {"QuorvoURL", std::string(255, 'u'), true},
        {"QuorvoURL", std::string(256, 'u'), false},
        {std::string(31, 'k'), "v", true},
        {std::string(32, 'k'), "v", false},
        {"GGI", "", false},             // an empty line would end the file
        {"GGI", "10\n00", false},       // a second line
        {"GGI", "1000\r", false},       // the reader drops a final '\r'
        {"GGI", " 1000", false},        // the reader drops leading spaces
        {"Chat:Server", "host", false}, // the key ends at the first ':'
    };
    for (const Case& c : cases)
    {
        const std::string text = content::BuildOnlineConfig({{"GameVer", "1.0"}, {c.key, c.value}});
        EXPECT_EQ(!text.empty(), c.valid) << c.key << " = " << c.value;
        if (c.valid)
        {
            EXPECT_EQ(text, "GameVer:1.0\n" + c.key + ":" + c.value + "\n");
        }
    }
}
} // namespace
