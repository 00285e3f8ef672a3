// The tackle shop's rules in the launched game: prices, purchases and their guard, the debug cheat,
// the achievement pop-up over the shop, the lure families, the overview's touch rows and delay,
// levels from a damaged progress, and the angler rebuilt during a trip.
#include "TackleRun.h"

#include "Actors/CPlayer.h"
#include "Actors/Gear.h"
#include "Progress/Statistics.h"
#include "TextDrawingObserver.h"
#include "Actors/Lure.h"
#include "support/StandInCalls.h"

#include "support/NumpyOracle.h"

#include <fstream>

namespace
{
using tackle_test::TackleRun;

class TackleShopTest : public TackleRun
{
protected:
    // Levels are written straight into the progress's table but read back through
    // GetTackleImprove, so the test sees a level the way the game reads it.
    static void SetLevel(int kind, int item, int level) { ProgressData::GetInstance()->m_tackle[kind][item] = level; }
    static int Level(int kind, int item = 0) { return ProgressData::GetInstance()->GetTackleImprove(kind, item); }
    static void SetMoney(int money) { ProgressData::GetInstance()->m_money = money; }
    static int Money() { return ProgressData::GetInstance()->GetMoney(); }
};

TEST_F(TackleShopTest, TheNextLevelSellsAtItsTablePriceAndNotAboveTheShopLevels)
{
    struct Case
    {
        int category;
        int level;
        int money;
        bool canBuy;
    };
    // Prices: rod 125 (level 1), lure family 0 40 (level 1) and 75 (level 2); a family at level 2
    // or 3, or a rod at 3 or 4, is not for sale whatever the money.
    const Case cases[] = {{GSTackle::CATEGORY_ROD, 0, 125, true},   {GSTackle::CATEGORY_ROD, 0, 124, false},
                          {GSTackle::CATEGORY_ROD, 3, 5000, false}, {GSTackle::CATEGORY_ROD, 4, 5000, false},
                          {GSTackle::CATEGORY_LURE, 0, 40, true},   {GSTackle::CATEGORY_LURE, 0, 39, false},
                          {GSTackle::CATEGORY_LURE, 1, 75, true},   {GSTackle::CATEGORY_LURE, 2, 5000, false},
                          {GSTackle::CATEGORY_LURE, 3, 5000, false}};
    GSTackle& shop = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE("category " + std::to_string(c.category) + " level " + std::to_string(c.level) + " money " +
                     std::to_string(c.money));
        // Level and money are set before entering, so the category screen prices the next level
        // from them on entry.
        SetLevel(c.category, 0, c.level);
        SetMoney(c.money);
        EnterCategory(c.category);
        // The guard is run out first, because a tap on buy before it runs out is lost (see
        // TapsWithinTenUpdatesOfAPurchaseAreLost).
        PassGuard();
        EXPECT_EQ(c.canBuy, Shown(shop.m_buyButton));
        EXPECT_EQ(!c.canBuy, Shown(shop.m_buyLockedButton));
        // The locked button is tapped too, to show that it buys nothing.
        TapButton(c.canBuy ? shop.m_buyButton : shop.m_buyLockedButton);
        // Money equal to the price is spent to 0; a locked item stays as it was.
        EXPECT_EQ(c.canBuy ? 0 : c.money, Money());
        EXPECT_EQ(c.canBuy ? c.level + 1 : c.level, Level(c.category));
        if (c.category == GSTackle::CATEGORY_ROD)
        {
            // Buying a rod also moves the gear's rod index to the new level.
            EXPECT_EQ(Level(c.category), Gear::GetInstance()->GetRodIndex());
        }
        TapButton(shop.m_backButton);
        // The overview is back right after the tap, with no frames run, so the next case can enter
        // its category at once.
        ASSERT_EQ(GSTackle::CATEGORY_OVERVIEW, shop.m_category);
    }
}

TEST_F(TackleShopTest, ANewProgressOwnsOnlyTheFirstLureFamily)
{
    GSTackle& shop = Open([](ProgressData& progress) { progress.m_money = 1000; });
    EnterCategory(GSTackle::CATEGORY_LURE);
    PassGuard();
    // With a new progress and enough money, family 0 is the equipped one and its next level is for
    // sale.
    EXPECT_EQ(0, shop.m_lureFamily);
    EXPECT_EQ(GSTackle::kEquippedString, shop.m_statusLabel->m_stringId);
    EXPECT_TRUE(shop.m_statusLabel->m_visible);
    EXPECT_TRUE(Shown(shop.m_buyButton));
    for (int family = 1; family <= 4; ++family)
    {
        SCOPED_TRACE("family " + std::to_string(family));
        TapButton(shop.m_rightArrowButton);
        // The update of the arrow still weighed the previous family's price; the next one shows.
        Frame();
        EXPECT_EQ(family, shop.m_lureFamily);
        EXPECT_EQ(GSTackle::kNotOwnedString, shop.m_statusLabel->m_stringId);
        EXPECT_TRUE(shop.m_statusLabel->m_visible);
        EXPECT_FALSE(shop.m_buyButton->m_visible || shop.m_buyLockedButton->m_visible || shop.m_equipButton->m_visible);
    }
    // Right from the last family wraps to the first; left from the first to the last.
    TapButton(shop.m_rightArrowButton);
    // The wrap needs no extra frame: the family changes on the tap itself.
    EXPECT_EQ(0, shop.m_lureFamily);
    TapButton(shop.m_leftArrowButton);
    EXPECT_EQ(4, shop.m_lureFamily);
}

TEST_F(TackleShopTest, EquippingAFamilyChangesGearAndProgressButSavesNothing)
{
    // Family 2 is owned at level 1, and two right taps from family 0 reach it.
    GSTackle& shop = Open([](ProgressData& progress) { progress.m_tackle[ProgressData::TACKLE_LURE][2] = 1; });
    const std::string file = m_run->documents() + "/progress.dat";
    // Saving first gives a baseline of file bytes to compare against after equipping.
    ProgressData::GetInstance()->SaveGameProgress(true);
    const std::string before = test_support::readBytes(file);
    EnterCategory(GSTackle::CATEGORY_LURE);
    TapButton(shop.m_rightArrowButton);
    TapButton(shop.m_rightArrowButton);
    ASSERT_TRUE(Shown(shop.m_equipButton));
    EXPECT_FALSE(shop.m_statusLabel->m_visible);
    TapButton(shop.m_equipButton);
    // Equipping sets both the gear's lure family and the progress's equipped lure to 2, then hides
    // the equip button and shows the status label.
    EXPECT_EQ(2, Gear::GetInstance()->GetFamilyLureIndex());
    EXPECT_EQ(2, ProgressData::GetInstance()->m_equippedLure);
    EXPECT_FALSE(shop.m_equipButton->m_visible);
    EXPECT_TRUE(shop.m_statusLabel->m_visible);
    EXPECT_EQ(before, test_support::readBytes(file));
    // Back on the overview the lure icon shows the family equipped now.
    TapButton(shop.m_backButton);
    EXPECT_EQ(3 + 2, shop.m_iconButtons[GSTackle::CATEGORY_LURE]->m_frame);
}

TEST_F(TackleShopTest, TapsWithinTenUpdatesOfAPurchaseAreLost)
{
    GSTackle& shop = Open([](ProgressData& progress) { progress.m_money = 1000; });
    // Entering the line category starts the purchase guard, so the tap that follows falls inside
    // it.
    EnterCategory(GSTackle::CATEGORY_LINE);
    // A tap before the guard has run out on entry buys nothing, and is not kept for later.
    TapButton(shop.m_buyButton);
    // The early tap still leaves the line at level 0 after the guard's updates have passed.
    Frame(GSTackle::kBuyGuardUpdates);
    EXPECT_EQ(0, Level(ProgressData::TACKLE_LINE));
    TapButton(shop.m_buyButton);
    EXPECT_EQ(1, Level(ProgressData::TACKLE_LINE));
    // The first line level costs 50 (1000 down to 950) and the second costs 100 (950 down to 850).
    EXPECT_EQ(950, Money());
    // This tap comes right after a purchase and falls inside the new guard. Twice the guard's
    // updates later it has still bought nothing, so it was dropped rather than held.
    TapButton(shop.m_buyButton);
    Frame(2 * GSTackle::kBuyGuardUpdates);
    EXPECT_EQ(1, Level(ProgressData::TACKLE_LINE));
    EXPECT_EQ(950, Money());
    TapButton(shop.m_buyButton);
    EXPECT_EQ(2, Level(ProgressData::TACKLE_LINE));
    EXPECT_EQ(850, Money());
}

TEST_F(TackleShopTest, TheCheatBuysBelowTheLastLevelForFreeButCountsThePrice)
{
    GSTackle& shop = Open([](ProgressData& progress) { progress.m_money = 10; });
    // The cheat flag is set after opening and before any category is entered.
    GSGame::m_cheatEnable = true;
    Statistics* statistics = Statistics::GetInstance();
    statistics->m_moneySpent = 0;
    EnterCategory(GSTackle::CATEGORY_LURE);
    // One right tap moves to family 1, which a new progress does not own.
    TapButton(shop.m_rightArrowButton);
    PassGuard();
    ASSERT_TRUE(Shown(shop.m_buyButton));
    TapButton(shop.m_buyButton);
    // Family 1 goes from not owned to level 0, yet money stays at 10 and the spent total stays at
    // 0.
    EXPECT_EQ(0, Level(ProgressData::TACKLE_LURE, 1));
    EXPECT_EQ(10, Money());
    EXPECT_EQ(0, statistics->m_moneySpent);
    // The family bought is owned now: it can be equipped.
    EXPECT_EQ(GSTackle::kEquippedString, shop.m_statusLabel->m_stringId);
    EXPECT_TRUE(Shown(shop.m_equipButton));

    TapButton(shop.m_backButton);
    EnterCategory(GSTackle::CATEGORY_REEL);
    PassGuard();
    // With only 10 money the reel could not be bought without the cheat. It rises to level 1 and
    // money is unchanged, while the reel's price of 150 is added to the spent total.
    TapButton(shop.m_buyButton);
    EXPECT_EQ(1, Level(ProgressData::TACKLE_REEL));
    EXPECT_EQ(10, Money());
    EXPECT_EQ(150, statistics->m_moneySpent);
}

TEST_F(TackleShopTest, SpendingTwoThousandShowsTheAchievementOverTheShop)
{
    GSTackle& shop = Open([](ProgressData& progress) { progress.m_money = 500; });
    // The 1900 already spent plus the rod's 125 makes 2025, which passes the two thousand in the
    // test's name.
    Statistics::GetInstance()->m_moneySpent = 1900;
    EnterCategory(GSTackle::CATEGORY_ROD);
    PassGuard();
    TapButton(shop.m_buyButton);
    ASSERT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap", "GSTackle", "GSShowAchievement"}), m_game->Stack());
    // While the pop-up is on top, the shop's back, buy and locked-buy buttons are all hidden and
    // disabled.
    for (const HUD::Button* button : {shop.m_backButton, shop.m_buyButton, shop.m_buyLockedButton})
        EXPECT_FALSE(button->m_visible || button->m_enabled);
    m_game->PopState();
    // Popping the pop-up shows back at once, but the buy button returns only after the shop's next
    // frame.
    EXPECT_TRUE(Shown(shop.m_backButton));
    Frame();
    EXPECT_TRUE(Shown(shop.m_buyButton));
    EXPECT_FALSE(shop.m_buyLockedButton->m_visible);
}

TEST_F(TackleShopTest, APurchaseIsSavedAtOnce)
{
    GSTackle& shop = Open([](ProgressData& progress) { progress.m_money = 400; });
    EnterCategory(GSTackle::CATEGORY_REEL);
    PassGuard();
    TapButton(shop.m_buyButton);
    // The file's tackle block read by an independent decoder: five lure levels, rod, line, reel
    // and money.
    const std::string script = m_pictures.path("decode.py");
    // The script reads nine little-endian 32-bit integers from byte 35 of the file named on its
    // input and prints them as one row.
    test_support::writeBytes(script, R"(
import struct, sys
d = open(sys.stdin.read().strip(), 'rb').read()
print(' '.join(str(v) for v in struct.unpack_from('<5i4i', d, 35)))
)");
    const auto rows = test_support::runNumpyOracle(script, m_run->documents() + "/progress.dat");
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ((std::vector<double>{0, -1, -1, -1, -1, 0, 0, 1, 250}), rows[0]);
}

TEST_F(TackleShopTest, DuringATripThePurchasesRebuildTheAnglersTackle)
{
    GSTackle& shop = Open([](ProgressData& progress) { progress.m_money = 1000; });
    // The angler is built from the first character record and given a lure, so each purchase has
    // tackle to rebuild.
    CPlayer::m_characterInfo = Characters[0];
    CPlayer* angler = new CPlayer();
    angler->m_lure = new Lure();
    // Loading the lure again clears its time on the bottom.
    angler->m_lure->m_bottomTime = 7;
    // Handing the shop this angler makes each purchase below act on it.
    shop.m_player = angler;
    EnterCategory(GSTackle::CATEGORY_ROD);
    PassGuard();
    TapButton(shop.m_buyButton);
    EXPECT_NE(nullptr, angler->m_rodNode);
    // A rod purchase builds the rod node only; the reel node stays null until a reel is bought.
    EXPECT_EQ(nullptr, angler->m_reelNode);
    TapButton(shop.m_backButton);
    EnterCategory(GSTackle::CATEGORY_REEL);
    PassGuard();
    TapButton(shop.m_buyButton);
    EXPECT_NE(nullptr, angler->m_reelNode);
    EXPECT_EQ(7, angler->m_lure->m_bottomTime) << "a reel leaves the lure alone";
    TapButton(shop.m_backButton);
    EnterCategory(GSTackle::CATEGORY_LURE);
    PassGuard();
    TapButton(shop.m_buyButton);
    EXPECT_EQ(0, angler->m_lure->m_bottomTime) << "the lure was loaded again";
    // The shop's pointer is cleared before the angler is deleted, so the shop keeps no pointer to
    // it.
    shop.m_player = nullptr;
    delete angler;
}

TEST_F(TackleShopTest, TheNamesOnTheOverviewAreTouchRowsWithInclusiveEdges)
{
    struct Case
    {
        int x;
        int y;
        int category;
    };
    // Row 0 spans y 80 to 94 and row 1 spans y 130 to 144, both reaching x 320 inclusive. One
    // pixel past an edge (y 79, y 95, y 145 or x 321) chooses nothing, shown as -1.
    const Case cases[] = {{120, 80, 0},  {320, 94, 0},  {200, 130, 1},  {320, 144, 1},  {120, 180, 2}, {250, 244, 3},
                          {200, 95, -1}, {200, 79, -1}, {321, 130, -1}, {200, 145, -1}, {200, 229, -1}};
    GSTackle& shop = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        const irr::core::position2di point(c.x, c.y);
        for (const HUD::Button* button : HUD::s_instance->m_buttons)
            ASSERT_FALSE(button->m_enabled && button->Contains(point)) << "a button lies on the row's edge";
        Tap(c.x, c.y);
        // The tap sets the pending category at once. Entering it waits for the delay, hence the
        // frames below.
        EXPECT_EQ(c.category, shop.m_pendingCategory);
        if (c.category < 0)
            continue;
        FramesUntil([&shop] { return shop.m_category != GSTackle::CATEGORY_OVERVIEW; }, 40);
        ASSERT_EQ(c.category, shop.m_category);
        TapButton(shop.m_backButton);
    }
}

TEST_F(TackleShopTest, WhileAChoicePlaysBackIsIgnoredAndAnotherRowRestartsIt)
{
    GSTackle& shop = Open();
    Tap(200, 85);
    ASSERT_EQ(0, shop.m_pendingCategory);
    // Choosing row 0 hides that row's icon while the choice plays.
    EXPECT_FALSE(shop.m_iconButtons[0]->m_visible);
    const unsigned int first = shop.m_selectTime;
    TapButton(shop.m_backButton);
    // Back is ignored while the choice plays, so the shop stays on the stack.
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap", "GSTackle"}), m_game->Stack());
    Frame(10);
    Tap(200, 185);
    EXPECT_EQ(2, shop.m_pendingCategory);
    // The second row replaces the pending choice and restarts its timer; the delay counts from
    // this later selectTime.
    EXPECT_GT(shop.m_selectTime, first);
    // Entered only once 600 ms have passed since the second choice.
    FramesUntil([&shop] { return shop.m_category != GSTackle::CATEGORY_OVERVIEW; }, 40);
    EXPECT_EQ(GSTackle::CATEGORY_LINE, shop.m_category);
    EXPECT_GT(GetCurrentTimeMiliseconds() - shop.m_selectTime, GSTackle::kSelectDelay);
    EXPECT_TRUE(shop.m_backButton->m_enabled);
    // The first back leaves the line screen, and the second leaves the shop for the world map.
    TapButton(shop.m_backButton);
    TapButton(shop.m_backButton);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap"}), m_game->Stack());
}

TEST_F(TackleShopTest, StoredLevelsOutsideTheTablesAreKeptToTheirNearestBound)
{
    struct Case
    {
        int kind;
        int item;
        int stored;
        int taken;
    };
    // Lure levels are kept within -1 to 3 (-7 gives -1, 9 gives 3). The other kinds are kept
    // within 0 to 4 (-1 gives 0, 5 and 1000 give 4, and 4 stays 4).
    const Case cases[] = {{ProgressData::TACKLE_LURE, 3, -7, -1},  {ProgressData::TACKLE_LURE, 1, 9, 3},
                          {ProgressData::TACKLE_ROD, 0, -1, 0},    {ProgressData::TACKLE_LINE, 0, 5, 4},
                          {ProgressData::TACKLE_REEL, 0, 1000, 4}, {ProgressData::TACKLE_ROD, 0, 4, 4}};
    Open([](ProgressData& progress) { progress.m_equippedLure = 0; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " stored " + std::to_string(c.stored));
        SetLevel(c.kind, c.item, c.stored);
        EXPECT_EQ(c.taken, GSTackle::TackleLevel(c.kind, c.item));
    }
    for (int stored : {-1, 5, 70})
    {
        // The gear's family index is kept within 0 to 4: -1 gives 0, while 5 and 70 give 4.
        Gear::GetInstance()->SetFamilyLureIndex(stored);
        EXPECT_EQ(stored < 0 ? 0 : 4, GSTackle::EquippedFamily());
    }
    // Every screen draws and updates with such values.
    SetLevel(ProgressData::TACKLE_ROD, 0, 99);
    SetLevel(ProgressData::TACKLE_LURE, 4, 99);
    // With the rod and family 4 stored at 99, each category is entered, its right arrow tapped,
    // its guard run out and the category left. Only the helpers' own assertions check these steps.
    for (int category = 0; category < GSTackle::CATEGORY_COUNT; ++category)
    {
        EnterCategory(category);
        TapButton(Shop()->m_rightArrowButton);
        PassGuard();
        TapButton(Shop()->m_backButton);
    }
}

//! The lines drawn of the texts that hold the money's heading and amount.
std::vector<irr::core::rect<int>>* g_moneyLines = nullptr;
// The text observer is a plain function, so it reaches the strings to look for and the list to
// fill through these globals, which the test sets for each language.
const irr::core::stringw* g_moneyHeading = nullptr;
const irr::core::stringw* g_moneyAmount = nullptr;

void NoteMoneyLine(const TextDrawing& drawing)
{
    // find returns -1 when the text is absent, so a drawn line is recorded only when it holds both
    // the heading and the amount.
    if (drawing.text->find(g_moneyHeading->c_str()) >= 0 && drawing.text->find(g_moneyAmount->c_str()) >= 0)
        g_moneyLines->push_back(drawing.box);
}

// The player's money, heading and amount, stands wholly in the title band above its bottom edge
// line (rows 0 to 28) on every page that shows it, in every language's font.
TEST_F(TackleShopTest, TheMoneyStandsInTheTitleBandInEveryLanguage)
{
    Open([](ProgressData& progress) { progress.m_money = 99999; });
    EnterCategory(GSTackle::CATEGORY_LURE);
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE("language " + std::to_string(language));
        m_game->SetLanguage(language);
        m_game->RefreshFonts();
        const irr::core::stringw heading = m_game->GetString(527);
        const irr::core::stringw amount = GSTackle::MoneyText(99999);
        std::vector<irr::core::rect<int>> lines;
        g_moneyLines = &lines;
        g_moneyHeading = &heading;
        g_moneyAmount = &amount;
        // The observer is set for one frame only and cleared before the checks, so later frames
        // record nothing.
        g_textDrawingObserver = &NoteMoneyLine;
        Frame();
        g_textDrawingObserver = nullptr;
        // At least one line must be found; otherwise the bounds below would pass with nothing
        // checked.
        ASSERT_FALSE(lines.empty());
        for (const irr::core::rect<int>& line : lines)
        {
            EXPECT_GE(line.UpperLeftCorner.Y, 0);
            EXPECT_LE(line.LowerRightCorner.Y, 29);
            EXPECT_LE(line.LowerRightCorner.X, 480);
        }
    }
    // Language 0 and its fonts are restored so the tests after this one draw as before.
    m_game->SetLanguage(0);
    m_game->RefreshFonts();
}

TEST_F(TackleShopTest, PricesAndMoneyAreShownInTheLanguagesWay)
{
    struct Case
    {
        int language;
        int level;
        int amount;
        const wchar_t* price;
        const wchar_t* money;
    };
    // 0 English, 1 French, 2 German, 3 Spanish: prices and the player's money are written alike,
    // by the language's money string, the thousands as the language groups them.
    const Case cases[] = {{0, 0, 125, L"$125", L"$12,345"}, {1, 0, 125, L"125 $", L"12 345 $"},
                          {2, 1, 250, L"250 $", L"12.345 $"}, {3, 2, 75, L"75 $", L"12 345 $"},
                          {0, 3, 390, L"---", L"$12,345"},  {1, 0, 0, L"---", L"12 345 $"},
                          {0, 2, -5, L"$-5", L"$12,345"}};
    GSTackle& shop = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE("language " + std::to_string(c.language) + " amount " + std::to_string(c.amount));
        m_game->SetLanguage(c.language);
        // GetMoneyString takes the item's level and an amount. Level 3, or an amount of 0, gives
        // the dashes; -5 is written with its sign, as $-5.
        EXPECT_EQ(std::wstring(c.price), std::wstring(shop.GetMoneyString(c.level, c.amount).c_str()));
        // MoneyText needs no shop; it follows the language set just above, e.g. 12345 becomes
        // 12.345 $ in German.
        EXPECT_EQ(std::wstring(c.money), std::wstring(GSTackle::MoneyText(12345).c_str()));
    }
    m_game->SetLanguage(0);
}
} // namespace
