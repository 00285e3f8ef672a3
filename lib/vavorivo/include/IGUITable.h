// A table: rows of text cells under a header of named columns, sortable by a column, with scroll
// bars while the content does not fit.
#pragma once

#include "IGUIElement.h"
#include "SColor.h"

namespace irr
{
namespace gui
{
//! What a click on a column's header does.
enum EGUI_COLUMN_ORDERING : s32
{
    //! Makes the column active, sorts nothing.
    EGUI_COLUMN_ORDERING_NONE = 0,
    //! Tells the parent, whose owner sorts.
    EGUI_COLUMN_ORDERING_CUSTOM,
    EGUI_COLUMN_ORDERING_ASCEND,
    EGUI_COLUMN_ORDERING_DESCEND,
    //! Ascending first, then the other way at each click.
    EGUI_COLUMN_ORDERING_ASCEND_DESCEND,
    EGUI_COLUMN_ORDERING_COUNT
};

//! Attribute names of EGUI_COLUMN_ORDERING, ending with a null entry.
inline const c8* const GUIColumnOrderingNames[] = {"none", "custom", "ascend", "descend", "ascend_descend", nullptr};

//! The sort direction of the active column.
enum EGUI_ORDERING_MODE : s32
{
    EGUI_ORDERING_MODE_NONE = 0,
    EGUI_ORDERING_MODE_ASCENDING,
    EGUI_ORDERING_MODE_DESCENDING,
    EGUI_ORDERING_MODE_COUNT
};

//! Attribute names of the two sort directions, ending with a null entry.
inline const c8* const GUIOrderingModeNames[] = {"ascending", "descending", nullptr};

//! Bits of the table's draw flags.
enum EGUI_TABLE_DRAW_FLAG : s32
{
    EGUI_TABLE_DRAW_FLAG_ROW_LINES = 1,
    EGUI_TABLE_DRAW_FLAG_COLUMN_LINES = 2,
    EGUI_TABLE_DRAW_FLAG_SELECTED_ROW = 4
};

class IGUITable : public IGUIElement
{
public:
    IGUITable(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_TABLE, environment, parent, id, rectangle)
    {
    }

    //! Inserts a column before index, or appends it for a negative index or one past the end.
    virtual void addColumn(const wchar_t* caption, s32 columnIndex = -1) = 0;
    virtual void removeColumn(u32 columnIndex) = 0;
    virtual s32 getColumnCount() const = 0;
    //! Makes the column active and, with doOrder, sorts by it as its ordering mode says.
    virtual bool setActiveColumn(s32 columnIndex, bool doOrder = false) = 0;
    virtual s32 getActiveColumn() const = 0;
    virtual EGUI_ORDERING_MODE getActiveColumnOrdering() const = 0;
    //! Never narrower than the column's name and its padding.
    virtual void setColumnWidth(u32 columnIndex, u32 width) = 0;
    virtual void setResizableColumns(bool resizable) = 0;
    virtual bool hasResizableColumns() const = 0;
    virtual void setColumnOrdering(u32 columnIndex, EGUI_COLUMN_ORDERING mode) = 0;
    //! The selected row, -1 for none.
    virtual s32 getSelected() const = 0;
    virtual s32 getSelectedColumn() const = 0;
    virtual s32 getRowCount() const = 0;
    //! Inserts an empty row before index; index equal to the count appends.
    virtual void addRow(u32 rowIndex) = 0;
    virtual void removeRow(u32 rowIndex) = 0;
    virtual void clearRows() = 0;
    //! The selection follows its row.
    virtual void swapRows(u32 rowIndexA, u32 rowIndexB) = 0;
    //! Sorts the rows by the column's texts (-1: the active column); equal texts keep their order.
    virtual void orderRows(s32 columnIndex = -1, EGUI_ORDERING_MODE mode = EGUI_ORDERING_MODE_NONE) = 0;
    //! The row and the column under an absolute point; -1 for a row outside the table.
    virtual void getRowColumn(u32 x, u32 y, s32& row, s32& column) = 0;
    virtual void setCellText(u32 rowIndex, u32 columnIndex, const wchar_t* text) = 0;
    virtual void setCellText(u32 rowIndex, u32 columnIndex, const wchar_t* text, video::SColor color) = 0;
    virtual void setCellData(u32 rowIndex, u32 columnIndex, void* data) = 0;
    virtual void setCellColor(u32 rowIndex, u32 columnIndex, video::SColor color) = 0;
    //! Null out of range.
    virtual const wchar_t* getCellText(u32 rowIndex, u32 columnIndex) const = 0;
    virtual void* getCellData(u32 rowIndex, u32 columnIndex) const = 0;
    //! Removes every row and column.
    virtual void clear() = 0;
    virtual void setDrawFlags(s32 flags) = 0;
    virtual s32 getDrawFlags() const = 0;
    virtual void setSelectableColumn(bool selectable) = 0;
    virtual bool getSelectableColumn() const = 0;
};
} // namespace gui
} // namespace irr
