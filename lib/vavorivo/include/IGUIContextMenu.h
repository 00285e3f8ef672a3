// A pop-up menu of items (text, command id, enabled and checked flags), each optionally opening a
// sub menu; the menu bar shares it.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIContextMenu : public IGUIElement
{
public:
    IGUIContextMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_CONTEXT_MENU, environment, parent, id, rectangle)
    {
    }

    virtual u32 getItemCount() const = 0;
    //! A null text makes a separator; returns the new item's index.
    virtual u32 addItem(const wchar_t* text, s32 commandId = -1, bool enabled = true, bool hasSubMenu = false,
                        bool checked = false) = 0;
    virtual u32 addSeparator() = 0;
    //! Null out of range.
    virtual const wchar_t* getItemText(u32 index) const = 0;
    virtual void setItemText(u32 index, const wchar_t* text) = 0;
    virtual bool isItemEnabled(u32 index) const = 0;
    virtual void setItemEnabled(u32 index, bool enabled) = 0;
    virtual void setItemChecked(u32 index, bool checked) = 0;
    virtual bool isItemChecked(u32 index) const = 0;
    virtual void removeItem(u32 index) = 0;
    virtual void removeAllItems() = 0;
    //! The highlighted item, -1 for none.
    virtual s32 getSelectedItem() const = 0;
    //! -1 out of range.
    virtual s32 getItemCommandId(u32 index) const = 0;
    virtual void setItemCommandId(u32 index, s32 id) = 0;
    virtual IGUIContextMenu* getSubMenu(u32 index) const = 0;
};
} // namespace gui
} // namespace irr
