// The catalogue's root over the generated bundle: it refuses to start before the install date
// exists, reads the identity, pictures, configuration and packages, and builds the pages' lists
// from the games that have a package, again when a downloaded package arrives.
#include "Vur.h"
#include "VurGame.h"

#include "CatalogueContent.h"

#include "host/DeviceFacts.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"
#include "tools/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

class VurRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setBundle(content_test::Bundle());
        host::Folders::setDocuments(m_folder.path("docs"));
        test_support::writeBytes(m_folder.path("docs/.keep"), "");
        host::DeviceFacts::setCountry("US");
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
    }
    void TearDown() override
    {
        m_display.reset();
        host::DeviceFacts::reset();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
    }

    // The codes of a list's games in list order.
    static std::vector<std::string> codes(Vur& vur, int list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < vur.GetListCount(list); ++i)
            out.push_back(vur.GetList(list)[i]->GetCode());
        return out;
    }

    test_support::TempFolder m_folder;
    std::unique_ptr<host::Display> m_display;
};

} // namespace

TEST_F(VurRootTest, WithoutTheInstallDateItStaysIdle)
{
    const std::string log = m_folder.path("root.log");
    {
        test_support::CapturedOutput captured(log);
        Vur vur(nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(&vur, Vur::s_vurInstance);
        EXPECT_EQ(VUR_STATE_IDLE, vur.GetState());
    }
    EXPECT_EQ(nullptr, Vur::s_vurInstance);
    const std::string printed = test_support::readBytes(log);
    EXPECT_NE(std::string::npos,
              printed.find("ERROR: Make sure you have called 'VurSendGameInfo' from a VurSendInfo object\n"));
    EXPECT_NE(std::string::npos, printed.find("Vur Destructor!\n"));
}

TEST_F(VurRootTest, ReadsTheCatalogueIntoTheFiveLists)
{
    test_support::writeBytes(m_folder.path("docs/dateI"), "2026-01-02_03:04:05");
    auto vur = std::make_unique<Vur>(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(VUR_STATE_STARTUP, vur->GetState());

    vur->InitVurData();
    EXPECT_STREQ(content::catalogue::kGameCode, Vur::s_vurData.s_vurDataGame);
    EXPECT_STREQ("EN", Vur::s_vurData.s_vurDataLang);
    EXPECT_STREQ("US", Vur::s_vurData.s_vurDataLocale);
    ASSERT_TRUE(vur->loadWindow());
    EXPECT_NE(nullptr, Vur::s_pictures.m_bgImage);
    vur->MakeGames();
    vur->ReadCatalogue();
    EXPECT_EQ("topdeals", Vur::s_mainGameShortTitle);
    std::FILE* marker = std::fopen(m_folder.path("docs/first_run").c_str(), "rb");
    EXPECT_NE(nullptr, marker) << "the demo files were not unpacked";
    if (marker)
        std::fclose(marker);

    // Tide Runner (priorities 1, 1, 1, 1) and Orbit Keeper (3, 0, 2, 0) ship in the bundle for
    // English in the United States; Peak Climber has to be downloaded and is on no list.
    ASSERT_EQ(3, vur->GetGameCount());
    // The games sorted by name: Peak Climber's is still unknown.
    EXPECT_STREQ("ORBT", vur->GetGame(1)->GetCode());
    EXPECT_EQ((std::vector<std::string>{"TIDE"}), codes(*vur, VUR_LIST_A));
    EXPECT_EQ((std::vector<std::string>{"TIDE", "ORBT"}), codes(*vur, VUR_LIST_B));
    EXPECT_EQ((std::vector<std::string>{"TIDE"}), codes(*vur, VUR_LIST_C));
    EXPECT_EQ((std::vector<std::string>{"TIDE", "ORBT"}), codes(*vur, VUR_LIST_D));
    EXPECT_EQ((std::vector<std::string>{"ORBT", "TIDE"}), codes(*vur, VUR_LIST_E));

    // Each page shows its own list.
    const struct
    {
        int page, list;
    } pages[] = {{VUR_PAGE_COVER0, VUR_LIST_A},
                 {VUR_PAGE_COVER1, VUR_LIST_B},
                 {VUR_PAGE_COVER2, VUR_LIST_C},
                 {VUR_PAGE_CATALOGUE, VUR_LIST_D},
                 {VUR_PAGE_REVIEW, VUR_LIST_E}};
    for (const auto& p : pages)
    {
        vur->SetCurrentPageId(p.page);
        EXPECT_EQ(vur->GetList(p.list), vur->GetGameList()) << p.page;
        EXPECT_EQ(vur->GetListCount(p.list), vur->GetGameListCount()) << p.page;
    }

    // Peak Climber's package arrives as its own file: the rebuild puts it on its lists, list A
    // centred with the first-ranked game in the middle.
    ASSERT_TRUE(content::catalogue::WriteCatalogueServer(m_folder.path("server")));
    VurGame* peak = vur->GetGame(0);
    ASSERT_STREQ("PEAK", peak->GetCode());
    test_support::writeBytes(m_folder.path(std::string("docs/") + peak->GetFileName()),
                             test_support::readBytes(m_folder.path("server") + peak->GetURL()));
    vur->RecheckPackages();
    EXPECT_TRUE(peak->HasPackage());
    EXPECT_EQ((std::vector<std::string>{"PEAK", "TIDE"}), codes(*vur, VUR_LIST_A));
    EXPECT_EQ(1, vur->GetSelectedCover(0));
    EXPECT_EQ((std::vector<std::string>{"TIDE", "PEAK", "ORBT"}), codes(*vur, VUR_LIST_D));
    EXPECT_EQ((std::vector<std::string>{"ORBT", "PEAK", "TIDE"}), codes(*vur, VUR_LIST_E));
}
