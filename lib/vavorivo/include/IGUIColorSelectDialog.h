// A dialog with a colour ring and one edit box and scroll bar per colour channel.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIColorSelectDialog : public IGUIElement
{
public:
    IGUIColorSelectDialog(IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                          const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_COLOR_SELECT_DIALOG, environment, parent, id, rectangle)
    {
    }
};
} // namespace gui
} // namespace irr
