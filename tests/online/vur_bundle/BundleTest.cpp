// The catalogue's own readers on the bundle files the content generator writes: the configuration
// agrees record by record with the content checker's independent reader, and the identity, the
// shipped packages, the page pictures, the text table and the demo data all load.
#include "VurConfigFile.h"
#include "VurDataFiles.h"
#include "VurGame.h"
#include "VurIdentity.h"
#include "VurTexture.h"
#include "VurUtils.h"
#include "VurWindow.h"
#include "VurcStr.h"

#include "CatalogueContent.h"
#include "CatalogueTexts.h"

#include "IImage.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"
#include "tools/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// One game as the content checker read it.
struct CheckedGame
{
    std::string code, demo;
    int priorities[4] = {};
    std::string md5, address, file;
    // Indexed by the list number from the checker's list lines; the order of the six lists is
    // spelled out in the configuration test.
    std::map<std::string, std::string> lists[6]; //!< country → value, the last pair winning
};

struct Checked
{
    std::vector<CheckedGame> games;
    std::set<std::string> demos;
};

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // std::getline does not return an empty last field, so one is added for a trailing tab. For
    // example, "list\tAB\t4\tUS\t" gives five fields, the last empty. An empty line gives no
    // fields.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

Checked RunChecker()
{
    Checked out;
    // Standard error is merged into standard output, so any message from the checker shows up as
    // an unrecognised line and fails the test.
    const std::string lines = content_test::Output(
        content_test::Python() + " '" ANGLECREST_SOURCE_DIR "/tests/online/vur_bundle/dump_config.py' '" +
        ANGLECREST_CONTENT_TESTS_DIR "/content_catalogue' '" + content_test::Bundle() + "' 2>&1");
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line))
    {
        const std::vector<std::string> f = SplitTabs(line);
        // A game line has ten fields: the code, the demo code, four priorities, the MD5, the
        // address and the file name.
        if (f.size() == 10 && f[0] == "game")
        {
            CheckedGame g;
            g.code = f[1];
            g.demo = f[2];
            for (int i = 0; i < 4; ++i)
                g.priorities[i] = std::stoi(f[size_t(3 + i)]);
            g.md5 = f[7];
            g.address = f[8];
            g.file = f[9];
            out.games.push_back(g);
        }
        else if (f.size() == 5 && f[0] == "list" && !out.games.empty() && out.games.back().code == f[1])
            out.games.back().lists[std::stoi(f[2])][f[3]] = f[4];
        else if (f.size() == 2 && f[0] == "demo")
            out.demos.insert(f[1]);
        else
            ADD_FAILURE() << "checker: " << line;
    }
    return out;
}

// The value the configuration gives the country in list l, as a number; 0 without a pair.
int NumberIn(const CheckedGame& g, int l, const std::string& country)
{
    auto at = g.lists[l].find(country);
    // A country with no pair in the list counts as 0, the same value the reader reports when it
    // has no data.
    return at == g.lists[l].end() ? 0 : std::stoi(at->second);
}

std::string TextIn(const CheckedGame& g, int l, const std::string& country)
{
    auto at = g.lists[l].find(country);
    return at == g.lists[l].end() ? std::string() : at->second;
}

class VurBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setBundle(content_test::Bundle());
        host::Folders::setDocuments(m_folder.path("docs"));
        // Writes an empty placeholder file into docs, so the documents folder is in place before
        // any reader looks there.
        test_support::writeBytes(m_folder.path("docs/.keep"), "");
        m_checked = RunChecker();
        ASSERT_FALSE(m_checked.games.empty());
        for (auto& slot : m_slots)
            slot = std::make_unique<VurGame>();
        for (size_t i = 0; i < m_slots.size(); ++i)
            m_games[i] = m_slots[i].get();
    }
    void TearDown() override
    {
        // Frees the static pack index and text buffers and clears both folders, so the next test
        // starts without them.
        VurGame::FreePackIndex();
        VurcStr::Free();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
    }

    //! ReadConfig into the slots; the MD5 of each record as the reader logged it.
    std::vector<std::string> readConfig(const char* country, int& count)
    {
        const std::string log = m_folder.path("config.log");
        {
            // The capture covers only the ReadConfig call; leaving the scope ends it before the
            // log is read back.
            test_support::CapturedOutput captured(log);
            ReadConfig(m_games, count, "EN", country);
        }
        std::vector<std::string> md5s;
        std::istringstream in(test_support::readBytes(log));
        std::string line;
        while (std::getline(in, line))
        {
            const size_t at = line.find("]MD5:");
            if (at != std::string::npos)
                md5s.push_back(line.substr(at + 5));
        }
        return md5s;
    }

    test_support::TempFolder m_folder;
    Checked m_checked;
    std::vector<std::unique_ptr<VurGame>> m_slots{size_t(VUR_MAX_GAMES)};
    VurGame* m_games[VUR_MAX_GAMES] = {};
};

TEST_F(VurBundleTest, ConfigurationAgreesWithTheCheckersReader)
{
    // XX and ZZ are in no list, so they test the fallback for unknown countries; every country the
    // checker saw is added as well.
    std::set<std::string> countries = {"XX", "US", "ZZ"};
    for (const CheckedGame& g : m_checked.games)
        for (const auto& list : g.lists)
            for (const auto& pair : list)
                countries.insert(pair.first);

    // The bundle's configuration, then the same bytes downloaded for the device's language and
    // country (which shows the full games' ratings too).
    const std::string bytes = test_support::readBytes(content_test::Bundle("VurConfig"));
    for (const bool downloaded : {false, true})
        for (const std::string& country : countries)
        {
            SCOPED_TRACE((downloaded ? "downloaded, " : "bundle, ") + country);
            if (downloaded)
                test_support::writeBytes(m_folder.path("docs/VurCFG_EN_" + country), bytes);
            int count = -1;
            const std::vector<std::string> md5s = readConfig(country.c_str(), count);
            ASSERT_EQ(int(m_checked.games.size()), count);
            ASSERT_EQ(m_checked.games.size(), md5s.size());
            for (size_t i = 0; i < m_checked.games.size(); ++i)
            {
                const CheckedGame& c = m_checked.games[i];
                const VurGame& g = *m_games[i];
                SCOPED_TRACE(c.code);
                EXPECT_EQ(c.code, g.GetCode());
                EXPECT_EQ(c.demo, g.GetDemoCode());
                EXPECT_EQ(c.md5, md5s[i]);
                EXPECT_EQ(c.address, g.GetURL());
                EXPECT_EQ(c.file, g.GetFileName());
                // Lists in order: full-game rating count and rating, free-version rating count and
                // rating, free-version price line, full-game price.
                EXPECT_EQ(downloaded ? NumberIn(c, 0, country) : 0, g.GetCountryNumber(VurGame::FULL_RATING_COUNT));
                EXPECT_EQ(downloaded ? NumberIn(c, 1, country) : 0, g.GetCountryNumber(VurGame::FULL_RATING));
                EXPECT_EQ(NumberIn(c, 2, country), g.GetCountryNumber(VurGame::DEMO_RATING_COUNT));
                EXPECT_EQ(NumberIn(c, 3, country), g.GetCountryNumber(VurGame::DEMO_RATING));
                EXPECT_EQ(TextIn(c, 4, country), g.GetDemoPriceLine());
                EXPECT_EQ(TextIn(c, 5, country), g.GetPrice());
                const bool noLists =
                    c.lists[0].empty() && c.lists[1].empty() && c.lists[2].empty() && c.lists[3].empty();
                // Bundle data always counts as having no country data; downloaded data counts that
                // way only when the four rating lists are all empty.
                EXPECT_EQ(!downloaded || noLists, g.HasNoCountryData());
            }
        }

    // Games without a file of their own ship their package in the pack file; the priorities are
    // the configuration's for those found.
    VurGame::ReadPackIndex();
    int count = 0;
    readConfig("US", count);
    for (int i = 0; i < count; ++i)
    {
        const CheckedGame& c = m_checked.games[size_t(i)];
        VurGame& g = *m_games[i];
        g.CheckForStatus("EN", "US");
        EXPECT_EQ(c.file.empty(), g.HasPackage()) << c.code;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(g.HasPackage() ? c.priorities[p] : 0, g.GetPriority(p)) << c.code << " priority " << p;
    }
}

class VurBundleGLTest : public VurBundleTest
{
protected:
    void SetUp() override
    {
        VurBundleTest::SetUp();
        std::string error;
        // The display is created after the base set-up and destroyed before the base tear-down, so
        // the image loaders have a context for the whole test.
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
    }
    void TearDown() override
    {
        m_display.reset();
        VurBundleTest::TearDown();
    }
    std::unique_ptr<host::Display> m_display;
};

TEST_F(VurBundleTest, IdentityNamesTheGameAndItsLanguages)
{
    const std::vector<std::string>& codes = content::catalogue::LanguageCodes();
    for (size_t index = 0; index < codes.size(); ++index)
    {
        VurIdentity identity;
        ASSERT_TRUE(InitVurData(int(index), identity));
        // The identity fields are fixed-width character arrays, so they are compared by an
        // explicit length rather than up to a terminator.
        EXPECT_EQ(std::string(content::catalogue::kGameCode), std::string(identity.s_vurDataGame, 4));
        EXPECT_EQ(std::string(content::catalogue::kCatalogueVersion).substr(0, 5),
                  std::string(identity.s_vurDataVersion, 5));
        EXPECT_EQ(int(codes.size()), identity.s_vurDataLangs);
        EXPECT_EQ(codes[index], identity.s_vurDataLang);
    }
}

TEST_F(VurBundleGLTest, ShippedPackagesLoadAndMatchTheirDigest)
{
    // The packages the server offers for download; the configuration's digests name those, and the
    // pack file ships the same packages (pictures shared between them stored once).
    ASSERT_TRUE(content::catalogue::WriteCatalogueServer(m_folder.path("server")));
    // Unpacks the demo files for every language before the pack index is read.
    ASSERT_TRUE(UnpackDemoFiles(int(content::catalogue::LanguageCodes().size())));
    VurGame::ReadPackIndex();
    ASSERT_GT(VurGame::s_packCount, 0);

    int count = 0;
    const std::vector<std::string> md5s = readConfig("US", count);
    ASSERT_EQ(size_t(count), md5s.size());
    int shipped = 0;
    for (int i = 0; i < count; ++i)
    {
        VurGame& g = *m_games[i];
        // A game with a file name of its own is skipped; only games whose package ships in the
        // pack file are checked here.
        if (g.GetFileName()[0])
            continue;
        SCOPED_TRACE(g.GetCode());
        g.CheckForStatus("EN", "US");
        ASSERT_TRUE(g.HasPackage());
        ASSERT_GE(g.GetPackIndex(), 0);
        ++shipped;
        g.LoadRes("EN");
        ASSERT_TRUE(g.ResourcesLoaded());
        EXPECT_FALSE(g.GetName().empty());
        EXPECT_NE(nullptr, g.GetIcon());
        // A splash picture is expected only for games whose first priority is above zero.
        if (g.GetPriority(0) > 0)
        {
            EXPECT_NE(nullptr, g.GetSplash());
        }
        if (g.hasDemo())
        {
            const bool demoShipped = m_checked.demos.count(g.GetDemoCode()) > 0;
            // A demo counts as present exactly when the checker listed its code among the shipped
            // demos.
            EXPECT_EQ(demoShipped ? VurGame::DEMO_FILES_PRESENT : VurGame::DEMO_FILES_MISSING, g.GetDemoStatus());
        }
        g.LoadScreenshots();
        ASSERT_TRUE(g.ScreenshotsLoaded());
        for (int s = 0; s < 3; ++s)
            EXPECT_NE(nullptr, g.GetScreenshot(s)) << "screenshot " << s;
        g.ReleaseScreenshots();

        // The downloadable copy, saved as the game's own file: up to date by the configuration's
        // digest, and holding the same texts.
        const std::string own = std::string(g.GetCode()) + "_own.Vur";
        // The server copy is read from the path GetURL gives under the server folder and saved in
        // docs as the game's own file.
        test_support::writeBytes(m_folder.path("docs/" + own),
                                 test_support::readBytes(m_folder.path("server") + g.GetURL()));
        // MD5Matches returns 1 when the file's digest equals the configuration's.
        EXPECT_EQ(1, MD5Matches(own.c_str(), md5s[size_t(i)].c_str()));
        VurGame downloaded;
        downloaded.SetCode(g.GetCode());
        // The downloaded record gets its code, digest and file name from the real game; its status
        // must then come out as up to date.
        downloaded.SetDemoCode("XXXX");
        downloaded.SetMD5(md5s[size_t(i)].c_str());
        downloaded.SetFileName(own.c_str());
        downloaded.CheckForStatus("EN", "US");
        EXPECT_TRUE(downloaded.IsUpToDate());
        downloaded.LoadRes("EN");
        ASSERT_TRUE(downloaded.ResourcesLoaded());
        // The packaged copy and the downloaded copy must give the same name, second text and
        // description.
        EXPECT_TRUE(g.GetName() == downloaded.GetName());
        EXPECT_TRUE(g.GetSecondText() == downloaded.GetSecondText());
        EXPECT_TRUE(g.GetDescription() == downloaded.GetDescription());
    }
    EXPECT_GT(shipped, 0);
}

TEST_F(VurBundleGLTest, PagePicturesAllDecode)
{
    VurPagePictures p;
    ASSERT_TRUE(loadWindow(p, int(content::catalogue::LanguageCodes().size())));
    // The number printed in a failure message is the picture's position in this array, starting
    // from the up arrow at 0.
    const irr::video::IImage* images[] = {p.m_arrowUpImage,
                                          p.m_buyButtonImage,
                                          p.m_backButtonImage,
                                          p.m_videoButtonImage,
                                          p.m_bgImage,
                                          p.m_bsTabIcon,
                                          p.m_wnTabIcon,
                                          p.m_catalogTabIcon,
                                          p.m_feedbackTabIcon,
                                          p.m_screenshotBackgroundImage,
                                          p.m_line,
                                          p.m_star,
                                          p.m_header,
                                          p.m_OkButtonImage,
                                          p.m_fyTabIcon,
                                          p.m_ratingStar[0],
                                          p.m_ratingStar[1],
                                          p.m_ratingStar[2],
                                          p.m_iconHolderImage,
                                          p.m_selectionImage,
                                          p.m_screenshotBackgroundImageP,
                                          p.m_newIcon};
    for (size_t i = 0; i < sizeof(images) / sizeof(images[0]); ++i)
        EXPECT_NE(nullptr, images[i]) << "picture " << i;
    EXPECT_NE(nullptr, p.m_coverFlowBackground);
}

TEST_F(VurBundleTest, TextTableGivesTheGeneratorsTexts)
{
    // The string buffers must be allocated before any language's texts are loaded.
    VurcStr::AllocStringBuffers();
    for (int index = 0; index < int(content::catalogue::LanguageCodes().size()); ++index)
    {
        // LoadTexts returns 1 on success; the language index is printed to show which language
        // failed.
        ASSERT_EQ(1, VurcStr::LoadTexts(index)) << index;
        const std::vector<std::u16string> written = content::catalogue::CatalogueTexts(index);
        // The catalogue's own messages: buy link failed, video link failed, the alert button.
        for (int id : {11, 12, 19})
        {
            EXPECT_FALSE(written[size_t(id)].empty());
            EXPECT_TRUE(written[size_t(id)] == VurcStr::GetNSString(id)) << "language " << index << " text " << id;
        }
    }
}

TEST_F(VurBundleGLTest, DemoDataUnpacksOnTheFirstVisit)
{
    ASSERT_FALSE(m_checked.demos.empty());
    const std::vector<std::string>& codes = content::catalogue::LanguageCodes();
    ASSERT_TRUE(UnpackDemoFiles(int(codes.size())));
    // The marker shows that unpacking the demo data has happened.
    EXPECT_TRUE(fileExists("first_run"));
    for (const std::string& demo : m_checked.demos)
    {
        irr::video::IImage* icon = loadDemoIcon(demo.c_str());
        EXPECT_NE(nullptr, icon) << demo;
        // The demo icon is an Irrlicht image, so drop releases the reference loadDemoIcon handed
        // back.
        if (icon)
            icon->drop();
        for (const std::string& language : codes)
        {
            std::string title, description;
            // Every shipped demo needs a title and a description in every language the catalogue
            // lists.
            EXPECT_TRUE(loadDemoTitle(demo.c_str(), language.c_str(), title)) << demo << " " << language;
            EXPECT_TRUE(loadDemoDescription(demo.c_str(), language.c_str(), description)) << demo << " " << language;
            EXPECT_FALSE(title.empty());
            EXPECT_FALSE(description.empty());
        }
    }
}

} // namespace
