// The catalogue configuration written by make_config.py: versions, per-country lists, the
// bundle's configuration, limits of the layout, and the new-items count.
#include "VurConfigFile.h"
#include "VurGame.h"

#include "host/Folders.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Both folders live in the temporary folder; the .keep files make the bundle and docs directories
// exist. VUR_MAX_GAMES games are owned here, and m_games hands their raw pointers to ReadConfig as
// one array.
class VurConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setBundle(m_folder.path("bundle"));
        host::Folders::setDocuments(m_folder.path("docs"));
        test_support::writeBytes(m_folder.path("bundle/.keep"), "");
        test_support::writeBytes(m_folder.path("docs/.keep"), "");
        for (int i = 0; i < VUR_MAX_GAMES; ++i)
        {
            m_owned.push_back(std::make_unique<VurGame>());
            m_games.push_back(m_owned.back().get());
        }
    }
    void TearDown() override
    {
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
    }

    // Writes the JSON spec and runs make_config.py with the output path and the spec path. The
    // script must exit with status 0.
    void write(const std::string& path, const std::string& json)
    {
        const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/online/vur_config/make_config.py";
        test_support::writeBytes(m_folder.path("spec.json"), json);
        ASSERT_EQ(0, test_support::runCommand("python3 '" + script + "' '" + m_folder.path(path) + "' '" +
                                              m_folder.path("spec.json") + "'"));
    }
    int read(const char* country = "US")
    {
        // The count starts at -1, so a ReadConfig that never set it would not pass for zero games.
        int count = -1;
        // The log holds the output of the latest read only, as the exact comparisons below rely
        // on.
        test_support::CapturedOutput output(m_folder.path("log"));
        ReadConfig(m_games.data(), count, "EN", country);
        return count;
    }
    std::string log() { return test_support::readBytes(m_folder.path("log")); }

    test_support::TempFolder m_folder;
    std::vector<std::unique_ptr<VurGame>> m_owned;
    std::vector<VurGame*> m_games;
};

// From the reads below, the six lists are: full rating count, full rating, demo rating count, demo
// rating, demo price line and price. Each is a string of COUNTRY:value; pairs.
const char* const kTwoGames = R"({"games": [
  {"code": "BASS", "demo": "BSLT", "prio": [3, 5, 0, 2],
   "lists": ["US:120;FR:45;", "FR:4;US:9;", "US:30;", "US:5;US:7;", "US:Free!;", "XX:1 $;US:$2.99;"],
   "md5": "0123456789ABCDEF0123456789ABCDEF", "url": "http://cdn.test/BASS_EN.Vur", "file": "BASS_EN.Vur"},
  {"code": "PIKE", "prio": [1, 0, 0, 0], "lists": ["", "", "", "", "US:none;", "US:5"]}]})";

TEST_F(VurConfigTest, DownloadedConfigurationFillsTheGames)
{
    write("docs/VurCFG_EN_US", kTwoGames);
    ASSERT_EQ(2, read());
    const VurGame& bass = *m_games[0];
    EXPECT_STREQ("BASS", bass.GetCode());
    EXPECT_STREQ("BSLT", bass.GetDemoCode());
    EXPECT_EQ(120, bass.GetCountryNumber(VurGame::FULL_RATING_COUNT));
    EXPECT_EQ(9, bass.GetCountryNumber(VurGame::FULL_RATING));
    EXPECT_EQ(30, bass.GetCountryNumber(VurGame::DEMO_RATING_COUNT));
    // "US:5;US:7;" gives 7: when a country appears twice, the last pair wins.
    EXPECT_EQ(7, bass.GetCountryNumber(VurGame::DEMO_RATING));
    EXPECT_EQ("Free!", bass.GetDemoPriceLine());
    EXPECT_EQ("$2.99", bass.GetPrice());
    EXPECT_FALSE(bass.HasNoCountryData());
    EXPECT_STREQ("http://cdn.test/BASS_EN.Vur", bass.GetURL());
    EXPECT_STREQ("BASS_EN.Vur", bass.GetFileName());
    // The four number lists are empty: no ratings; "US:5" lacks its semicolon: no price.
    const VurGame& pike = *m_games[1];
    // With no "demo" key, the demo code reads "XXXX" and hasDemo is false.
    EXPECT_STREQ("XXXX", pike.GetDemoCode());
    EXPECT_FALSE(pike.hasDemo());
    EXPECT_TRUE(pike.HasNoCountryData());
    EXPECT_EQ(0, pike.GetCountryNumber(VurGame::FULL_RATING));
    EXPECT_EQ("", pike.GetPrice());
    EXPECT_EQ("none", pike.GetDemoPriceLine());
    EXPECT_EQ("[Debug 6]Opened pack: VurCFG_EN_US\n"
              "[Debug 6]Loading 2 games from VurCFG_EN_US\n"
              "[Debug 6]GameCode:BASS\n"
              "[Debug 6]MD5:0123456789ABCDEF0123456789ABCDEF\n"
              "[Debug 6]URL:http://cdn.test/BASS_EN.Vur\n"
              "[Debug 6]fileName:BASS_EN.Vur\n"
              "[Debug 6]GameCode:PIKE\n"
              "[Debug 6]MD5:00000000000000000000000000000000\n"
              "[Debug 6]URL:\n"
              "[Debug 6]fileName:\n",
              log());

    // Another country reads its own file and pairs; "XX" when the locale has none.
    write("docs/VurCFG_EN_XX", kTwoGames);
    // Country XX reads VurCFG_EN_XX. It takes the "1 $" price from the XX pair, and its full
    // rating count is 0 because the first list has no XX pair.
    ASSERT_EQ(2, read("XX"));
    EXPECT_EQ("1 $", m_games[0]->GetPrice());
    EXPECT_EQ(0, m_games[0]->GetCountryNumber(VurGame::FULL_RATING_COUNT));
}

// With no downloaded file, the bundle's VurConfig is read. Full ratings are zeroed and
// HasNoCountryData is true, but the demo rating and the price are still taken.
TEST_F(VurConfigTest, BundleConfigurationHidesFullGameRatings)
{
    write("bundle/VurConfig", kTwoGames);
    ASSERT_EQ(2, read());
    EXPECT_NE(std::string::npos, log().find("Opened pack: VurConfig\n"));
    EXPECT_TRUE(m_games[0]->HasNoCountryData());
    EXPECT_EQ(0, m_games[0]->GetCountryNumber(VurGame::FULL_RATING));
    EXPECT_EQ(0, m_games[0]->GetCountryNumber(VurGame::FULL_RATING_COUNT));
    EXPECT_EQ(7, m_games[0]->GetCountryNumber(VurGame::DEMO_RATING));
    EXPECT_EQ("$2.99", m_games[0]->GetPrice());
}

TEST_F(VurConfigTest, CountryPairs)
{
    struct Case
    {
        const char* list;
        const char* country;
        bool found;
        const char* value;
    };
    // From the table: the last matching pair wins; a pair needs its closing semicolon; "USA" is
    // not "US"; an empty value still counts as found; and a pair without a colon stops the scan,
    // so the "US:6;" after "US5;" is never reached.
    const Case cases[] = {
        {"US:5;US:7;", "US", true, "7"}, {"US:5", "US", false, ""},      {"FR:1;US:2;", "US", true, "2"},
        {"US:2;FR:1;", "FR", true, "1"}, {"USA:3;", "US", false, ""},    {"US:;", "US", true, ""},
        {"", "US", false, ""},           {"US5;US:6;", "US", false, ""}, {"XX:9;", "XX", true, "9"},
    };
    for (const Case& c : cases)
    {
        std::string value;
        EXPECT_EQ(c.found, FindCountryValue(c.list, c.country, value)) << c.list;
        EXPECT_EQ(c.value, value) << c.list;
    }
    // Only the first 200 pairs are read.
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += "FR:1;";
    std::string value;
    EXPECT_FALSE(FindCountryValue(many + "US:4;", "US", value));
    EXPECT_TRUE(FindCountryValue(many.substr(5) + "US:4;", "US", value));
}

TEST_F(VurConfigTest, WrongVersionsAndBrokenLimitsGiveNoGames)
{
    const std::string list1023(1023, 'a');
    // Each case must give 0 games: version v1.3.9 or v1.4.1; a count of 101 or -1; a count of 2
    // with one game; a 1024-byte list; a negative list length; urlLength -128; a 17-character file
    // name; or the file cut at 80.
    const std::vector<std::string> bad = {
        R"({"version": "v1.3.9", "games": [{"code": "BASS"}]})",
        R"({"version": "v1.4.1", "games": [{"code": "BASS"}]})",
        R"({"count": 101, "games": [{"code": "BASS"}]})",
        R"({"count": -1, "games": []})",
        R"({"count": 2, "games": [{"code": "BASS"}]})",
        R"({"games": [{"code": "BASS", "lengths": [1024, 0, 0, 0, 0, 0], "lists": [")" + list1023 +
            R"(a", "", "", "", "", ""]}]})",
        R"({"games": [{"code": "BASS", "lengths": [-1, 0, 0, 0, 0, 0]}]})",
        R"({"games": [{"code": "BASS", "urlLength": -128}]})",
        R"({"games": [{"code": "BASS", "file": "ABCDEFGHIJ_EN.Vur"}]})",
        R"({"games": [{"code": "BASS"}], "cut": 80})",
    };
    for (const std::string& json : bad)
    {
        write("docs/VurCFG_EN_US", json);
        EXPECT_EQ(0, read()) << json;
        // m_games[0] is never filled while every read fails, so its code stays empty through the
        // loop.
        EXPECT_STREQ("", m_games[0]->GetCode()) << json;
    }
    EXPECT_NE(std::string::npos, log().find("Bad game record"));
    write("docs/VurCFG_EN_US", R"({"version": "v1.3.9"})");
    read();
    // For a version-only file the whole log is just the opened-pack line and the invalid-version
    // line; no game lines follow.
    EXPECT_EQ("[Debug 6]Opened pack: VurCFG_EN_US\n[Debug 6]Old or invalid config file, version:\n", log());

    // Right at the limits: a 1,023-byte list, a 127-byte address, a 14-character file name.
    write("docs/VurCFG_EN_US", R"({"games": [{"code": "BASS", "lists": [")" + list1023 +
                                   R"(", "", "", "", "", ""], "url": ")" + std::string(127, 'u') +
                                   R"(", "file": "ABCD_EN_US.Vur"}]})");
    EXPECT_EQ(1, read());
    EXPECT_EQ(127u, std::string(m_games[0]->GetURL()).size());
    EXPECT_STREQ("ABCD_EN_US.Vur", m_games[0]->GetFileName());
    // No configuration at all.
    std::remove(m_folder.path("docs/VurCFG_EN_US").c_str());
    // With the docs file gone and only .keep in the bundle, no configuration is found and the
    // count is 0.
    EXPECT_EQ(0, read());
}

TEST_F(VurConfigTest, NewItemsCountAndPriceStates)
{
    write("docs/VurCFG_EN_US", R"({"games": [{"code": "AAAA"}, {"code": "BBBB"}, {"code": "CCCC"}]})");
    ASSERT_EQ(3, read());
    // With no save markers, the return is empty. The state file lists each code followed by its
    // flag digit, all 0 here.
    EXPECT_EQ("", savePricesStates(m_games.data(), 3, "EN", "US"));
    EXPECT_EQ("AAAA0BBBB0CCCC0", test_support::readBytes(m_folder.path("docs/priceUpdate_EN_US")));

    test_support::writeBytes(m_folder.path("docs/AAAA_EN_save"), "");
    test_support::writeBytes(m_folder.path("docs/CCCC_EN_save"), "");
    // Save markers exist for AAAA and CCCC, so those two count as new packages and the return is
    // "2".
    EXPECT_EQ("2", savePricesStates(m_games.data(), 3, "EN", "US"));
    EXPECT_TRUE(m_games[0]->IsNewPackage());
    EXPECT_FALSE(m_games[1]->IsNewPackage());
    EXPECT_TRUE(m_games[2]->IsNewPackage());

    // The previous configuration lists AAAA only: its changed-price flag is cleared, the others kept.
    write("docs/VurCFG_EN_US_old", R"({"games": [{"code": "AAAA"}]})");
    for (int i = 0; i < 3; ++i)
        m_games[size_t(i)]->SetChangedPrice(true);
    setPriceUpdatedValues(m_games.data(), 3, "EN", "US");
    EXPECT_FALSE(m_games[0]->HasChangedPrice());
    EXPECT_TRUE(m_games[1]->HasChangedPrice());
    // The digits in priceUpdate_EN_US follow the changed-price flags: AAAA 0, BBBB 1, CCCC 1. The
    // returned count rises from 2 to 4.
    EXPECT_EQ("4", savePricesStates(m_games.data(), 3, "EN", "US"));
    EXPECT_EQ("AAAA0BBBB1CCCC1", test_support::readBytes(m_folder.path("docs/priceUpdate_EN_US")));
}

} // namespace
