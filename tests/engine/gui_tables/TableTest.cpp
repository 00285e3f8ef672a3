// The table: its defaults, columns and their widths, cut texts, sorting, rows, pointer input,
// scroll bars and attributes, and hostile attribute and wheel values.
#include "engine/gui_menus/MenuFixture.h"

#include "IGUIScrollBar.h"
#include "gui/CGUITable.h"
#include "io/CAttributes.h"

#include <limits>

namespace menus_test
{
namespace
{
//! Glyphs are 10 pixels wide and "..." 15; rows are 14 high ("A" and twice the padding of 2).
class TableTest : public MenuTest
{
protected:
    TableTest()
    {
        // Both sizes are set on the skin's font before any table is made, so every table below
        // measures its texts with them.
        sized->sizes[L"..."] = {15, 10};
        sized->sizes[L"A"] = {10, 10};
        env->getSkin()->setFont(sized);
    }

    //! A table at (10, 10)-(210, 110) in the parent.
    CGUITable* table(bool moveOverSelect = false)
    {
        // The table is created as a child of the parent, so dropping the creation reference here
        // leaves the parent as its holder and the returned pointer stays usable while the parent
        // lives.
        auto* t = new CGUITable(env, parent, -1, rect<s32>(10, 10, 210, 110), true, true, moveOverSelect);
        t->drop();
        return t;
    }
    //! A table of one column "Name" with the rows' texts.
    CGUITable* filled(const std::vector<const wchar_t*>& texts, bool moveOverSelect = false)
    {
        CGUITable* t = table(moveOverSelect);
        t->addColumn(L"Name");
        for (const wchar_t* text : texts)
        {
            // Passing the current row count as the index appends the row at the end; the next line
            // then writes into that new last row.
            t->addRow(static_cast<u32>(t->getRowCount()));
            t->setCellText(static_cast<u32>(t->getRowCount() - 1), 0, text);
        }
        return t;
    }
    static std::vector<std::wstring> column(const CGUITable* t, u32 c)
    {
        std::vector<std::wstring> texts;
        for (s32 r = 0; r < t->getRowCount(); ++r)
            texts.push_back(t->getCellText(static_cast<u32>(r), c));
        return texts;
    }
    // The width is read back through serialization under a key such as "Column0width", the same
    // key the hostile test overwrites.
    static s32 width(CGUITable* t, u32 c)
    {
        auto* attributes = new io::CAttributes();
        t->serializeAttributes(attributes);
        const s32 w = attributes->getAttributeAsInt(indexedKey("Column", c, "width").c_str());
        attributes->drop();
        return w;
    }
    // Scroll bars are collected in child order; index 0 is taken as the vertical bar and 1 as the
    // horizontal one, and at() throws if the table has fewer than two.
    static IGUIScrollBar* bar(IGUIElement* t, bool horizontal)
    {
        std::vector<IGUIScrollBar*> bars;
        for (IGUIElement* child : t->getChildren())
            if (child->getType() == EGUI_ELEMENT_TYPE_SCROLL_BAR)
                bars.push_back(static_cast<IGUIScrollBar*>(child));
        return bars.at(horizontal ? 1 : 0);
    }
    std::vector<std::wstring> drawnTexts()
    {
        // The record is cleared first so that only the texts of this one frame are returned.
        sized->draws.clear();
        env->drawAll();
        return sized->drawnTexts();
    }
    static core::stringc indexedKey(const char* prefix, u32 i, const char* suffix)
    {
        // For example ("Column", 0, "width") yields "Column0width".
        return (prefix + std::to_string(i) + suffix).c_str();
    }
    //! The source rectangle of the sprite drawn over the point, or an empty one.
    rect<s32> spriteAt(core::position2d<s32> point)
    {
        driver->clearRecord();
        env->drawAll();
        // The first recorded image whose destination contains the point wins.
        for (const auto& d : driver->imageDraws)
            if (d.dest.isPointInside(point))
                return d.source;
        return rect<s32>(0, 0, 0, 0);
    }
    std::vector<s32> tableEvents() const
    {
        std::vector<s32> kinds;
        // Only kinds numbered at or above TABLE_CHANGED are kept, so events of lower kinds, which
        // the parent also records, do not disturb the expected sequences.
        for (s32 k : parent->guiKinds())
            if (k >= EGUI_EVENT_KIND_TABLE_CHANGED)
                kinds.push_back(k);
        return kinds;
    }
};

TEST_F(TableTest, DefaultsAndTheRowHeight)
{
    CGUITable* t = filled({L"a", L"b", L"c"});
    EXPECT_EQ(7, t->getDrawFlags());
    EXPECT_EQ(0, t->getActiveColumn()) << "the first column becomes active";
    EXPECT_EQ(EGUI_ORDERING_MODE_NONE, t->getActiveColumnOrdering());
    EXPECT_EQ(-1, t->getSelected());

    // The header is one row high; rows start one pixel below it.
    const std::pair<u32, s32> cases[] = {
        {10 + 14 + 1, 0}, {10 + 14 + 14, 0}, {10 + 14 + 15, 1}, {10 + 14 + 42, 2}, {10 + 14 + 43, -1}};
    for (const auto& [y, row] : cases)
    {
        s32 r = 99, c = 99;
        t->getRowColumn(20, y, r, c);
        EXPECT_EQ(row, r) << y;
        EXPECT_EQ(0, c);
    }
    s32 r = 99, c = 99;
    // y 23 is the header's last pixel; r still holding 99 shows that getRowColumn leaves the row
    // untouched there.
    t->getRowColumn(20, 10 + 13, r, c);
    EXPECT_EQ(99, r) << "the header is no row";
}

TEST_F(TableTest, HeaderClicksAlternateTheOrderAndTheSelectionFollowsItsRow)
{
    CGUITable* t = filled({L"b", L"c", L"a"});
    t->setColumnOrdering(0, EGUI_COLUMN_ORDERING_ASCEND_DESCEND);
    // The sort icon sits in the active column's header, 5 pixels in from its padding.
    const core::position2d<s32> icon(11 + 65 - 5 - 5, 11 + 7);
    const rect<s32> unsorted = spriteAt(icon);
    EXPECT_NE(rect<s32>(0, 0, 0, 0), unsorted);
    // y 45 falls in row 1 (39 to 52), which holds "c".
    player.play({{0, press(40, 10 + 14 + 14 + 7)}, {10, release(40, 10 + 14 + 14 + 7)}});
    ASSERT_EQ(1, t->getSelected());
    // A click at y 15 lands in column 0's header and cycles its ordering.
    player.play({{100, press(40, 15)}, {110, release(40, 15)}});
    EXPECT_EQ(EGUI_ORDERING_MODE_ASCENDING, t->getActiveColumnOrdering());
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), column(t, 0));
    // After sorting, "c" has moved to index 2, and the selection moved with it.
    EXPECT_STREQ(L"c", t->getCellText(static_cast<u32>(t->getSelected()), 0));
    EXPECT_NE(unsorted, spriteAt(icon)) << "ascending shows the other arrow";
    player.play({{200, press(40, 15)}, {210, release(40, 15)}});
    EXPECT_EQ(EGUI_ORDERING_MODE_DESCENDING, t->getActiveColumnOrdering());
    EXPECT_EQ((std::vector<std::wstring>{L"c", L"b", L"a"}), column(t, 0));
    EXPECT_STREQ(L"c", t->getCellText(static_cast<u32>(t->getSelected()), 0));
    EXPECT_EQ(unsorted, spriteAt(icon)) << "descending shows the down arrow, as unsorted does";
}

TEST_F(TableTest, SortingKeepsEqualTextsInTheirOrder)
{
    CGUITable* t = filled({L"b", L"a", L"ab", L"a"});
    t->addColumn(L"Tag");
    for (u32 r = 0; r < 4; ++r)
        t->setCellText(r, 1, std::to_wstring(r).c_str());
    t->orderRows(0, EGUI_ORDERING_MODE_ASCENDING);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"a", L"ab", L"b"}), column(t, 0));
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"3", L"2", L"0"}), column(t, 1));
    t->orderRows(0, EGUI_ORDERING_MODE_DESCENDING);
    EXPECT_EQ((std::vector<std::wstring>{L"b", L"ab", L"a", L"a"}), column(t, 0));
    // In descending order, too, the first "a" (tag 1) stays ahead of the second (tag 3); equal
    // rows are not reversed.
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"2", L"1", L"3"}), column(t, 1));
}

TEST_F(TableTest, AColumnIsNeverNarrowerThanItsName)
{
    CGUITable* t = filled({});
    // 40 is the four 10-pixel glyphs of "Name"; asking for width 0 below gives 50, the name plus
    // 10, as the floor.
    EXPECT_EQ(40 + 15 + 10, width(t, 0));
    t->setColumnWidth(0, 0);
    EXPECT_EQ(40 + 10, width(t, 0));
    t->setColumnWidth(0, 120);
    EXPECT_EQ(120, width(t, 0));
}

TEST_F(TableTest, CellTextsAreCutToTheColumnWidth)
{
    CGUITable* t = filled({L"abcdefghijklmnopqrst", L"abcdefghij", L"ab\ncd", L""});
    // At 110 pixels, ten glyphs (100) fit whole, while the long text keeps nine glyphs plus the
    // 15-pixel "..." (105), because ten plus "..." would need 115.
    t->setColumnWidth(0, 110);
    const std::vector<std::wstring> drawn = drawnTexts();
    for (const wchar_t* expected : {L"abcdefghi...", L"abcdefghij", L"..."})
        EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), std::wstring(expected))) << expected;
}

TEST_F(TableTest, RemovingRows)
{
    CGUITable* t = filled({L"a", L"b", L"c"});
    // Index 3 is past the last row, so the call removes nothing.
    t->removeRow(3);
    EXPECT_EQ(3, t->getRowCount());
    // y 59 falls in row 2 (53 to 66).
    player.play({{0, press(40, 10 + 14 + 28 + 7)}, {10, release(40, 10 + 14 + 28 + 7)}});
    ASSERT_EQ(2, t->getSelected());
    // Removing the selected last row moves the selection to the row before it; once no rows remain
    // it is -1.
    t->removeRow(2);
    EXPECT_EQ(1, t->getSelected());
    t->removeRow(0);
    t->removeRow(0);
    EXPECT_EQ(-1, t->getSelected());
}

TEST_F(TableTest, DraggingAHeaderBorderResizesTheColumn)
{
    CGUITable* t = filled({L"a"});
    t->addColumn(L"More");
    for (s32 offset : {-3, 2})
    {
        const s32 before = width(t, 0);
        // The column's right border sits at 10 + 1 + width; grabbing 3 pixels left of it or 2
        // pixels right of it both start a resize, and a 10-pixel drag widens the column by 10.
        const s32 grab = 10 + 1 + before + offset;
        player.play({{player.now(), press(grab, 15)},
                     {player.now() + 10, moveTo(grab + 10, 15)},
                     {player.now() + 20, release(grab + 10, 15)}});
        EXPECT_EQ(before + 10, width(t, 0)) << offset;
    }
}

TEST_F(TableTest, TheWheelScrollsByWholeStepsAndIgnoresWhatIsNoNumber)
{
    // Thirty 14-pixel rows (420 pixels) exceed the table's 100-pixel height, so the vertical bar
    // is shown.
    std::vector<const wchar_t*> rows(30, L"row");
    CGUITable* t = filled(rows);
    IGUIScrollBar* vertical = bar(t, false);
    ASSERT_TRUE(vertical->isVisible());
    vertical->setPos(50);
    // The cases run in sequence from position 50: one step up moves by 10 to 40, one step down
    // returns to 50, half a step and NaN change nothing, and the infinities clamp to 0 and to the
    // maximum.
    const std::pair<f32, s32> cases[] = {{1.f, 40},
                                         {-1.f, 50},
                                         {0.5f, 50},
                                         {std::numeric_limits<f32>::quiet_NaN(), 50},
                                         {std::numeric_limits<f32>::infinity(), 0},
                                         {-std::numeric_limits<f32>::infinity(), vertical->getMax()}};
    for (const auto& [wheel, pos] : cases)
    {
        // The event goes straight to the table at (50, 50), inside its area.
        t->OnEvent(test_support::GUIEventPlayer::mouse(EMIE_MOUSE_WHEEL, 50, 50, wheel));
        EXPECT_EQ(pos, vertical->getPos()) << wheel;
    }
}

TEST_F(TableTest, MovingOverRowsSelectsAndReportsEveryMove)
{
    CGUITable* t = filled({L"a", L"b", L"c"}, true);
    // y 31 enters row 0 (changed), y 32 stays in row 0 (selected again), y 45 enters row 1
    // (changed), and y 12 in the header reports nothing and keeps row 1 selected.
    player.play({{0, moveTo(40, 10 + 14 + 7)},
                 {10, moveTo(41, 10 + 14 + 8)},
                 {20, moveTo(40, 10 + 14 + 14 + 7)},
                 {30, moveTo(40, 12)}});
    const s32 changed = EGUI_EVENT_KIND_TABLE_CHANGED;
    const s32 again = EGUI_EVENT_KIND_TABLE_SELECTED_AGAIN;
    EXPECT_EQ((std::vector<s32>{changed, again, changed}), tableEvents());
    EXPECT_EQ(1, t->getSelected());
}

TEST_F(TableTest, ScrollBarsAppearForWhatDoesNotFit)
{
    CGUITable* t = filled({L"a"});
    const s32 s = env->getSkin()->getSize(EGUI_DEFAULT_SIZE_SCROLL_BAR_SIZE);
    EXPECT_FALSE(bar(t, false)->isVisible());
    EXPECT_FALSE(bar(t, true)->isVisible());

    // 300 pixels exceed the 198-pixel inner width, so only the horizontal bar appears; it runs
    // along the bottom inside the one-pixel frame, and its maximum is 300 minus 199.
    t->setColumnWidth(0, 300);
    ASSERT_TRUE(bar(t, true)->isVisible());
    EXPECT_FALSE(bar(t, false)->isVisible());
    EXPECT_EQ(rect<s32>(1, 100 - s, 199, 99), bar(t, true)->getRelativeRect());
    EXPECT_EQ(300 - 199, bar(t, true)->getMax());

    // Ten rows need 140 pixels. That is more than the height left after the horizontal bar, the
    // header and the frame, so the vertical bar appears and the horizontal bar shortens by s.
    for (u32 r = 1; r < 10; ++r)
        t->addRow(r);
    ASSERT_TRUE(bar(t, false)->isVisible());
    EXPECT_EQ(rect<s32>(200 - s, 1, 199, 99 - s), bar(t, false)->getRelativeRect());
    EXPECT_EQ(rect<s32>(1, 100 - s, 199 - s, 99), bar(t, true)->getRelativeRect());
    // The maximum is the full row height minus the visible row area: 100 less s, the 14-pixel
    // header and 2 frame pixels.
    EXPECT_EQ(10 * 14 - (100 - s - 14 - 2), bar(t, false)->getMax());
}

TEST_F(TableTest, AttributesRoundTripWithoutSelectionOrActiveColumn)
{
    CGUITable* t = filled({L"one", L"two"});
    t->addColumn(L"Second");
    t->setCellText(1, 1, L"cell", SColor(255, 1, 2, 3));
    t->setColumnOrdering(1, EGUI_COLUMN_ORDERING_DESCEND);
    t->setDrawFlags(3);
    // Column 1 orders only descending, so activating it sets the current ordering that the
    // attributes record.
    t->setActiveColumn(1, true);
    // A row is selected here only to show that the selection is not carried into the copy.
    player.play({{0, press(40, 10 + 14 + 7)}, {10, release(40, 10 + 14 + 7)}});
    auto* attributes = new io::CAttributes();
    t->serializeAttributes(attributes);
    EXPECT_STREQ("descending", attributes->getAttributeAsEnumeration("CurrentOrdering"));

    CGUITable* copy = table();
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(2, copy->getColumnCount());
    EXPECT_EQ(column(t, 0), column(copy, 0));
    EXPECT_EQ(column(t, 1), column(copy, 1));
    EXPECT_EQ(3, copy->getDrawFlags());
    EXPECT_EQ(-1, copy->getSelected());
    EXPECT_EQ(-1, copy->getActiveColumn());
    EXPECT_EQ(EGUI_ORDERING_MODE_DESCENDING, copy->getActiveColumnOrdering());
    auto* again = new io::CAttributes();
    copy->serializeAttributes(again);
    // Every key of the first serialization must give the same text in the copy's serialization;
    // keys that occur only in the copy are not checked.
    for (u32 i = 0; i < attributes->getAttributeCount(); ++i)
        EXPECT_EQ(attributes->getAttributeAsStringW(static_cast<s32>(i)),
                  again->getAttributeAsStringW(attributes->getAttributeName(static_cast<s32>(i))))
            << attributes->getAttributeName(static_cast<s32>(i));
    again->drop();
    attributes->drop();
}

TEST_F(TableTest, HostileCountsWidthsAndPaddingsFromAFile)
{
    CGUITable* t = filled({L"a"});
    auto* attributes = new io::CAttributes();
    t->serializeAttributes(attributes);
    // These values sit at the limits of s32 and stand in for a damaged or hostile file.
    attributes->setAttribute("RowCount", 2147483647);
    attributes->setAttribute("ColumnCount", 2147483647);
    attributes->setAttribute("Column0width", 2147483647);
    attributes->setAttribute("CellWidthPadding", 2147483647);
    attributes->setAttribute("CellHeightPadding", -2147483647);
    CGUITable* copy = table();
    copy->deserializeAttributes(attributes);
    // The counts are bounded by the number of attributes actually present, so the huge declared
    // counts are not used as they stand.
    EXPECT_LE(static_cast<u32>(copy->getColumnCount()), attributes->getAttributeCount());
    EXPECT_LE(static_cast<u32>(copy->getRowCount()), attributes->getAttributeCount());
    // Drawing and the far-off drag below carry no expectations; the test requires only that they
    // complete.
    env->drawAll();
    player.play({{0, press(50, 15)}, {10, moveTo(2000000000, 15)}, {20, release(-2000000000, 50)}});
    attributes->drop();
}
} // namespace
} // namespace menus_test
