// The catalogue page and its game list: the rows of the paid and free views, the view switch,
// an empty list, opening a game (marker, new-package flag and badge), coming back from another
// tab, and the back button that closes the catalogue.
#include "PagesFixture.h"

#include "host/Button.h"
#include "host/Font.h"
#include "host/ImageView.h"
#include "host/Label.h"

#include "VurPageFurniture.h"
#include "VurcStr.h"

#include <cstdio>

using vur_pages::PagesTest;

namespace
{

// Root view points of the list page (its view lies at the top of its tab).
const float kSwitchX = 150, kSwitchY = 55;
const float kBackX = 40, kBackY = 30;
float rowY(int row)
{
    return 80 + 70 * row + 35;
}

bool fileThere(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

} // namespace

TEST_F(PagesTest, RowsOfThePaidAndTheFreeView)
{
    browse();
    // Tide Runner: 7 half stars from one rating, no price, a new package; its free version rated
    // 4 by two, without a price line. Orbit Keeper: no data for this country.
    VurGame* tide = game("TIDE");
    tide->SetNoCountryData(false);
    tide->SetCountryNumber(VurGame::FULL_RATING, 7);
    tide->SetCountryNumber(VurGame::FULL_RATING_COUNT, 1);
    tide->SetCountryNumber(VurGame::DEMO_RATING, 4);
    tide->SetCountryNumber(VurGame::DEMO_RATING_COUNT, 2);
    tide->SetPrice("");
    tide->SetDemoPriceLine("");
    tide->SetNewPackage(true);
    VurGame* orbit = game("ORBT");
    orbit->SetNoCountryData(true);
    orbit->SetCountryNumber(VurGame::FULL_RATING, 10);
    orbit->SetPrice("$0.99");
    ASSERT_TRUE(tide->hasDemoAndFiles());
    list().tableView().reloadData();
    expectDump(list().tableView(), "paid_rows");
    // A row's price ends within the row's content, left of the arrow (which would cut "$1.99").
    for (int row = 0; row < list().tableView().numberOfRows(); ++row)
    {
        const auto cell = list().tableView().cellForRow(row);
        const host::Rect& price = cell->contentView().viewWithTag(CatalogTableViewController::TAG_PRICE)->frame();
        EXPECT_LE(price.x + price.width, cell->contentView().frame().width) << row;
    }

    // The switch mirrors its picture, swaps the captions' colours and shows the free versions.
    EXPECT_TRUE(tap(kSwitchX, kSwitchY));
    EXPECT_FALSE(list().leftSelected());
    EXPECT_FALSE(m_root->IsFullGameListShown());
    expectDump(list().switchButton(), "switch_free");
    EXPECT_EQ(vurpage::kWhite, list().freeLabel().textColor());
    EXPECT_EQ(vurpage::kDarkRed, list().paidLabel().textColor());
    expectDump(list().tableView(), "free_rows");
    // A name, a free version's long title included, ends before the price and is drawn whole.
    for (int row = 0; row < list().tableView().numberOfRows(); ++row)
    {
        const auto cell = list().tableView().cellForRow(row);
        const auto& name =
            static_cast<host::Label&>(*cell->contentView().viewWithTag(CatalogTableViewController::TAG_NAME));
        const host::Rect& price = cell->contentView().viewWithTag(CatalogTableViewController::TAG_PRICE)->frame();
        EXPECT_LE(name.frame().x + name.frame().width, price.x) << row;
        EXPECT_LE(host::Font::lineWidth(name.text(), {name.drawnFontSize(), name.font().bold}), name.frame().width)
            << name.text();
    }

    EXPECT_TRUE(tap(kSwitchX, kSwitchY));
    EXPECT_TRUE(list().leftSelected());
    expectDump(list().switchButton(), "switch_paid");
    EXPECT_EQ(vurpage::kWhite, list().paidLabel().textColor());
    EXPECT_EQ(vurpage::kDarkRed, list().freeLabel().textColor());
    EXPECT_EQ(2, list().tableView().numberOfRows());
}

TEST_F(PagesTest, ARatingCountJoinsItsUnitAsTheLanguageWritesIt)
{
    browse();
    const struct
    {
        int language, count;
        const char* text;
    } cases[] = {{0, 12, "12 ratings"}, {0, 1, "1 rating"}, {2, 3, "3 Stimmen"}, {5, 12, "12\u4ef6\u306e\u8a55\u4fa1"}};
    for (const auto& c : cases)
    {
        ASSERT_EQ(1, VurcStr::LoadTexts(c.language)) << c.language;
        EXPECT_EQ(c.text, vurpage::RatingCountText(c.count)) << c.language;
    }
    VurcStr::LoadTexts(0);
}

TEST_F(PagesTest, AnEmptyListHasNoRowsAndNoBadge)
{
    // A configuration that does not read gives no games.
    test_support::writeBytes(m_folder.path("docs/VurCFG_EN_US"), "v0.0.0");
    browse();
    EXPECT_EQ(0, m_root->GetListCount(VUR_LIST_D));
    EXPECT_EQ(0, list().tableView().numberOfRows());
    EXPECT_TRUE(list().tableView().subviews().empty());
    EXPECT_EQ("", catalogue().tabBarItem().badge);
    EXPECT_EQ(std::string::npos, m_root->GetTabBar()->dumpJson().find("badge"));
    // Nothing to select: a tap on the table opens nothing.
    tap(160, rowY(0));
    EXPECT_EQ(1u, catalogue().depth());
}

TEST_F(PagesTest, TheSwitchScrollsToTheTopOnlyWhenTheViewHasRows)
{
    browse();
    game("TIDE")->SetDemoStatus(VurGame::DEMO_FILES_MISSING);
    host::TableView& table = list().tableView();
    const struct
    {
        const char* what;
        bool freeGames;
        float offset;
    } cases[] = {
        {"to the free view without free games: stays", false, 30},
        {"back to the paid view: to the top", false, 0},
        {"to the free view with a free game: to the top", true, 0},
        {"back to the paid view", true, 0},
    };
    for (const auto& c : cases)
    {
        game("TIDE")->SetDemoStatus(c.freeGames ? VurGame::DEMO_FILES_PRESENT : VurGame::DEMO_FILES_MISSING);
        table.setContentOffset(0, 30);
        list().changeTable();
        EXPECT_EQ(c.offset, table.contentOffsetY()) << c.what;
    }
}

TEST_F(PagesTest, OpeningAGameClearsItsNewPackageAndLowersTheBadge)
{
    test_support::writeBytes(m_folder.path("docs/TIDE_EN_save"), "");
    browse();
    VurGame* tide = game("TIDE");
    ASSERT_TRUE(tide->IsNewPackage());
    EXPECT_EQ("1", catalogue().tabBarItem().badge);
    host::TableViewCell* row = list().tableView().cellForRow(0);
    ASSERT_NE(nullptr, row);
    EXPECT_FALSE(row->contentView().viewWithTag(CatalogTableViewController::TAG_NEW)->isHidden());
    EXPECT_TRUE(
        list().tableView().cellForRow(1)->contentView().viewWithTag(CatalogTableViewController::TAG_NEW)->isHidden());

    EXPECT_TRUE(tap(160, rowY(0)));
    EXPECT_EQ(2u, catalogue().depth());
    EXPECT_EQ(&info(), catalogue().top());
    EXPECT_EQ(tide, info().game());
    EXPECT_STREQ("", info().from());
    EXPECT_FALSE(fileThere(m_folder.path("docs/TIDE_EN_save")));
    EXPECT_FALSE(tide->IsNewPackage());
    EXPECT_EQ("", catalogue().tabBarItem().badge);
    EXPECT_TRUE(tide->ScreenshotsLoaded());

    // Back: the list again, its row no longer selected and without the badge.
    EXPECT_TRUE(tap(kBackX, 30));
    EXPECT_EQ(1u, catalogue().depth());
    EXPECT_EQ(-1, list().tableView().selectedRow());
    EXPECT_TRUE(
        list().tableView().cellForRow(0)->contentView().viewWithTag(CatalogTableViewController::TAG_NEW)->isHidden());
}

TEST_F(PagesTest, ComingBackFromAnotherTabPopsAnOpenInformationPage)
{
    browse();
    tap(160, rowY(1));
    ASSERT_EQ(2u, catalogue().depth());
    // Through the tab bar: the first tab, then the catalogue's (the last of five).
    EXPECT_TRUE(tap(32, 460));
    EXPECT_EQ(0, m_root->GetSelectedTab());
    EXPECT_EQ(nullptr, catalogue().view()->superview());
    EXPECT_TRUE(tap(288, 460));
    EXPECT_EQ(4, m_root->GetSelectedTab());
    EXPECT_EQ(1u, catalogue().depth());
    EXPECT_EQ(VUR_PAGE_CATALOGUE, m_root->GetCurrentPageId());
    EXPECT_TRUE(list().leftSelected());
}

TEST_F(PagesTest, AFreeViewSelectionPastTheFreeGamesOpensEntryZero)
{
    browse();
    // Only Orbit Keeper (entry 1) has its free version here.
    game("TIDE")->SetDemoStatus(VurGame::DEMO_FILES_MISSING);
    VurGame* orbit = game("ORBT");
    orbit->SetDemoCode("ORBF");
    orbit->SetDemoStatus(VurGame::DEMO_FILES_PRESENT);
    list().changeTable();
    ASSERT_EQ(1, list().tableView().numberOfRows());
    const struct
    {
        int row;
        const char* code;
    } cases[] = {{0, "ORBT"}, {1, "TIDE"}, {7, "TIDE"}};
    for (const auto& c : cases)
    {
        list().didSelectRow(list().tableView(), {0, c.row});
        ASSERT_EQ(2u, catalogue().depth());
        EXPECT_STREQ(c.code, info().game()->GetCode()) << c.row;
        info().popToPreviousView();
    }
}

TEST_F(PagesTest, TheBackButtonClosesTheCatalogueUnlessALinkIsBeingResolved)
{
    browse();
    game("TIDE")->OpenBuyLink("");
    ASSERT_EQ(VUR_STATE_LINK, m_root->GetState());
    EXPECT_TRUE(tap(kBackX, kBackY));
    EXPECT_EQ(VUR_STATE_LINK, m_root->GetState());
    EXPECT_TRUE(m_root->IsTabItemEnabled(4));

    m_root->setState(VUR_STATE_BROWSING);
    EXPECT_TRUE(tap(kBackX, kBackY));
    EXPECT_EQ(VUR_STATE_CLOSING, m_root->GetState());
    EXPECT_EQ(0, m_root->GetSelectedTab());
    EXPECT_TRUE(m_root->GetTabBar()->viewControllers().empty());
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_FALSE(m_root->IsTabItemEnabled(tab)) << tab;
    int closed = 0;
    for (int i = 0; i < 5 && !closed; ++i)
        closed = frame();
    EXPECT_EQ(1, closed);
}
