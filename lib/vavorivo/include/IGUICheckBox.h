// A check box: a sunken square with a check mark while checked, and its text beside it.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUICheckBox : public IGUIElement
{
public:
    IGUICheckBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_CHECK_BOX, environment, parent, id, rectangle)
    {
    }

    //! Sends no event.
    virtual void setChecked(bool checked) = 0;
    virtual bool isChecked() const = 0;
};
} // namespace gui
} // namespace irr
