// A movable window with a title bar, a close button and two hidden title-bar buttons.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIButton;

class IGUIWindow : public IGUIElement
{
public:
    IGUIWindow(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_WINDOW, environment, parent, id, rectangle)
    {
    }

    virtual IGUIButton* getCloseButton() const = 0;
    virtual IGUIButton* getMinimizeButton() const = 0;
    //! The restore button; there is no separate maximise button.
    virtual IGUIButton* getMaximizeButton() const = 0;
};
} // namespace gui
} // namespace irr
