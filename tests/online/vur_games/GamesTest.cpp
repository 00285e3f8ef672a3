// Game records: finding their packages, reading covers, texts and screenshots from packages
// written by make_files.py, demo files, and the ordered lists built from priorities.
#include "VurGame.h"
#include "VurLists.h"
#include "VurTexture.h"
#include "VurUtils.h"

#include "IImage.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The bundle and documents folders point into a temporary folder. The pack index that
// ReadPackIndex fills is static, so TearDown frees it before the next test builds its own.
class VurGamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setBundle(m_folder.path("bundle"));
        host::Folders::setDocuments(m_folder.path("docs"));
        // Empty files so that both the bundle and the documents folders exist before any package
        // or index is written into them.
        test_support::writeBytes(m_folder.path("bundle/.keep"), "");
        test_support::writeBytes(m_folder.path("docs/.keep"), "");
    }
    void TearDown() override
    {
        VurGame::FreePackIndex();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
    }

    // Runs make_files.py with the given words. A gtest ASSERT here returns only from this helper,
    // so the calling test continues after a failed script and fails on its own checks.
    void make(const std::string& arguments)
    {
        const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/online/vur_files/make_files.py";
        ASSERT_EQ(0, test_support::runCommand("python3 '" + script + "' " + arguments)) << arguments;
    }
    //! The bundle's pack index holding packages of these names.
    void packIndex(const std::string& entries)
    {
        make("textures '" + m_folder.path("bundle/textures") + "' " + entries);
        VurGame::ReadPackIndex();
    }

    // A record with a four-letter code and one priority per list index 0 to 3. The default of 1
    // everywhere lets CheckForStatus alone decide whether priority 0 stays nonzero.
    std::unique_ptr<VurGame> game(const char* code, std::vector<int> priorities = {1, 1, 1, 1})
    {
        auto g = std::make_unique<VurGame>();
        g->SetCode(code);
        for (int i = 0; i < 4; ++i)
            g->SetPriority(priorities[size_t(i)], i);
        return g;
    }

    // md5sum prints 32 lowercase hex digits and then the path. The digits are uppercased, and the
    // OWN1 case expects that form to count as up to date.
    std::string md5(const std::string& path)
    {
        std::string sum = test_support::commandOutput("md5sum '" + path + "'").substr(0, 32);
        for (char& c : sum)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return sum;
    }

    test_support::TempFolder m_folder;
};

// Traces the lookup order. With no file name the pack index is searched first by code, language
// and country (ANGC_EN_US.Vur), then by code and language (BASS_EN.Vur). CARP matches neither, yet
// still gets the name CARP_EN.Vur. A named file in the documents folder is up to date only when
// its MD5 matches (OWN1, not OWN2). A named file missing from documents falls back to the index by
// that name: PIKE_FR.Vur has a package at index 2 but is not up to date, and TROU_FR.Vur is not
// found.
TEST_F(VurGamesTest, CheckForStatusFindsThePackage)
{
    make("package '" + m_folder.path("docs/OWN_EN.Vur") + "' Own");
    const std::string sum = md5(m_folder.path("docs/OWN_EN.Vur"));
    packIndex("ANGC_EN_US.Vur:4 BASS_EN.Vur:4 PIKE_FR.Vur:4");
    struct Case
    {
        const char* code;
        const char* fileName;
        const char* md5;
        bool hasPackage, upToDate;
        int packIndex;
        const char* name;
        const char* log;
    };
    // Thirty-two 'A's never equal the package's real sum, so OWN2 finds its file but stays out of
    // date.
    const std::string wrong(32, 'A');
    const Case cases[] = {
        {"ANGC", "", "", true, true, 0, "ANGC_EN_US.Vur",
         "[Debug 5]Game ANGC is available at original files at index 0\n"},
        {"BASS", "", "", true, true, 1, "BASS_EN.Vur",
         "[Debug 5]Game BASS is available at original files at index 1\n"},
        {"CARP", "", "", false, false, -1, "CARP_EN.Vur",
         "[Debug 5]Game CARP is not available at original files, but original config was loaded... This shouldn't "
         "ever happen report please!\n"},
        {"OWN1", "OWN_EN.Vur", sum.c_str(), true, true, -1, "OWN_EN.Vur",
         "[Debug 5]Game OWN1 is available at it's own file and updated\n"},
        {"OWN2", "OWN_EN.Vur", wrong.c_str(), true, false, -1, "OWN_EN.Vur",
         "[Debug 5]Game OWN2 is available at it's own file but not updated\n"},
        {"PIKE", "PIKE_FR.Vur", sum.c_str(), true, false, 2, "PIKE_FR.Vur",
         "[Debug 5]Game PIKE is not available at it's own file... Checking original files\n"
         "[Debug 5]Game PIKE is available at original files at index 2\n"},
        {"TROU", "TROU_FR.Vur", sum.c_str(), false, false, -1, "TROU_FR.Vur",
         "[Debug 5]Game TROU is not available at it's own file... Checking original files\n"
         "[Debug 5]Game TROU is not available\n"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<VurGame> g = game(c.code);
        g->SetFileName(c.fileName);
        g->SetMD5(c.md5);
        {
            // The log file is complete only once the capture ends at the closing brace, so it is
            // read after the block.
            test_support::CapturedOutput output(m_folder.path("log"));
            g->CheckForStatus("EN", "US");
        }
        EXPECT_EQ(c.log, test_support::readBytes(m_folder.path("log"))) << c.code;
        EXPECT_EQ(c.hasPackage, g->HasPackage()) << c.code;
        EXPECT_EQ(c.upToDate, g->IsUpToDate()) << c.code;
        EXPECT_EQ(c.packIndex, g->GetPackIndex()) << c.code;
        EXPECT_STREQ(c.name, g->GetFileName()) << c.code;
        // A record left without a package has its priority 0 cleared to zero, while the others
        // keep the 1 they were given.
        EXPECT_EQ(c.hasPackage ? 1 : 0, g->GetPriority(0)) << c.code;
    }
}

// The display is created after the folders are set and destroyed before they are reset, the
// reverse of set-up order.
class VurGamesGLTest : public VurGamesTest
{
protected:
    void SetUp() override
    {
        VurGamesTest::SetUp();
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
    }
    void TearDown() override
    {
        m_display.reset();
        VurGamesTest::TearDown();
    }
    std::unique_ptr<host::Display> m_display;
};

// One record reads its own documents file and one with an empty file name reads the packed
// PACK_EN.Vur from the bundle index. Both must yield the same 64-side splash, 4-wide icon, texts
// and three screenshots, of which the first two are landscape. The demo code XXXX has no files
// beside them, so the demo stays missing.
TEST_F(VurGamesGLTest, LoadResReadsOwnFilesAndPackedPackages)
{
    make("package '" + m_folder.path("docs/OWN_EN.Vur") + "' Own");
    make("packfile '" + m_folder.path("bundle/textures") + "' PACK_EN.Vur");
    VurGame::ReadPackIndex();
    struct Case
    {
        const char* code;
        const char* fileName;
        const char* name;
    };
    for (const Case& c : {Case{"OWN1", "OWN_EN.Vur", "Own"}, Case{"PACK", "", "Packed"}})
    {
        std::unique_ptr<VurGame> g = game(c.code);
        g->SetFileName(c.fileName);
        g->SetDemoCode("XXXX");
        g->CheckForStatus("EN", "US");
        g->LoadRes("EN");
        ASSERT_TRUE(g->ResourcesLoaded()) << c.code;
        ASSERT_NE(nullptr, g->GetSplash());
        EXPECT_EQ(64, g->GetSplash()->side());
        ASSERT_NE(nullptr, g->GetIcon());
        EXPECT_EQ(4u, g->GetIcon()->getDimension().Width);
        const std::string name = c.name;
        EXPECT_EQ(std::u16string(name.begin(), name.end()), g->GetName());
        EXPECT_EQ(u"Second", g->GetSecondText());
        EXPECT_EQ(std::u16string(u"About ") + std::u16string(name.begin(), name.end()), g->GetDescription());
        EXPECT_FALSE(g->hasDemo());
        EXPECT_EQ(VurGame::DEMO_FILES_MISSING, g->GetDemoStatus());

        g->LoadScreenshots();
        ASSERT_TRUE(g->ScreenshotsLoaded());
        EXPECT_TRUE(g->IsLandscape(0));
        EXPECT_TRUE(g->IsLandscape(1));
        EXPECT_FALSE(g->IsLandscape(2));
        // Releasing must drop the screenshot pointers and the loaded flag together.
        g->ReleaseScreenshots();
        EXPECT_EQ(nullptr, g->GetScreenshot(0));
        EXPECT_FALSE(g->ScreenshotsLoaded());
    }
}

TEST_F(VurGamesGLTest, SplashSkippedOffCoverPagesAndDemoFilesRead)
{
    make("package '" + m_folder.path("docs/OWN_EN.Vur") + "' Own");
    // Priorities 4,0,0,0 put the game on list 0 only. The test expects the splash to stay unloaded
    // while the icon and texts are still read.
    std::unique_ptr<VurGame> g = game("OWN1", {4, 0, 0, 0});
    g->SetFileName("OWN_EN.Vur");
    g->SetDemoCode("OWND");
    test_support::writeBytes(m_folder.path("docs/OWND_gametitle_EN.txt"), "Demo");
    test_support::writeBytes(m_folder.path("docs/OWND_gamedescription_EN.txt"), "Play");
    g->CheckForStatus("EN", "US");
    // The icon file is missing: the demo files are to be fetched.
    g->LoadRes("EN");
    ASSERT_TRUE(g->ResourcesLoaded());
    EXPECT_EQ(nullptr, g->GetSplash());
    EXPECT_NE(nullptr, g->GetIcon());
    EXPECT_EQ(VurGame::DEMO_FILES_MISSING, g->GetDemoStatus());
    EXPECT_FALSE(g->hasDemoAndFiles());

    std::unique_ptr<VurGame> again = game("OWN1", {4, 0, 0, 0});
    again->SetFileName("OWN_EN.Vur");
    again->SetDemoCode("OWND");
    // Bytes 5 to 79 of the package are written as the demo icon. With it present, the second
    // record's LoadRes reports the demo files present and reads the demo title and description
    // from the documents text files.
    test_support::writeBytes(m_folder.path("docs/OWND_icon.png"),
                             test_support::readBytes(m_folder.path("docs/OWN_EN.Vur")).substr(5, 75));
    again->CheckForStatus("EN", "US");
    again->LoadRes("EN");
    EXPECT_EQ(VurGame::DEMO_FILES_PRESENT, again->GetDemoStatus());
    EXPECT_TRUE(again->hasDemoAndFiles());
    EXPECT_NE(nullptr, again->GetDemoIcon());
    EXPECT_EQ("Demo", again->GetDemoTitle());
    EXPECT_EQ("Play", again->GetDemoDescription());
}

TEST_F(VurGamesGLTest, CutPackagesLeaveTheRecordAsItWas)
{
    // The splash ends at 80, the icon reference at 85, the texts at 133, the screenshots at 292.
    for (int cut : {0, 3, 40, 82, 90, 120, 132, 150, 291})
    {
        // Each pass writes a package cut after the given number of bytes. Any cut before byte 133
        // leaves the icon, name and loaded flag unset, even when the icon reference (ending at 85)
        // was complete, as with cuts 90, 120 and 132. Every cut here ends before 292, so
        // screenshots never load.
        make("package '" + m_folder.path("docs/CUT_EN.Vur") + "' Cut " + std::to_string(cut));
        std::unique_ptr<VurGame> g = game("CUT1");
        g->SetFileName("CUT_EN.Vur");
        g->CheckForStatus("EN", "US");
        g->LoadRes("EN");
        const bool textsRead = cut >= 133;
        EXPECT_EQ(textsRead, g->ResourcesLoaded()) << cut;
        EXPECT_EQ(textsRead, g->GetIcon() != nullptr) << cut;
        EXPECT_EQ(textsRead, !g->GetName().empty()) << cut;
        g->LoadScreenshots();
        EXPECT_FALSE(g->ScreenshotsLoaded()) << cut;
    }
}

// Lower priority values come first and ties keep game order (case 4 gives 1,0,2). A priority of 0
// leaves a game out. With centring, the first game sits at position count/2 and later ones
// alternate left then right: for four games g0 goes to 2, g1 to 1, g2 to 3 and g3 to 0, giving
// 3,1,0,2. The "no package" case adds a sixth game, G5, that is not in the index; CheckForStatus
// zeroes its priority 0 and it is dropped.
TEST_F(VurGamesTest, ListsFollowPriorities)
{
    packIndex("G0_EN.Vur:4 G1_EN.Vur:4 G2_EN.Vur:4 G3_EN.Vur:4 G4_EN.Vur:4");
    auto make5 = [&](const std::vector<std::vector<int>>& priorities)
    {
        std::vector<std::unique_ptr<VurGame>> games;
        for (size_t i = 0; i < priorities.size(); ++i)
        {
            const std::string code = "G" + std::to_string(i);
            games.push_back(game(code.c_str(), priorities[i]));
            games.back()->CheckForStatus("EN", "US");
        }
        return games;
    };
    struct Case
    {
        const char* what;
        std::vector<std::vector<int>> priorities;
        int prioIndex;
        bool centred;
        int coverPage;
        std::vector<int> order; // game index at each list position
        int selected;
    };
    const std::vector<Case> cases = {
        {"0,5,0,0 in list A", {{0, 5, 0, 0}}, 1, true, 0, {0}, 0},
        {"0,5,0,0 not in D", {{0, 5, 0, 0}}, 0, false, -1, {}, -1},
        {"3,5,0,0 in D", {{3, 5, 0, 0}}, 0, false, -1, {0}, -1},
        {"ties keep game order", {{0, 2, 0, 0}, {0, 1, 0, 0}, {0, 2, 0, 0}}, 1, false, 1, {1, 0, 2}, 0},
        {"four centred", {{0, 1, 0, 0}, {0, 2, 0, 0}, {0, 3, 0, 0}, {0, 4, 0, 0}}, 1, true, 0, {3, 1, 0, 2}, 2},
        {"five centred",
         {{0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 3}, {0, 0, 0, 4}, {0, 0, 0, 5}},
         3,
         true,
         2,
         {3, 1, 0, 2, 4},
         2},
        {"no package",
         {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {9, 9, 9, 9}},
         0,
         false,
         -1,
         {0, 1, 2, 3, 4},
         -1},
    };
    for (const Case& c : cases)
    {
        std::vector<std::unique_ptr<VurGame>> owned = make5(c.priorities);
        std::vector<VurGame*> games;
        for (auto& g : owned)
            games.push_back(g.get());
        // The list is pre-filled with a non-null marker and the count with -1, so the checks below
        // prove that the call writes the count and nulls every unused slot.
        std::vector<VurGame*> list(games.size(), reinterpret_cast<VurGame*>(1));
        int listCount = -1;
        int selected[3] = {-1, -1, -1};
        MakeListOfGamesAccordingToPrio(games.data(), int(games.size()), list.data(), listCount, c.prioIndex, c.centred,
                                       c.coverPage, selected);
        ASSERT_EQ(int(c.order.size()), listCount) << c.what;
        for (size_t k = 0; k < c.order.size(); ++k)
            EXPECT_EQ(games[size_t(c.order[k])], list[k]) << c.what << " position " << k;
        for (size_t k = c.order.size(); k < list.size(); ++k)
            EXPECT_EQ(nullptr, list[k]) << c.what;
        // When coverPage is negative, nothing is read from selected and -1 is expected.
        EXPECT_EQ(c.selected, c.coverPage < 0 ? -1 : selected[c.coverPage]) << c.what;
    }
}

// A display is needed because names come from LoadRes. Sorting compares UTF-16 code units, so
// every capital, at 65 and 66, sorts before every lowercase letter, at 97 and 98.
TEST_F(VurGamesGLTest, SortByNameComparesUtf16Units)
{
    const char* names[] = {"beta", "Alpha", "alpha", "Beta"};
    std::vector<std::unique_ptr<VurGame>> owned;
    std::string entries;
    for (int i = 0; i < 4; ++i)
    {
        const std::string file = "S" + std::to_string(i) + "_EN.Vur";
        make("package '" + m_folder.path("docs/" + file) + "' " + names[i]);
        owned.push_back(game(("S" + std::to_string(i)).c_str(), {1, 0, 0, 0}));
        owned.back()->SetFileName(file.c_str());
        owned.back()->CheckForStatus("EN", "US");
        owned.back()->LoadRes("EN");
    }
    std::vector<VurGame*> games;
    for (auto& g : owned)
        games.push_back(g.get());
    SortGamesByName(games.data(), 4);
    EXPECT_EQ(u"Alpha", games[0]->GetName());
    EXPECT_EQ(u"Beta", games[1]->GetName());
    EXPECT_EQ(u"alpha", games[2]->GetName());
    EXPECT_EQ(u"beta", games[3]->GetName());
}

TEST(VurGameRecord, BlankRecordAndReleaseLog)
{
    std::srand(7);
    // A record that was never given a package has priority 0 on all four lists and no demo.
    VurGame blank;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, blank.GetPriority(i)); // no package yet
    EXPECT_FALSE(blank.hasDemo());
    test_support::TempFolder folder;
    {
        test_support::CapturedOutput output(folder.path("log"));
        // named is declared after the capture, so it is destroyed first and its release line lands
        // in the log. SetCode keeps only the first four characters, and that shortened code is
        // what the release line names.
        VurGame named;
        named.SetCode("ABCDEFG");
        EXPECT_STREQ("ABCD", named.GetCode());
    }
    EXPECT_EQ("[Debug 7]Releasing ABCD\n", test_support::readBytes(folder.path("log")));
}

} // namespace
