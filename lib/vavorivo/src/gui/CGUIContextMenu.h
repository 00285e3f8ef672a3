// The pop-up menu: items laid out top to bottom on the skin's menu pane, sub menus opening to the
// right, and a selection event for an item released on. The menu bar derives from it.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IGUIContextMenu.h"

namespace irr
{
namespace gui
{
class IGUIFont;

class CGUIContextMenu : public IGUIContextMenu
{
public:
    //! takeFocus asks for the focus at once; a menu that accepts the focus closes when it loses it.
    CGUIContextMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                    bool takeFocus = true, bool acceptsFocus = true);
    ~CGUIContextMenu() override;

    u32 getItemCount() const override { return m_items.size(); }
    u32 addItem(const wchar_t* text, s32 commandId = -1, bool enabled = true, bool hasSubMenu = false,
                bool checked = false) override;
    u32 addSeparator() override;
    const wchar_t* getItemText(u32 index) const override;
    void setItemText(u32 index, const wchar_t* text) override;
    bool isItemEnabled(u32 index) const override;
    void setItemEnabled(u32 index, bool enabled) override;
    void setItemChecked(u32 index, bool checked) override;
    bool isItemChecked(u32 index) const override;
    void removeItem(u32 index) override;
    void removeAllItems() override;
    s32 getSelectedItem() const override { return m_highlightedItem; }
    s32 getItemCommandId(u32 index) const override;
    void setItemCommandId(u32 index, s32 id) override;
    IGUIContextMenu* getSubMenu(u32 index) const override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;
    //! Clears the highlight and hides every sub menu.
    void setVisible(bool visible) override;

    //! Writes no checked flags.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Makes menu (hidden, refusing the focus) the item's sub menu; null only clears it.
    virtual void setSubMenu(u32 index, CGUIContextMenu* menu);
    //! Lays the items out and sizes the menu to them; needs the skin's menu font.
    virtual void recalculateSize();
    //! Highlights the item under the point, in an open sub menu first; true when one was hit.
    virtual bool highlight(const core::position2d<s32>& point, bool canOpenSubMenu);
    //! Chooses the highlighted item: 0 not for this menu, 1 chosen and reported, 2 cannot be chosen.
    virtual u32 sendClick(const core::position2d<s32>& point);
    //! The item's hit area in the absolute rectangle r.
    virtual core::rect<s32> getHRect(u32 index, const core::rect<s32>& r) const;
    //! The item's text area in the absolute rectangle r.
    virtual core::rect<s32> getRect(u32 index, const core::rect<s32>& r) const;

    //! The receiver of selection events while the menu has no parent, for every sub menu too.
    void setEventParent(IGUIElement* parent);
    void closeAllSubMenus();
    bool hasOpenSubMenu() const;

protected:
    struct SItem
    {
        core::stringw Text;
        bool IsSeparator = false;
        bool Enabled = true;
        bool Checked = false;
        core::dimension2d<s32> Size{0, 0};
        s32 Offset = 0;
        CGUIContextMenu* SubMenu = nullptr;
        s32 CommandId = -1;
    };

    //! True when the element lies below this menu.
    bool isBelow(const IGUIElement* element) const;
    //! Takes the skin's menu font when it changed since the last drawing, and lays out again.
    void updateFont(IGUIFont* font);
    //! The index of the first item whose sub menu is visible, or -1.
    s32 openSubMenuItem() const;

    s32 m_highlightedItem;
    core::array<SItem> m_items;
    core::position2d<s32> m_position;
    u32 m_highlightTime;
    IGUIElement* m_eventParent;
    bool m_acceptsFocus;
    IGUIFont* m_currentFont;
};
} // namespace gui
} // namespace irr
