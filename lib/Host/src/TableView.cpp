/*
 * Shows one section of equal-height rows, creating cells only for the rows inside the viewport.
 * layoutCells records the offset it last laid out at and returns early while that offset is
 * unchanged. It moves cells that left the viewport into a pool by reuse identifier, from which
 * dequeueReusableCell hands them back to the data source. The selected row is kept only as an
 * index, and cells show it through setSelected. Touches highlight a row at once; a drag takes the
 * highlight back, and a tap selects the row and tells the delegate.
 */
#include "host/TableView.h"

#include "host/JsonWriter.h"
#include "host/Label.h"
#include "host/ViewRenderer.h"

#include <algorithm>
#include <cmath>

namespace host
{

namespace
{

const Color kGraySelection{0.85f, 0.85f, 0.85f, 1.0f};
const Color kBlueSelection{0.02f, 0.55f, 0.96f, 1.0f};
// The accessory's margin from the cell's right edge.
const float kAccessoryMargin = 10.0f;

// Walks the whole subtree, so labels nested at any depth inside the content view change too.
void highlightLabels(View& view, bool highlighted)
{
    if (auto* label = dynamic_cast<Label*>(&view))
        label->setHighlighted(highlighted);
    for (const auto& sub : view.subviews())
        highlightLabels(*sub, highlighted);
}

} // namespace

TableViewCell::TableViewCell(const Rect& frame, const std::string& reuseIdentifier)
    : View(frame), m_reuseIdentifier(reuseIdentifier), m_contentView(std::make_shared<View>())
{
    addSubview(m_contentView);
    layout();
}

void TableViewCell::setAccessoryView(const std::shared_ptr<View>& view)
{
    // The old accessory leaves the view tree before it is replaced.
    if (m_accessory)
        m_accessory->removeFromSuperview();
    m_accessory = view;
    if (m_accessory)
        addSubview(m_accessory);
    layout();
}

// The accessory sits at the right, vertically centred, and the content view narrows to its left. A
// 320 by 44 cell with a 20 by 20 accessory gives content width 290 and the accessory at (290, 12),
// ending 10 from the edge.
void TableViewCell::layout()
{
    const Rect& f = frame();
    float contentWidth = f.width;
    if (m_accessory)
    {
        const Rect& a = m_accessory->frame();
        contentWidth = f.width - a.width - kAccessoryMargin;
        m_accessory->setFrame({contentWidth, std::floor((f.height - a.height) / 2.0f), a.width, a.height});
    }
    m_contentView->setFrame({0.0f, 0.0f, contentWidth, f.height});
}

void TableViewCell::setSelected(bool selected)
{
    m_selected = selected;
    // Labels are highlighted only when the style shows selection at all.
    highlightLabels(*m_contentView, selected && m_selectionStyle != SelectionNone);
    setNeedsDisplay();
}

void TableViewCell::drawContent(ViewRenderer& renderer)
{
    View::drawContent(renderer);
    if (m_selected && m_selectionStyle != SelectionNone)
        renderer.fillRect({0.0f, 0.0f, frame().width, frame().height},
                          m_selectionStyle == SelectionGray ? kGraySelection : kBlueSelection);
}

void TableViewCell::dumpFields(JsonWriter& json) const
{
    json.field("reuseIdentifier", m_reuseIdentifier);
    json.field("selectionStyle", int(m_selectionStyle));
    if (m_selected)
        json.field("selected", true);
}

TableView::TableView(const Rect& frame) : ScrollView(frame) {}

void TableView::setFrame(const Rect& frame)
{
    ScrollView::setFrame(frame);
    // Forces layoutCells to run although the offset has not changed, because the new height can
    // reveal other rows.
    m_laidOutOffset = -1.0f;
    layoutCells();
}

void TableView::reloadData()
{
    // Every shown cell returns to the pool before the data source is asked again.
    for (auto& entry : m_visible)
    {
        entry.second->removeFromSuperview();
        m_pool.emplace(entry.second->reuseIdentifier(), entry.second);
    }
    m_visible.clear();
    int rows = 0;
    // Only section 0 is counted, and a negative row count becomes 0.
    if (m_dataSource && m_dataSource->numberOfSections(*this) > 0)
        rows = std::max(0, m_dataSource->numberOfRows(*this, 0));
    m_rows = rows;
    // A selection past the new last row is dropped.
    if (m_selected >= m_rows)
        m_selected = -1;
    setContentSize(frame().width, float(m_rows) * m_rowHeight);
    m_laidOutOffset = -1.0f;
    layoutCells();
    setNeedsDisplay();
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier)
{
    const auto it = m_pool.find(identifier);
    if (it == m_pool.end())
        return nullptr;
    std::shared_ptr<TableViewCell> cell = it->second;
    m_pool.erase(it);
    return cell;
}

TableViewCell* TableView::cellForRow(int row) const
{
    const auto it = m_visible.find(row);
    return it == m_visible.end() ? nullptr : it->second.get();
}

// Takes a content-space y: with row height 44, y 100 gives row 2. It returns -1 above the content
// and past the last row.
int TableView::rowAt(float contentY) const
{
    if (m_rowHeight <= 0.0f || contentY < 0.0f)
        return -1;
    const int row = int(contentY / m_rowHeight);
    return row < m_rows ? row : -1;
}

void TableView::layoutCells()
{
    if (m_laidOutOffset == contentOffsetY())
        return;
    m_laidOutOffset = contentOffsetY();
    int first = 0, last = -1;
    if (m_rowHeight > 0.0f && m_rows > 0)
    {
        // Offset 100, height 200 and row height 44 give first 2 and last ceil(300 / 44) - 1 = 6,
        // which is capped at m_rows - 1.
        first = std::max(0, int(contentOffsetY() / m_rowHeight));
        last = std::min(m_rows - 1, int(std::ceil((contentOffsetY() + frame().height) / m_rowHeight)) - 1);
    }
    // Rows outside the range go back to the pool and leave the view tree.
    for (auto it = m_visible.begin(); it != m_visible.end();)
        if (it->first < first || it->first > last)
        {
            it->second->removeFromSuperview();
            m_pool.emplace(it->second->reuseIdentifier(), it->second);
            it = m_visible.erase(it);
        }
        else
            ++it;
    for (int row = first; row <= last && m_dataSource; ++row)
    {
        if (m_visible.count(row))
            continue;
        std::shared_ptr<TableViewCell> cell = m_dataSource->cellForRow(*this, {0, row});
        // A row with no cell is left empty until the offset next changes.
        if (!cell)
            continue;
        cell->setFrame({0.0f, float(row) * m_rowHeight, frame().width, m_rowHeight});
        // Lays out again so the accessory and content view follow the new frame.
        cell->layout();
        // A reused cell may still show the selected state it had on another row.
        cell->setSelected(row == m_selected);
        addSubview(cell);
        m_visible[row] = cell;
    }
}

void TableView::selectRow(int row)
{
    if (m_selected >= 0)
        if (TableViewCell* cell = cellForRow(m_selected))
            cell->setSelected(false);
    // An out-of-range row clears the selection, and cellForRow(-1) finds no cell.
    m_selected = row >= 0 && row < m_rows ? row : -1;
    if (TableViewCell* cell = cellForRow(m_selected))
        cell->setSelected(true);
}

void TableView::deselectRow(int row)
{
    if (row != m_selected)
        return;
    if (TableViewCell* cell = cellForRow(row))
        cell->setSelected(false);
    m_selected = -1;
}

// Top puts the row at the viewport's top, Middle centres it and Bottom puts it at the bottom. Row
// 10 at height 44 in a 200-high view: 440 becomes 440 - 78 = 362 for Middle. The result is then
// kept within 0 and content height minus view height.
void TableView::scrollToRow(int row, ScrollPosition position)
{
    if (row < 0 || row >= m_rows)
        return;
    float y = float(row) * m_rowHeight;
    if (position == PositionMiddle)
        y -= (frame().height - m_rowHeight) / 2.0f;
    else if (position == PositionBottom)
        y -= frame().height - m_rowHeight;
    const float maxY = std::max(0.0f, contentHeight() - frame().height);
    setContentOffset(0.0f, std::clamp(y, 0.0f, maxY));
}

void TableView::touchDown(float, float y)
{
    // Highlights at once, before it is known whether the touch becomes a tap or a drag.
    m_touched = rowAt(y);
    if (TableViewCell* cell = cellForRow(m_touched))
        cell->setSelected(true);
}

void TableView::touchTakenByDrag()
{
    // The selected row keeps its highlight. Layout follows because the drag is scrolling.
    if (m_touched >= 0 && m_touched != m_selected)
        if (TableViewCell* cell = cellForRow(m_touched))
            cell->setSelected(false);
    m_touched = -1;
    layoutCells();
}

void TableView::tapped(float, float y)
{
    const int row = rowAt(y);
    // A tap that ends on another row clears the highlight left from touchDown.
    if (m_touched >= 0 && m_touched != row)
        if (TableViewCell* cell = cellForRow(m_touched))
            cell->setSelected(false);
    m_touched = -1;
    if (row < 0)
        return;
    selectRow(row);
    if (m_tableDelegate)
        m_tableDelegate->didSelectRow(*this, {0, row});
}

void TableView::dumpFields(JsonWriter& json) const
{
    ScrollView::dumpFields(json);
    json.field("rowHeight", double(m_rowHeight));
    json.field("rows", m_rows);
    json.field("selectedRow", m_selected);
}

} // namespace host
