// The table: cells asked only for the rows in sight and reused by identifier, scrolling by drag
// within the content, selection by tap with highlighted labels, and reloads.
#include "host/Label.h"
#include "host/TableView.h"
#include "host/ViewRoot.h"

#include "ViewTouches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class Rows : public host::TableViewDataSource, public host::TableViewDelegate, public host::ScrollViewDelegate
{
public:
    int numberOfRows(host::TableView&, int) override { return rows; }
    std::shared_ptr<host::TableViewCell> cellForRow(host::TableView& table, host::IndexPath path) override
    {
        std::shared_ptr<host::TableViewCell> cell = table.dequeueReusableCell("Cell");
        if (!cell)
        {
            ++made;
            cell = std::make_shared<host::TableViewCell>(host::Rect{0, 0, 320, 70}, "Cell");
            auto label = std::make_shared<host::Label>(host::Rect{0, 0, 100, 20});
            label->setTag(1);
            label->setHighlightedTextColor({1, 1, 0.9f, 1});
            cell->contentView().addSubview(label);
        }
        static_cast<host::Label*>(cell->contentView().viewWithTag(1))->setText(std::to_string(path.row));
        return cell;
    }
    void didSelectRow(host::TableView&, host::IndexPath path) override { selected.push_back(path.row); }
    void scrollViewWillBeginDragging(host::ScrollView&) override { ++drags; }
    void scrollViewDidScroll(host::ScrollView&) override { ++scrolls; }

    int rows = 20;
    int made = 0;
    int drags = 0;
    int scrolls = 0;
    std::vector<int> selected;
};

using test_support::viewTouch;
const auto tap = test_support::tapView;

// A finger from (x, y0) to (x, y1) in steps of 5 points.
void drag(float x, float y0, float y1)
{
    test_support::dragView(x, y0, y1, 5);
}

class TableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_table = std::make_shared<host::TableView>(host::Rect{0, 80, 320, 350});
        m_table->setRowHeight(70);
        m_table->setDataSource(&m_rows);
        m_table->setTableDelegate(&m_rows);
        m_table->setDelegate(&m_rows);
        host::ViewRoot::window()->addSubview(m_table);
        m_table->reloadData();
    }
    void TearDown() override { host::ViewRoot::reset(); }

    std::string text(int row) const
    {
        host::TableViewCell* cell = m_table->cellForRow(row);
        return cell ? static_cast<host::Label*>(cell->contentView().viewWithTag(1))->text() : "-";
    }

    Rows m_rows;
    std::shared_ptr<host::TableView> m_table;
};

} // namespace

TEST_F(TableTest, AsksCellsOnlyForTheRowsInSightAndReusesThem)
{
    // 350 points show rows 0 ... 4.
    EXPECT_EQ(5, m_rows.made);
    EXPECT_EQ(5u, m_table->subviews().size());
    EXPECT_EQ("4", text(4));
    EXPECT_EQ("-", text(5));
    EXPECT_EQ(1400, m_table->contentHeight());

    // Dragged up by 140 points: rows 2 ... 6, the cells of rows 0 and 1 reused.
    drag(100, 300, 160);
    EXPECT_EQ(1, m_rows.drags);
    EXPECT_EQ(140, m_table->contentOffsetY());
    EXPECT_EQ("-", text(1));
    EXPECT_EQ("6", text(6));
    // Between rows six are in sight at once; no more cells than that are ever made.
    EXPECT_EQ(6, m_rows.made);
    EXPECT_TRUE(m_rows.selected.empty()) << "a drag selects nothing";

    // The content's end stops the offset: 1400 - 350.
    drag(100, 420, 90);
    drag(100, 420, 90);
    drag(100, 420, 90);
    drag(100, 420, 90);
    EXPECT_EQ(1050, m_table->contentOffsetY());
    EXPECT_EQ("19", text(19));
    EXPECT_EQ(6, m_rows.made);
    drag(100, 90, 420);
    EXPECT_EQ(720, m_table->contentOffsetY());

    // A short move under the drag distance is still a tap.
    const int scrolls = m_rows.scrolls;
    host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Began, 100, 100, 100, 100));
    host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Moved, 100, 104, 100, 100));
    host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Ended, 100, 104, 100, 104));
    EXPECT_EQ(scrolls, m_rows.scrolls);
    EXPECT_EQ(std::vector<int>{10}, m_rows.selected); // (720 + 20) / 70
}

TEST_F(TableTest, ATapSelectsItsRowAndHighlightsItsLabels)
{
    tap(100, 80 + 70 * 2 + 35);
    ASSERT_EQ(std::vector<int>{2}, m_rows.selected);
    EXPECT_EQ(2, m_table->selectedRow());
    auto* label = static_cast<host::Label*>(m_table->cellForRow(2)->contentView().viewWithTag(1));
    EXPECT_TRUE(label->isHighlighted());
    EXPECT_TRUE(m_table->cellForRow(2)->isSelected());
    EXPECT_FALSE(m_table->cellForRow(1)->isSelected());

    m_table->deselectRow(m_table->selectedRow());
    EXPECT_EQ(-1, m_table->selectedRow());
    EXPECT_FALSE(label->isHighlighted());

    // Below the last row nothing is selected.
    m_rows.rows = 2;
    m_table->reloadData();
    tap(100, 80 + 70 * 3);
    EXPECT_EQ(std::vector<int>{2}, m_rows.selected);

    // A selection past the rows a reload leaves goes.
    m_rows.rows = 20;
    m_table->reloadData();
    tap(100, 80 + 70 * 4 + 1);
    EXPECT_EQ(4, m_table->selectedRow());
    m_rows.rows = 3;
    m_table->reloadData();
    EXPECT_EQ(-1, m_table->selectedRow());
    EXPECT_EQ(3u, m_table->subviews().size());
}

TEST_F(TableTest, ScrollingToARowStaysInTheContent)
{
    const struct
    {
        int row;
        host::TableView::ScrollPosition position;
        float offset;
    } cases[] = {
        {3, host::TableView::PositionTop, 210},
        {19, host::TableView::PositionTop, 1050},
        {0, host::TableView::PositionTop, 0},
        {10, host::TableView::PositionMiddle, 700 - 140},
        {10, host::TableView::PositionBottom, 700 - 280},
        {20, host::TableView::PositionTop, 420}, // no such row: stays
    };
    for (const auto& c : cases)
    {
        m_table->scrollToRow(c.row, c.position);
        EXPECT_EQ(c.offset, m_table->contentOffsetY()) << c.row;
    }
    // With fewer rows than fit, row 0 at the top is offset 0 and does not count as a scroll.
    m_table->scrollToRow(0, host::TableView::PositionTop);
    m_rows.rows = 1;
    m_table->reloadData();
    const int scrolls = m_table->scrollCount();
    m_table->scrollToRow(0, host::TableView::PositionTop);
    EXPECT_EQ(scrolls, m_table->scrollCount());
}
