// A table of one column of rows: a scroll view whose rows are cells asked from a data source for
// the rows in sight, reused by identifier; a tap selects a row (its cell and the cell's labels
// highlight) and tells the delegate.
#pragma once

#include "host/ScrollView.h"

#include <map>
#include <string>

namespace host
{

struct IndexPath
{
    int section = 0;
    int row = 0;
};

class TableViewCell : public View
{
public:
    enum SelectionStyle
    {
        SelectionNone = 0,
        SelectionBlue = 1,
        SelectionGray = 2,
    };
    TableViewCell(const Rect& frame, const std::string& reuseIdentifier);

    const char* kind() const override { return "cell"; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    View& contentView() { return *m_contentView; }
    void setAccessoryView(const std::shared_ptr<View>& view);
    View* accessoryView() const { return m_accessory.get(); }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    bool isSelected() const { return m_selected; }
    //! Selects the cell: its background turns to the selection colour, its labels highlight.
    void setSelected(bool selected);
    //! Lays the content and the accessory out in the cell's size.
    void layout();

    void drawContent(ViewRenderer& renderer) override;
    void dumpFields(JsonWriter& json) const override;

private:
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<View> m_accessory;
    SelectionStyle m_selectionStyle = SelectionBlue;
    bool m_selected = false;
};

class TableView;

class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView& table, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) = 0;
};

class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    virtual void didSelectRow(TableView&, IndexPath) {}
};

class TableView : public ScrollView
{
public:
    enum ScrollPosition
    {
        PositionNone = 0,
        PositionTop = 1,
        PositionMiddle = 2,
        PositionBottom = 3,
    };
    explicit TableView(const Rect& frame = {});

    const char* kind() const override { return "table"; }
    void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
    void setTableDelegate(TableViewDelegate* delegate) { m_tableDelegate = delegate; }
    void setRowHeight(float height) { m_rowHeight = height; }
    float rowHeight() const { return m_rowHeight; }
    int numberOfRows() const { return m_rows; }

    //! Asks the data source again for the rows and the cells in sight (section 0).
    void reloadData();
    //! A reusable cell of the identifier, or null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    //! The cell shown for the row, or null when it is out of sight.
    TableViewCell* cellForRow(int row) const;
    //! Selected row, -1 for none.
    int selectedRow() const { return m_selected; }
    void selectRow(int row);
    void deselectRow(int row);
    void scrollToRow(int row, ScrollPosition position);

    void setFrame(const Rect& frame) override;
    void dumpFields(JsonWriter& json) const override;

protected:
    void tapped(float x, float y) override;
    void touchDown(float x, float y) override;
    void touchTakenByDrag() override;
    void offsetChanged() override { layoutCells(); }

private:
    //! Cells for the rows in sight; others go to the reuse pool.
    void layoutCells();
    int rowAt(float contentY) const;

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    float m_rowHeight = 44.0f;
    int m_rows = 0;
    int m_selected = -1;
    int m_touched = -1;
    float m_laidOutOffset = -1.0f;
    std::map<int, std::shared_ptr<TableViewCell>> m_visible;
    std::multimap<std::string, std::shared_ptr<TableViewCell>> m_pool;
};

} // namespace host
