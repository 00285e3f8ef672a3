/*
 * Shows a table of named columns over rows of cells, each cell holding its text, a shortened copy
 * for display, a color and a user pointer, with a vertical and a horizontal scroll bar that the
 * table creates and holds. Every change to columns or rows ends in recalculateTotalWidth or
 * recalculateHeights, and both lead to checkScrollbars, which shows, sizes and places the bars
 * from the totals. Mouse input runs from OnEvent through onMouse into onPress, onRelease and
 * selectNew, which turn screen points into row and column numbers using columnsLeft and the scroll
 * positions. The default skin font is cached in m_font, refreshed by recalculateHeights, and
 * breakText only shortens text while that cache is set. Deserializing rebuilds columns and rows,
 * clears the cache and calls refreshControls, so sizes and bars are worked out again.
 */
#include "CGUITable.h"

#include "GUIAttributeKeys.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUIScrollBar.h"
#include "IGUISkin.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <numeric>

namespace irr
{
namespace gui
{
namespace
{
//! Sizes and positions are held within this, far beyond any screen and far from overflowing
//! when added or doubled.
const s64 CoordinateLimit = 1 << 30;
//! The largest padding read from a file.
const s32 PaddingLimit = 1 << 16;

// Clamps a 64-bit value into plus or minus CoordinateLimit before narrowing it, so 3000000000
// becomes 1073741824 rather than wrapping on the cast to s32.
s32 limited(s64 v)
{
    return static_cast<s32>(std::clamp<s64>(v, -CoordinateLimit, CoordinateLimit));
}

//! Texts compare character by character as signed numbers; a text that ends first is less.
bool textLess(const core::stringw& a, const core::stringw& b)
{
    const u32 n = std::min(a.size(), b.size());
    for (u32 i = 0; i < n; ++i)
        if (static_cast<s32>(a[i]) != static_cast<s32>(b[i]))
            return static_cast<s32>(a[i]) < static_cast<s32>(b[i]);
    return a.size() < b.size();
}

// Each byte is read as unsigned char and becomes one wide character with the same value 0 to 255,
// so no negative values appear; multibyte sequences are not joined into single characters.
core::stringw widened(const core::stringc& narrow)
{
    core::stringw wide;
    for (u32 i = 0; i < narrow.size(); ++i)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(narrow[i]));
    return wide;
}

// The row key, ending in "cell", serves as the prefix for the column key, so every cell attribute
// name carries both its row and column number.
core::stringc cellKey(u32 row, u32 column, const char* what)
{
    return indexedKey(indexedKey("Row", row, "cell").c_str(), column, what);
}
} // namespace

CGUITable::CGUITable(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                     bool clip, bool drawBack, bool moveOverSelect)
    : IGUITable(environment, parent, id, rectangle), m_font(nullptr), m_verticalScrollBar(nullptr),
      m_horizontalScrollBar(nullptr), m_clip(clip), m_drawBack(drawBack), m_moveOverSelect(moveOverSelect),
      m_selecting(false), m_currentResizedColumn(-1), m_resizeStart(0), m_resizableColumns(true),
      m_selectableColumn(false), m_itemHeight(0), m_totalItemHeight(0), m_totalItemWidth(0), m_selected(-1),
      m_selectedColumn(0), m_cellHeightPadding(2), m_cellWidthPadding(5), m_activeColumn(-1),
      m_currentOrdering(EGUI_ORDERING_MODE_NONE), m_drawFlags(7)
{
    // Builds both bars in one loop; the flag passed in is true only for the horizontal bar. The
    // placeholder rectangle is replaced by checkScrollbars. Each bar is grabbed so the table keeps
    // its own reference, which the destructor drops.
    for (IGUIScrollBar** bar : {&m_verticalScrollBar, &m_horizontalScrollBar})
    {
        *bar = environment->addScrollBar(bar == &m_horizontalScrollBar, core::rect<s32>(0, 0, 100, 100), this, -1);
        (*bar)->grab();
        (*bar)->setNoClip(false);
        (*bar)->setSubElement(true);
    }
    // Needs both bars to exist already, since checkScrollbars and updateAbsolutePosition work on
    // them.
    refreshControls();
}

// Releases the references taken in the constructor and the font reference taken in
// recalculateHeights.
CGUITable::~CGUITable()
{
    m_verticalScrollBar->drop();
    m_horizontalScrollBar->drop();
    if (m_font)
        m_font->drop();
}

// Without a cached font every text counts as 0 wide, so widths worked out then come from the fixed
// margin and padding alone.
s32 CGUITable::textWidth(const wchar_t* text) const
{
    return m_font ? m_font->getDimension(text).Width : 0;
}

// Sums in 64 bits so many wide columns cannot overflow before the total is clamped.
void CGUITable::recalculateTotalWidth()
{
    s64 total = 0;
    for (const Column& column : m_columns)
        total += column.Width;
    m_totalItemWidth = limited(total);
}

void CGUITable::addColumn(const wchar_t* caption, s32 columnIndex)
{
    Column column;
    column.Name = caption ? caption : L"";
    // Starting width is the caption width plus 15 plus padding on both sides: a 40 pixel caption
    // with padding 5 gives 40 + 15 + 10 = 65.
    column.Width = static_cast<u32>(
        std::max<s64>(0, limited(static_cast<s64>(textWidth(column.Name.c_str())) + 15 + 2 * m_cellWidthPadding)));
    if (IGUISkin* skin = m_environment->getSkin())
        column.TextColor = skin->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT);

    // An index of -1, or any index at or past the column count, appends; only an existing index
    // inserts before that column.
    const bool insert = columnIndex >= 0 && columnIndex < getColumnCount();
    const size_t at = insert ? static_cast<size_t>(columnIndex) : m_columns.size();
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(at), column);
    // Every row gets an empty cell at the same position, keeping each row's Items the same length
    // as m_columns.
    for (Row& row : m_rows)
        row.Items.insert(row.Items.begin() + static_cast<std::ptrdiff_t>(at), Cell());

    // The first column added becomes the active column.
    if (m_activeColumn == -1)
        m_activeColumn = 0;
    recalculateTotalWidth();
    checkScrollbars();
}

void CGUITable::removeColumn(u32 columnIndex)
{
    // An index out of range changes no columns but still resets the active column and recomputes
    // totals below.
    if (columnIndex < m_columns.size())
    {
        m_columns.erase(m_columns.begin() + columnIndex);
        for (Row& row : m_rows)
            row.Items.erase(row.Items.begin() + columnIndex);
    }
    // An active column at or after the removed one falls back to column 0, or to -1 when no
    // columns remain; removing column 1 while column 3 is active leaves column 0 active, not 2.
    if (m_activeColumn >= static_cast<s32>(columnIndex))
        m_activeColumn = m_columns.empty() ? -1 : 0;
    recalculateTotalWidth();
    checkScrollbars();
}

bool CGUITable::setActiveColumn(s32 columnIndex, bool doOrder)
{
    // Returns false only for an index outside the columns; any valid index returns true.
    if (columnIndex < 0 || columnIndex >= getColumnCount())
        return false;
    // Worked out before the assignment so the header-changed event below fires only when a
    // different column becomes active.
    const bool changed = m_activeColumn != columnIndex;
    m_activeColumn = columnIndex;

    if (doOrder)
    {
        switch (m_columns[static_cast<size_t>(columnIndex)].OrderingMode)
        {
        // Custom ordering leaves the rows as they are (orderRows ignores NONE) and sends the
        // header event so the receiver can order them itself.
        case EGUI_COLUMN_ORDERING_CUSTOM:
            m_currentOrdering = EGUI_ORDERING_MODE_NONE;
            sendGUIEvent(EGUI_EVENT_KIND_TABLE_HEADER_CHANGED);
            break;
        case EGUI_COLUMN_ORDERING_ASCEND:
            m_currentOrdering = EGUI_ORDERING_MODE_ASCENDING;
            break;
        case EGUI_COLUMN_ORDERING_DESCEND:
            m_currentOrdering = EGUI_ORDERING_MODE_DESCENDING;
            break;
        // Toggles: ascending becomes descending, and any other state, including none, becomes
        // ascending.
        case EGUI_COLUMN_ORDERING_ASCEND_DESCEND:
            m_currentOrdering = m_currentOrdering == EGUI_ORDERING_MODE_ASCENDING ? EGUI_ORDERING_MODE_DESCENDING
                                                                                  : EGUI_ORDERING_MODE_ASCENDING;
            break;
        default:
            m_currentOrdering = EGUI_ORDERING_MODE_NONE;
            break;
        }
        // The -1 makes orderRows use the column just made active.
        orderRows(-1, m_currentOrdering);
    }

    if (changed)
        sendGUIEvent(EGUI_EVENT_KIND_TABLE_HEADER_CHANGED);
    return true;
}

void CGUITable::setColumnWidth(u32 columnIndex, u32 width)
{
    if (columnIndex < m_columns.size())
    {
        Column& column = m_columns[columnIndex];
        // A column is never narrower than its caption plus padding on both sides: asking for 10
        // pixels with a 40 pixel caption and padding 5 gives 50.
        const s64 minimum = static_cast<s64>(textWidth(column.Name.c_str())) + 2 * m_cellWidthPadding;
        column.Width = static_cast<u32>(std::clamp<s64>(std::max<s64>(width, minimum), 0, CoordinateLimit));
        // Cells keep their shortened text in step with the new width.
        for (Row& row : m_rows)
            breakText(row.Items[columnIndex].Text, row.Items[columnIndex].BrokenText, column.Width);
    }
    // Runs even for an index out of range, so totals and bars are always refreshed.
    recalculateTotalWidth();
    checkScrollbars();
}

void CGUITable::setColumnOrdering(u32 columnIndex, EGUI_COLUMN_ORDERING mode)
{
    if (columnIndex < m_columns.size())
        m_columns[columnIndex].OrderingMode = mode;
}

void CGUITable::addRow(u32 rowIndex)
{
    // An index equal to the row count appends; larger ones are ignored.
    if (rowIndex > m_rows.size())
        return;
    Row row;
    // The new row gets one empty cell per column so cell indexing stays valid.
    row.Items.resize(m_columns.size());
    m_rows.insert(m_rows.begin() + rowIndex, row);
    recalculateHeights();
}

void CGUITable::removeRow(u32 rowIndex)
{
    if (rowIndex >= m_rows.size())
        return;
    m_rows.erase(m_rows.begin() + rowIndex);
    // The selection moves to the new last row when it pointed past the end, becoming -1 once no
    // rows remain.
    if (m_selected >= getRowCount())
        m_selected = getRowCount() - 1;
    recalculateHeights();
}

void CGUITable::clearRows()
{
    m_rows.clear();
    // Scrolls back to the top, since no rows remain to scroll through; columns and their widths
    // stay.
    m_verticalScrollBar->setPos(0);
    recalculateHeights();
}

void CGUITable::clear()
{
    m_rows.clear();
    m_columns.clear();
    m_verticalScrollBar->setPos(0);
    m_horizontalScrollBar->setPos(0);
    recalculateHeights();
    // recalculateHeights above already ran checkScrollbars with the old width, so the width is
    // reset here and the bars are checked again.
    m_totalItemWidth = 0;
    checkScrollbars();
}

void CGUITable::swapRows(u32 rowIndexA, u32 rowIndexB)
{
    // Either index out of range makes the call do nothing.
    if (rowIndexA >= m_rows.size() || rowIndexB >= m_rows.size())
        return;
    std::swap(m_rows[rowIndexA], m_rows[rowIndexB]);
    // The selection follows its row to the new position.
    if (m_selected == static_cast<s32>(rowIndexA))
        m_selected = static_cast<s32>(rowIndexB);
    else if (m_selected == static_cast<s32>(rowIndexB))
        m_selected = static_cast<s32>(rowIndexA);
}

void CGUITable::orderRows(s32 columnIndex, EGUI_ORDERING_MODE mode)
{
    // -1 picks the active column.
    if (columnIndex == -1)
        columnIndex = m_activeColumn;
    // Fewer than two rows have nothing to order; a missing column also returns.
    if (columnIndex < 0 || columnIndex >= getColumnCount() || m_rows.size() < 2)
        return;
    // Only the two directions sort; NONE and any other value leave the rows untouched.
    if (mode != EGUI_ORDERING_MODE_ASCENDING && mode != EGUI_ORDERING_MODE_DESCENDING)
        return;

    // A stable sort: rows with equal texts keep their order, as pairwise swaps of neighbours
    // would leave them, and the selection follows its row.
    const size_t c = static_cast<size_t>(columnIndex);
    // Row indices are sorted instead of rows, so the old index of the selected row can be mapped
    // to its new place below.
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b)
                     {
                         const core::stringw& ta = m_rows[a].Items[c].Text;
                         const core::stringw& tb = m_rows[b].Items[c].Text;
                         // Descending swaps the arguments instead of negating the result, so equal
                         // texts stay in their first order both ways. Texts "b", "a", "b"
                         // ascending give the order 1, 0, 2.
                         return mode == EGUI_ORDERING_MODE_ASCENDING ? textLess(ta, tb) : textLess(tb, ta);
                     });

    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    s32 selected = m_selected;
    for (size_t i = 0; i < order.size(); ++i)
    {
        sorted.push_back(std::move(m_rows[order[i]]));
        // With that order, a selection on old row 2 ends at position 2 and one on old row 1 at
        // position 0.
        if (static_cast<s32>(order[i]) == m_selected)
            selected = static_cast<s32>(i);
    }
    m_rows = std::move(sorted);
    m_selected = selected;
}

void CGUITable::getRowColumn(u32 x, u32 y, s32& row, s32& column)
{
    // A point in the header row, or no skin, leaves both outputs as the caller set them.
    if (!m_environment->getSkin() ||
        static_cast<s64>(y) < static_cast<s64>(m_absoluteRect.UpperLeftCorner.Y) + m_itemHeight)
        return;

    u32 r = 0;
    // Rows count from just below the header and move with the vertical scroll: top 100, item
    // height 20, scroll 0 and y 145 give (145 - 100 - 20 - 1) / 20 = 1.
    if (m_itemHeight != 0)
        r = (y - static_cast<u32>(m_absoluteRect.UpperLeftCorner.Y) - static_cast<u32>(m_itemHeight) - 1 +
             static_cast<u32>(m_verticalScrollBar->getPos())) /
            static_cast<u32>(m_itemHeight);
    // A row past the last one yields -1.
    row = static_cast<s32>(r) >= 0 && static_cast<s32>(r) < getRowCount() ? static_cast<s32>(r) : -1;

    // Records each column's screen left edge, starting at columnsLeft and adding widths in order.
    s64 pos = columnsLeft();
    std::vector<s64> starts;
    for (const Column& c : m_columns)
    {
        starts.push_back(pos);
        pos += c.Width;
    }
    // Searches from the last column back; column stays unchanged when x lies beyond every column.
    for (size_t i = m_columns.size(); i-- > 0;)
        if (static_cast<s64>(x) >= starts[i] && static_cast<s64>(x) < starts[i] + m_columns[i].Width)
        {
            column = static_cast<s32>(i);
            return;
        }
}

// Returns null when either index is out of range; every cell setter and getter goes through here,
// so bad indices are ignored or give null.
CGUITable::Cell* CGUITable::cell(u32 rowIndex, u32 columnIndex)
{
    return rowIndex < m_rows.size() && columnIndex < m_columns.size() ? &m_rows[rowIndex].Items[columnIndex] : nullptr;
}

const CGUITable::Cell* CGUITable::cell(u32 rowIndex, u32 columnIndex) const
{
    return rowIndex < m_rows.size() && columnIndex < m_columns.size() ? &m_rows[rowIndex].Items[columnIndex] : nullptr;
}

void CGUITable::setCellText(u32 rowIndex, u32 columnIndex, const wchar_t* text)
{
    if (Cell* c = cell(rowIndex, columnIndex))
    {
        // Null text is stored as empty, and the cell's color is reset to the skin's button text
        // color when a skin exists.
        c->Text = text ? text : L"";
        breakText(c->Text, c->BrokenText, m_columns[columnIndex].Width);
        if (IGUISkin* skin = m_environment->getSkin())
            c->Color = skin->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT);
    }
}

// Same as above but keeps the given color instead of the skin's.
void CGUITable::setCellText(u32 rowIndex, u32 columnIndex, const wchar_t* text, video::SColor color)
{
    if (Cell* c = cell(rowIndex, columnIndex))
    {
        c->Text = text ? text : L"";
        breakText(c->Text, c->BrokenText, m_columns[columnIndex].Width);
        c->Color = color;
    }
}

void CGUITable::setCellData(u32 rowIndex, u32 columnIndex, void* data)
{
    if (Cell* c = cell(rowIndex, columnIndex))
        c->Data = data;
}

void CGUITable::setCellColor(u32 rowIndex, u32 columnIndex, video::SColor color)
{
    if (Cell* c = cell(rowIndex, columnIndex))
        c->Color = color;
}

const wchar_t* CGUITable::getCellText(u32 rowIndex, u32 columnIndex) const
{
    const Cell* c = cell(rowIndex, columnIndex);
    return c ? c->Text.c_str() : nullptr;
}

void* CGUITable::getCellData(u32 rowIndex, u32 columnIndex) const
{
    const Cell* c = cell(rowIndex, columnIndex);
    return c ? c->Data : nullptr;
}

void CGUITable::breakText(const core::stringw& text, core::stringw& brokenText, u32 cellWidth)
{
    IGUISkin* skin = m_environment->getSkin();
    IGUIFont* font = skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
    // Without both the skin font and the cached font, brokenText keeps whatever it held before.
    if (!font || !m_font)
        return;

    // Room for text is the cell width less padding on both sides.
    const u32 maxLength = cellWidth - 2u * static_cast<u32>(m_cellWidthPadding);
    // Room that would still be left after appending the dots, in signed 64 bits so it can go below
    // zero.
    const s64 maxLengthDots = static_cast<s64>(static_cast<s32>(maxLength)) - font->getDimension(L"...").Width;
    if (text.empty())
    {
        brokenText = L"";
        return;
    }

    core::stringw line;
    core::stringw lineDots;
    u64 size = 0;
    u32 i = 0;
    for (; i < text.size(); ++i)
    {
        const wchar_t c[2] = {text[i], 0};
        // A newline ends the scan early, so only the first line is kept and the dots are appended.
        if (c[0] == L'\n')
            break;
        // Adds single-character widths, negatives counted as 0, and stops once that sum passes the
        // room.
        size += static_cast<u32>(std::max(0, font->getDimension(c).Width));
        if (size > maxLength)
            break;
        core::stringw longer = line;
        longer += c[0];
        // Whenever adding a character makes the line wider than the room left beside the dots,
        // lineDots takes the line as it was before that character.
        if (font->getDimension(longer.c_str()).Width > maxLengthDots)
            lineDots = line;
        line = longer;
    }
    // Only when every character was taken is the text shown in full; any cut shows lineDots
    // followed by the dots.
    if (i == text.size())
        brokenText = line;
    else
    {
        brokenText = lineDots;
        brokenText += L"...";
    }
}

void CGUITable::recalculateHeights()
{
    m_totalItemHeight = 0;
    IGUISkin* skin = m_environment->getSkin();
    IGUIFont* font = skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
    // Item height is recomputed only when the skin's font differs from the cached one; the old
    // font is dropped and the new one grabbed, keeping one reference while cached.
    if (font != m_font)
    {
        if (m_font)
            m_font->drop();
        m_font = font;
        m_itemHeight = 0;
        if (m_font)
        {
            // Height of "A" plus padding above and below: a 14 pixel font with padding 2 gives 18.
            m_itemHeight = limited(static_cast<s64>(m_font->getDimension(L"A").Height) + 2 * m_cellHeightPadding);
            m_font->grab();
        }
    }
    // Total height is rows times item height, clamped; 30 rows of 18 give 540.
    m_totalItemHeight = limited(static_cast<s64>(m_rows.size()) * m_itemHeight);
    checkScrollbars();
}

void CGUITable::refreshControls()
{
    updateAbsolutePosition();
    // Hiding both bars first makes checkScrollbars treat any bar it shows as newly shown, so its
    // position returns to 0.
    m_verticalScrollBar->setVisible(false);
    m_horizontalScrollBar->setVisible(false);
    recalculateHeights();
    recalculateTotalWidth();
    checkScrollbars();
}

void CGUITable::checkScrollbars()
{
    IGUISkin* skin = m_environment->getSkin();
    // Without a skin the bars keep their state and rectangles.
    if (!skin || !m_verticalScrollBar || !m_horizontalScrollBar)
        return;
    const s32 s = skin->getSize(EGUI_DEFAULT_SIZE_SCROLL_BAR_SIZE);
    // Remembered so that only a bar that turns visible during this call has its position reset.
    const bool wasHorizontal = m_horizontalScrollBar->isVisible();
    const bool wasVertical = m_verticalScrollBar->isVisible();
    m_horizontalScrollBar->setVisible(false);
    m_verticalScrollBar->setVisible(false);

    const core::rect<s32>& abs = m_absoluteRect;
    // Width inside the left border; when the columns are wider, the horizontal bar appears and
    // takes its thickness from the height below.
    const s64 clientWidth = static_cast<s64>(abs.LowerRightCorner.X) - (abs.UpperLeftCorner.X + 1);
    s64 bottom = abs.LowerRightCorner.Y;
    if (clientWidth < m_totalItemWidth)
    {
        bottom -= s;
        m_horizontalScrollBar->setVisible(true);
        // The maximum is how far the columns overflow: 300 pixels of columns in 199 pixels of room
        // gives 101.
        m_horizontalScrollBar->setMax(limited(m_totalItemWidth - clientWidth));
    }
    // Height for rows excludes the header row and 2 border pixels.
    const s64 clientHeight = bottom - abs.UpperLeftCorner.Y - m_itemHeight - 2;
    if (clientHeight < m_totalItemHeight)
    {
        m_verticalScrollBar->setVisible(true);
        m_verticalScrollBar->setMax(limited(m_totalItemHeight - clientHeight));
        // A vertical bar takes its thickness from the width, which can make the columns overflow
        // in turn. With the left edge at 0, the right at 200, a bar size of 16 and 195 pixels of
        // columns, 199 pixels first fit, but 200 - 16 - 1 = 183 do not, so the horizontal bar is
        // shown here.
        const s64 narrower = static_cast<s64>(abs.LowerRightCorner.X) - s - (abs.UpperLeftCorner.X + 1);
        if (!m_horizontalScrollBar->isVisible() && narrower < m_totalItemWidth)
        {
            m_horizontalScrollBar->setVisible(true);
            m_horizontalScrollBar->setMax(limited(m_totalItemWidth - narrower));
        }
    }

    const bool horizontal = m_horizontalScrollBar->isVisible();
    const bool vertical = m_verticalScrollBar->isVisible();
    if (horizontal && !wasHorizontal)
        m_horizontalScrollBar->setPos(0);
    if (vertical && !wasVertical)
        m_verticalScrollBar->setPos(0);

    // Bar rectangles are in the table's own coordinates along its right and bottom edges; each is
    // shortened by the bar size when the other bar is shown, so they do not overlap in the corner.
    const s32 w = m_relativeRect.getWidth();
    const s32 h = m_relativeRect.getHeight();
    if (vertical)
        m_verticalScrollBar->setDesiredRect(core::rect<s32>(w - s, 1, w - 1, h - 1 - (horizontal ? s : 0)));
    if (horizontal)
        m_horizontalScrollBar->setDesiredRect(core::rect<s32>(1, h - s, w - 1 - (vertical ? s : 0), h - 1));
}

void CGUITable::selectNew(s32 y, bool onlyHover)
{
    // Points in the header row, or no skin, change nothing and send no event.
    if (!m_environment->getSkin() ||
        static_cast<s64>(y) < static_cast<s64>(m_absoluteRect.UpperLeftCorner.Y) + m_itemHeight)
        return;

    const s32 before = m_selected;
    // Same row formula as getRowColumn, worked in 64 bits; with item height 0 the old selection is
    // kept before the clamp below.
    if (m_itemHeight != 0)
        m_selected = limited((static_cast<s64>(y) - m_absoluteRect.UpperLeftCorner.Y - m_itemHeight - 1 +
                              m_verticalScrollBar->getPos()) /
                             m_itemHeight);
    // Clamped to the first and last row; with no rows the result is -1.
    if (m_selected >= getRowCount())
        m_selected = getRowCount() - 1;
    else if (m_selected < 0)
        m_selected = 0;

    // Clicking the already selected row sends the selected-again event, any other row the changed
    // event; a hover-only update sends none.
    if (!onlyHover)
        sendGUIEvent(m_selected == before ? EGUI_EVENT_KIND_TABLE_SELECTED_AGAIN : EGUI_EVENT_KIND_TABLE_CHANGED);
}
// Screen x of the first column's left edge, one pixel inside the border and moved left by the
// horizontal scroll only while that bar is shown.
s64 CGUITable::columnsLeft() const
{
    s64 left = static_cast<s64>(m_absoluteRect.UpperLeftCorner.X) + 1;
    if (m_horizontalScrollBar->isVisible())
        left -= m_horizontalScrollBar->getPos();
    return left;
}

// Each column covers its left edge up to but not including its right; x outside all columns gives
// -1.
s32 CGUITable::columnAt(s32 x) const
{
    s64 pos = columnsLeft();
    for (size_t i = 0; i < m_columns.size(); ++i)
    {
        if (x >= pos && x < pos + m_columns[i].Width)
            return static_cast<s32>(i);
        pos += m_columns[i].Width;
    }
    return -1;
}

bool CGUITable::offerToScrollBars(const SEvent& event)
{
    const core::position2d<s32> point(event.MouseInput.X, event.MouseInput.Y);
    // Only a visible bar under the pointer is offered the event, the vertical bar first; true
    // means a bar took it.
    for (IGUIScrollBar* bar : {m_verticalScrollBar, m_horizontalScrollBar})
        if (bar->isVisible() && bar->getAbsoluteRect().isPointInside(point) && bar->OnEvent(event))
            return true;
    return false;
}

bool CGUITable::onPress(core::position2d<s32> point)
{
    // The header includes the pixel row at the header's bottom edge.
    const bool inHeader =
        static_cast<s64>(point.Y) <= static_cast<s64>(m_absoluteRect.UpperLeftCorner.Y) + m_itemHeight;
    if (m_resizableColumns && inHeader)
    {
        // The right borders, from the last column leftwards: three pixels either side start a drag.
        s64 edge = columnsLeft() + m_totalItemWidth;
        // Each right border has a six pixel grab zone, from 3 pixels left of it up to 3 right.
        // With the left at 10 and widths 50 and 60, the borders lie at 120 and 70, so x 68 starts
        // resizing column 0.
        for (size_t i = m_columns.size(); i-- > 0;)
        {
            if (point.X >= edge - 3 && point.X < edge + 3)
            {
                m_currentResizedColumn = static_cast<s32>(i);
                m_resizeStart = point.X;
                m_environment->setFocus(this);
                return true;
            }
            edge -= m_columns[i].Width;
        }
    }
    // A header press off the borders activates that column and orders by it.
    if (inHeader)
    {
        const s32 column = columnAt(point.X);
        if (column != -1)
        {
            setActiveColumn(column, true);
            return true;
        }
    }
    // Any other press starts drag selection; the row itself is picked on move or release.
    m_selecting = true;
    m_environment->setFocus(this);
    return true;
}

bool CGUITable::onRelease(const SEvent& event)
{
    const core::position2d<s32> point(event.MouseInput.X, event.MouseInput.Y);
    // A release always ends resizing and drag selection.
    m_currentResizedColumn = -1;
    m_selecting = false;
    // Releasing outside the table drops focus, which also keeps the scroll bars from being offered
    // this event.
    if (!m_absoluteRect.isPointInside(point))
        m_environment->removeFocus(this);
    if (m_environment->hasFocus(this) && offerToScrollBars(event))
        return true;

    // The release selects the row under the pointer and sends the matching event.
    selectNew(point.Y);
    if (m_selectableColumn)
    {
        const s32 column = columnAt(point.X);
        if (column != -1)
        {
            m_selectedColumn = column;
            sendGUIEvent(column == 1 ? EGUI_EVENT_KIND_TABLE_SELECTED_AGAIN : EGUI_EVENT_KIND_TABLE_CHANGED);
        }
    }
    return true;
}

bool CGUITable::onMouse(const SEvent& event)
{
    const core::position2d<s32> point(event.MouseInput.X, event.MouseInput.Y);
    switch (event.MouseInput.Kind)
    {
    case EMIE_LMOUSE_PRESSED_DOWN:
        // While the table has focus, a press over a visible scroll bar goes to that bar first.
        if (m_environment->hasFocus(this) && offerToScrollBars(event))
            return true;
        return onPress(point);
    case EMIE_MOUSE_MOVED:
        if (m_currentResizedColumn >= 0)
        {
            // Resizing stops when it has been turned off or the column no longer exists.
            if (!m_resizableColumns || m_currentResizedColumn >= getColumnCount())
                m_currentResizedColumn = -1;
            else
            {
                // The width moves by the pointer's travel since the last event: width 80, start
                // 200 and x 215 give 95; setColumnWidth may still raise it to the caption minimum.
                const s64 width = static_cast<s64>(m_columns[static_cast<size_t>(m_currentResizedColumn)].Width) -
                                  m_resizeStart + point.X;
                setColumnWidth(static_cast<u32>(m_currentResizedColumn),
                               static_cast<u32>(std::clamp<s64>(width, 0, CoordinateLimit)));
                // The next move is measured from here, so the width changes by each step's travel
                // and is not added twice.
                m_resizeStart = point.X;
            }
        }
        // While dragging a selection, or when selection follows the pointer, moving inside the
        // table updates the selected row.
        if ((m_selecting || m_moveOverSelect) && m_absoluteRect.isPointInside(point))
        {
            selectNew(point.Y);
            return true;
        }
        return IGUIElement::OnEvent(event);
    case EMIE_LMOUSE_LEFT_UP:
        return onRelease(event);
    case EMIE_MOUSE_WHEEL:
    {
        // The wheel counts whole steps; values that are no number or beyond any wheel are held in.
        const f32 wheel = event.MouseInput.Wheel;
        // Truncates toward zero, so 0.5 scrolls nothing; each step moves 10 pixels and a positive
        // wheel value scrolls up, so 2 lowers the position by 20.
        const s64 steps = std::isnan(wheel) ? 0 : static_cast<s64>(std::clamp(wheel, -1e6f, 1e6f));
        m_verticalScrollBar->setPos(limited(m_verticalScrollBar->getPos() - 10 * steps));
        return true;
    }
    default:
        return IGUIElement::OnEvent(event);
    }
}

bool CGUITable::OnEvent(const SEvent& event)
{
    // A disabled table handles nothing itself.
    if (!isEnabled())
        return IGUIElement::OnEvent(event);
    if (event.EventType == EET_GUI_EVENT)
    {
        // Losing focus cancels any resize or drag selection in progress.
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_FOCUS_LOST)
        {
            m_currentResizedColumn = -1;
            m_selecting = false;
        }
        else if (event.GUIEvent.Kind == EGUI_EVENT_KIND_SCROLL_BAR_CHANGED &&
                 (event.GUIEvent.Caller == m_verticalScrollBar || event.GUIEvent.Caller == m_horizontalScrollBar))
            return true;
        return IGUIElement::OnEvent(event);
    }
    if (event.EventType == EET_MOUSE_INPUT_EVENT)
        return onMouse(event);
    return IGUIElement::OnEvent(event);
}

void CGUITable::draw()
{
    IGUISkin* skin = m_environment->getSkin();
    IGUIFont* font = skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
    if (!isVisible() || !font)
        return;

    const s32 s = skin->getSize(EGUI_DEFAULT_SIZE_SCROLL_BAR_SIZE);
    const bool vertical = m_verticalScrollBar->isVisible();
    const bool horizontal = m_horizontalScrollBar->isVisible();
    const core::rect<s32>& abs = m_absoluteRect;
    // The drawing area lies inside the one pixel border and shrinks by the bar size on each side
    // where a bar is shown.
    core::rect<s32> table(abs.UpperLeftCorner.X + 1, abs.UpperLeftCorner.Y + 1, abs.LowerRightCorner.X,
                          abs.LowerRightCorner.Y);
    if (vertical)
        table.LowerRightCorner.X -= s;
    if (horizontal)
        table.LowerRightCorner.Y -= s;
    const s32 headerBottom = limited(static_cast<s64>(table.UpperLeftCorner.Y) + m_itemHeight);
    // Rows are clipped below the header, so rows scrolled upwards never draw over it.
    const core::rect<s32> rowsClip(table.UpperLeftCorner.X, headerBottom + 1, table.LowerRightCorner.X,
                                   table.LowerRightCorner.Y);

    skin->draw3DSunkenPane(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), true, m_drawBack, abs,
                           m_clip ? &m_absoluteClippingRect : nullptr);

    const s64 left = static_cast<s64>(table.UpperLeftCorner.X) - (horizontal ? m_horizontalScrollBar->getPos() : 0);
    // The first row starts just below the header, moved up by the vertical scroll.
    s64 rowTop = static_cast<s64>(headerBottom) + 1 - (vertical ? m_verticalScrollBar->getPos() : 0);
    const video::SColor highlightText = skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT_TEXT);
    const video::SColor grayText = skin->getColor(EGUI_DEFAULT_COLOR_GRAY_TEXT);
    for (size_t r = 0; r < m_rows.size(); ++r, rowTop += m_itemHeight)
    {
        const s64 rowBottom = rowTop + m_itemHeight;
        // Rows wholly outside the element are skipped; partly visible ones are drawn and clipped.
        if (rowBottom < abs.UpperLeftCorner.Y || rowTop > abs.LowerRightCorner.Y)
            continue;
        // The row spans the total width of all columns, not just the visible part.
        const core::rect<s32> row(limited(left), limited(rowTop), limited(left + m_totalItemWidth), limited(rowBottom));
        if (m_drawFlags & EGUI_TABLE_DRAW_FLAG_ROW_LINES)
            skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_SHADOW),
                                  core::rect<s32>(row.UpperLeftCorner.X, row.LowerRightCorner.Y - 1,
                                                  row.LowerRightCorner.X, row.LowerRightCorner.Y),
                                  &rowsClip);
        const bool selected = static_cast<s32>(r) == m_selected;
        if (selected && (m_drawFlags & EGUI_TABLE_DRAW_FLAG_SELECTED_ROW))
            skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT), row, &rowsClip);

        s64 columnLeft = left;
        for (size_t c = 0; c < m_columns.size(); ++c)
        {
            const Cell& cell = m_rows[r].Items[c];
            const core::rect<s32> text(limited(columnLeft + m_cellWidthPadding), row.UpperLeftCorner.Y,
                                       limited(columnLeft + m_columns[c].Width - m_cellWidthPadding),
                                       row.LowerRightCorner.Y);
            // Disabled tables draw gray text, the selected row the highlight text color, and other
            // rows each cell's own color.
            const video::SColor color = !isEnabled() ? grayText : (selected ? highlightText : cell.Color);
            font->draw(cell.BrokenText.c_str(), text, color, false, true, &rowsClip);
            columnLeft += m_columns[c].Width;
        }
    }

    // Headers are drawn after the rows so they stay on top.
    s64 columnLeft = left;
    for (size_t c = 0; c < m_columns.size(); ++c)
    {
        const Column& column = m_columns[c];
        const s32 x1 = limited(columnLeft);
        const s32 x2 = limited(columnLeft + column.Width);
        const core::rect<s32> header(x1, table.UpperLeftCorner.Y, x2, headerBottom);
        skin->draw3DButtonPaneStandard(this, header, &table);
        if (m_drawFlags & EGUI_TABLE_DRAW_FLAG_COLUMN_LINES)
            skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_SHADOW),
                                  core::rect<s32>(x1, headerBottom + 1, x1 + 1, table.LowerRightCorner.Y), &table);
        if (m_selectableColumn && static_cast<s32>(c) == m_selectedColumn)
            skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT),
                                  core::rect<s32>(x1, table.UpperLeftCorner.Y, x2, table.LowerRightCorner.Y), &table);
        const core::rect<s32> name(limited(columnLeft + m_cellWidthPadding), table.UpperLeftCorner.Y, x2, headerBottom);
        font->draw(column.Name.c_str(), name, isEnabled() ? skin->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT) : grayText,
                   false, true, &table);
        // The active column shows an up arrow for ascending and a down arrow for any other
        // ordering, none included.
        if (static_cast<s32>(c) == m_activeColumn)
            skin->drawIcon(this,
                           m_currentOrdering == EGUI_ORDERING_MODE_ASCENDING ? EGUI_DEFAULT_ICON_CURSOR_UP
                                                                             : EGUI_DEFAULT_ICON_CURSOR_DOWN,
                           core::position2d<s32>(limited(static_cast<s64>(x2) - m_cellWidthPadding - 5),
                                                 table.UpperLeftCorner.Y + 7),
                           0, 0, false, &table);
        columnLeft += column.Width;
    }
    // Fills the header row to the right of the last column.
    skin->draw3DButtonPaneStandard(
        this, core::rect<s32>(limited(columnLeft), table.UpperLeftCorner.Y, table.LowerRightCorner.X, headerBottom),
        &table);

    // Draws the children, the scroll bars among them, over the table.
    IGUIElement::draw();
}

void CGUITable::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    // Columns are written as a count plus numbered name, color, width and ordering-mode keys;
    // cells follow per row under keys made by cellKey.
    out->addInt("ColumnCount", getColumnCount());
    for (u32 i = 0; i < m_columns.size(); ++i)
    {
        const Column& column = m_columns[i];
        out->addString(indexedKey("Column", i, "name").c_str(), column.Name.c_str());
        out->addColor(indexedKey("Column", i, "color").c_str(), column.TextColor);
        out->addInt(indexedKey("Column", i, "width").c_str(), static_cast<s32>(column.Width));
        out->addEnum(indexedKey("Column", i, "OrderingMode").c_str(), column.OrderingMode, GUIColumnOrderingNames);
    }
    out->addInt("RowCount", getRowCount());
    for (u32 r = 0; r < m_rows.size(); ++r)
        for (u32 c = 0; c < m_rows[r].Items.size(); ++c)
        {
            out->addString(cellKey(r, c, "text").c_str(), m_rows[r].Items[c].Text.c_str());
            out->addColor(cellKey(r, c, "color").c_str(), m_rows[r].Items[c].Color);
        }
    out->addBool("Clip", m_clip);
    out->addBool("DrawBack", m_drawBack);
    out->addBool("MoveOverSelect", m_moveOverSelect);
    out->addBool("ResizableColumns", m_resizableColumns);
    out->addInt("CellWidthPadding", m_cellWidthPadding);
    out->addInt("CellHeightPadding", m_cellHeightPadding);
    // The names list only the two directions; an unsorted table writes "none".
    const c8* ordering = m_currentOrdering == EGUI_ORDERING_MODE_ASCENDING
                             ? GUIOrderingModeNames[0]
                             : (m_currentOrdering == EGUI_ORDERING_MODE_DESCENDING ? GUIOrderingModeNames[1] : "none");
    out->addEnum("CurrentOrdering", ordering, GUIOrderingModeNames);
    out->addInt("DrawFlags", m_drawFlags);
}

void CGUITable::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);

    // Counts are held to what the attributes can hold: a column needs at least one attribute, a
    // cell two.
    m_columns.clear();
    // Per the counts rule above, a huge ColumnCount cannot make more columns than the input's
    // attributes support.
    const u32 columnCount = boundedCount(in, "ColumnCount");
    for (u32 i = 0; i < columnCount; ++i)
    {
        Column column;
        column.Name = widened(in->getAttributeAsString(indexedKey("Column", i, "name").c_str()));
        column.TextColor = in->getAttributeAsColor(indexedKey("Column", i, "color").c_str());
        // Widths read are clamped to 0 to CoordinateLimit; the caption minimum of setColumnWidth
        // is not applied here.
        column.Width = static_cast<u32>(
            std::clamp<s64>(in->getAttributeAsInt(indexedKey("Column", i, "width").c_str()), 0, CoordinateLimit));
        const s32 mode =
            in->getAttributeAsEnumeration(indexedKey("Column", i, "OrderingMode").c_str(), GUIColumnOrderingNames);
        // An ordering name not in the list reads as negative and becomes no ordering.
        column.OrderingMode = mode < 0 ? EGUI_COLUMN_ORDERING_NONE : static_cast<EGUI_COLUMN_ORDERING>(mode);
        m_columns.push_back(column);
    }

    m_rows.clear();
    u32 rowCount = boundedCount(in, "RowCount");
    if (columnCount)
        rowCount = std::min<u32>(rowCount, in->getAttributeCount() / (2 * columnCount));
    for (u32 r = 0; r < rowCount; ++r)
    {
        Row row;
        for (u32 c = 0; c < columnCount; ++c)
        {
            Cell cell;
            cell.Text = widened(in->getAttributeAsString(cellKey(r, c, "text").c_str()));
            // Shortened with whatever font is still cached at this point, since the cache is only
            // cleared below.
            breakText(cell.Text, cell.BrokenText, m_columns[c].Width);
            cell.Color = in->getAttributeAsColor(cellKey(r, c, "color").c_str());
            row.Items.push_back(cell);
        }
        m_rows.push_back(std::move(row));
    }

    m_itemHeight = 0;
    m_totalItemHeight = 0;
    m_totalItemWidth = 0;
    // Clearing the cached font makes recalculateHeights in refreshControls take the font again and
    // recompute item height with the padding read below.
    if (m_font)
        m_font->drop();
    m_font = nullptr;

    m_clip = in->getAttributeAsBool("Clip");
    m_drawBack = in->getAttributeAsBool("DrawBack");
    m_moveOverSelect = in->getAttributeAsBool("MoveOverSelect");
    m_currentResizedColumn = -1;
    m_resizeStart = 0;
    m_resizableColumns = in->getAttributeAsBool("ResizableColumns");
    // Selection, active column and resize state start fresh; the file does not carry them.
    m_selected = -1;
    // Padding read from the file is held to plus or minus 65536.
    m_cellWidthPadding = std::clamp(in->getAttributeAsInt("CellWidthPadding"), -PaddingLimit, PaddingLimit);
    m_cellHeightPadding = std::clamp(in->getAttributeAsInt("CellHeightPadding"), -PaddingLimit, PaddingLimit);
    m_activeColumn = -1;
    m_selecting = false;
    const core::stringc ordering = in->getAttributeAsEnumeration("CurrentOrdering");
    // Only the two direction names restore a direction; anything else means no ordering.
    m_currentOrdering =
        ordering == GUIOrderingModeNames[0]
            ? EGUI_ORDERING_MODE_ASCENDING
            : (ordering == GUIOrderingModeNames[1] ? EGUI_ORDERING_MODE_DESCENDING : EGUI_ORDERING_MODE_NONE);
    m_drawFlags = in->getAttributeAsInt("DrawFlags");

    // Recomputes item height, totals and scroll bars for the rebuilt columns and rows.
    refreshControls();
}
} // namespace gui
} // namespace irr
