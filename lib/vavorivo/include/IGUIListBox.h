// A list box: a sunken pane with a vertical list of text items, each with an optional icon and
// optional colours, one selected item and a scroll bar shown while the items do not fit.
#pragma once

#include "IGUIElement.h"
#include "SColor.h"

namespace irr
{
namespace gui
{
class IGUISpriteBank;

//! The colour kinds of a list item.
enum EGUI_LISTBOX_COLOR : s32
{
    EGUI_LISTBOX_COLOR_TEXT = 0,
    EGUI_LISTBOX_COLOR_TEXT_HL,
    EGUI_LISTBOX_COLOR_ICON,
    EGUI_LISTBOX_COLOR_ICON_HL,
    EGUI_LISTBOX_COLOR_COUNT
};

class IGUIListBox : public IGUIElement
{
public:
    IGUIListBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_LIST_BOX, environment, parent, id, rectangle)
    {
    }

    virtual u32 getItemCount() const = 0;
    //! The item's text, or null out of range.
    virtual const wchar_t* getListItem(u32 index) const = 0;
    virtual u32 addItem(const wchar_t* text) = 0;
    //! icon is a sprite of the icon bank, -1 for none; returns the new item's index.
    virtual u32 addItem(const wchar_t* text, s32 icon) = 0;
    //! Keeps the same item selected when an item before it goes.
    virtual void removeItem(u32 index) = 0;
    //! -1 out of range or without icon.
    virtual s32 getIcon(u32 index) const = 0;
    virtual void setSpriteBank(IGUISpriteBank* bank) = 0;
    virtual void clear() = 0;
    virtual s32 getSelected() const = 0;
    //! An index out of range clears the selection; never reported to the parent.
    virtual void setSelected(s32 index) = 0;
    virtual void setAutoScrollEnabled(bool scroll) = 0;
    virtual bool isAutoScrollEnabled() const = 0;
    virtual void setItemOverrideColor(u32 index, const video::SColor& color) = 0;
    virtual void setItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType, const video::SColor& color) = 0;
    virtual void clearItemOverrideColor(u32 index) = 0;
    virtual void clearItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) = 0;
    virtual bool hasItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const = 0;
    virtual video::SColor getItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const = 0;
    virtual video::SColor getItemDefaultColor(EGUI_LISTBOX_COLOR colorType) const = 0;
    virtual void setItem(u32 index, const wchar_t* text, s32 icon) = 0;
    //! An index above the count appends; returns where the item went.
    virtual s32 insertItem(u32 index, const wchar_t* text, s32 icon) = 0;
    virtual void swapItems(u32 index1, u32 index2) = 0;
};
} // namespace gui
} // namespace irr
