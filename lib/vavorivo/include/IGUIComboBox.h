// A combo box: the selected item's text in a field, with a drop-down list of the items.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIComboBox : public IGUIElement
{
public:
    IGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_COMBO_BOX, environment, parent, id, rectangle)
    {
    }

    virtual u32 getItemCount() const = 0;
    //! The item's text, or null out of range.
    virtual const wchar_t* getItem(u32 index) const = 0;
    //! Appends an item (selected when nothing was) and returns its index.
    virtual u32 addItem(const wchar_t* text) = 0;
    virtual void removeItem(u32 index) = 0;
    virtual void clear() = 0;
    //! The selected index, -1 for none.
    virtual s32 getSelected() const = 0;
    //! Indices below -1 or past the end are ignored; never reported to the parent.
    virtual void setSelected(s32 index) = 0;
    virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
};
} // namespace gui
} // namespace irr
