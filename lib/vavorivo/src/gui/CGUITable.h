// The table of the GUI: a header of columns, rows of cells, sorting, column resizing and scroll bars.
#pragma once

#include "CoreString.h"
#include "IGUITable.h"

#include <vector>

namespace irr
{
namespace gui
{
class IGUIFont;
class IGUIScrollBar;

class CGUITable : public IGUITable
{
public:
    CGUITable(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
              bool clip = true, bool drawBack = false, bool moveOverSelect = true);
    ~CGUITable() override;

    void addColumn(const wchar_t* caption, s32 columnIndex = -1) override;
    void removeColumn(u32 columnIndex) override;
    s32 getColumnCount() const override { return static_cast<s32>(m_columns.size()); }
    bool setActiveColumn(s32 columnIndex, bool doOrder = false) override;
    s32 getActiveColumn() const override { return m_activeColumn; }
    EGUI_ORDERING_MODE getActiveColumnOrdering() const override { return m_currentOrdering; }
    void setColumnWidth(u32 columnIndex, u32 width) override;
    void setResizableColumns(bool resizable) override { m_resizableColumns = resizable; }
    bool hasResizableColumns() const override { return m_resizableColumns; }
    void setColumnOrdering(u32 columnIndex, EGUI_COLUMN_ORDERING mode) override;
    s32 getSelected() const override { return m_selected; }
    s32 getSelectedColumn() const override { return m_selectedColumn; }
    s32 getRowCount() const override { return static_cast<s32>(m_rows.size()); }
    void addRow(u32 rowIndex) override;
    void removeRow(u32 rowIndex) override;
    void clearRows() override;
    void swapRows(u32 rowIndexA, u32 rowIndexB) override;
    void orderRows(s32 columnIndex = -1, EGUI_ORDERING_MODE mode = EGUI_ORDERING_MODE_NONE) override;
    void getRowColumn(u32 x, u32 y, s32& row, s32& column) override;
    void setCellText(u32 rowIndex, u32 columnIndex, const wchar_t* text) override;
    void setCellText(u32 rowIndex, u32 columnIndex, const wchar_t* text, video::SColor color) override;
    void setCellData(u32 rowIndex, u32 columnIndex, void* data) override;
    void setCellColor(u32 rowIndex, u32 columnIndex, video::SColor color) override;
    const wchar_t* getCellText(u32 rowIndex, u32 columnIndex) const override;
    void* getCellData(u32 rowIndex, u32 columnIndex) const override;
    void clear() override;
    void setDrawFlags(s32 flags) override { m_drawFlags = flags; }
    s32 getDrawFlags() const override { return m_drawFlags; }
    void setSelectableColumn(bool selectable) override { m_selectableColumn = selectable; }
    bool getSelectableColumn() const override { return m_selectableColumn; }

    //! Lays everything out again, with the scroll bars back at their start.
    virtual void refreshControls();
    //! Shows, sizes and places the scroll bars for the content.
    virtual void checkScrollbars();

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    struct Cell
    {
        core::stringw Text;
        core::stringw BrokenText;
        video::SColor Color{255, 0, 0, 0};
        void* Data = nullptr;
    };
    struct Row
    {
        std::vector<Cell> Items;
    };
    struct Column
    {
        core::stringw Name;
        video::SColor TextColor{255, 0, 0, 0};
        u32 Width = 0;
        EGUI_COLUMN_ORDERING OrderingMode = EGUI_COLUMN_ORDERING_NONE;
    };

    //! Takes the skin's font when it changed and measures the row height with it.
    void recalculateHeights();
    //! The text as it fits a cell of the width, cut short with "..." when it does not.
    void breakText(const core::stringw& text, core::stringw& brokenText, u32 cellWidth);
    //! Selects the row at screen height y and reports it.
    void selectNew(s32 y, bool onlyHover = false);
    void recalculateTotalWidth();
    //! The cell, or null out of range.
    Cell* cell(u32 rowIndex, u32 columnIndex);
    const Cell* cell(u32 rowIndex, u32 columnIndex) const;
    //! The width of a text in the stored font; 0 without one.
    s32 textWidth(const wchar_t* text) const;
    //! Where the first column starts on screen, after horizontal scrolling.
    s64 columnsLeft() const;
    //! The column under screen x, or -1.
    s32 columnAt(s32 x) const;
    //! Offers a press or release to a shown scroll bar under the point.
    bool offerToScrollBars(const SEvent& event);
    bool onMouse(const SEvent& event);
    bool onPress(core::position2d<s32> point);
    bool onRelease(const SEvent& event);

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    IGUIFont* m_font;
    IGUIScrollBar* m_verticalScrollBar;
    IGUIScrollBar* m_horizontalScrollBar;
    bool m_clip;
    bool m_drawBack;
    bool m_moveOverSelect;
    bool m_selecting;
    s32 m_currentResizedColumn;
    s32 m_resizeStart;
    bool m_resizableColumns;
    bool m_selectableColumn;
    s32 m_itemHeight;
    s32 m_totalItemHeight;
    s32 m_totalItemWidth;
    s32 m_selected;
    s32 m_selectedColumn;
    s32 m_cellHeightPadding;
    s32 m_cellWidthPadding;
    s32 m_activeColumn;
    EGUI_ORDERING_MODE m_currentOrdering;
    s32 m_drawFlags;
};
} // namespace gui
} // namespace irr
