// One page of a tab control: a plain element holding the page's children.
#pragma once

#include "IGUIElement.h"
#include "SColor.h"

namespace irr
{
namespace gui
{
class IGUITab : public IGUIElement
{
public:
    IGUITab(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_TAB, environment, parent, id, rectangle)
    {
    }

    //! The tab's index in its control's list, -1 before it joins one.
    virtual s32 getNumber() const = 0;
    virtual void setDrawBackground(bool draw = true) = 0;
    virtual void setBackgroundColor(video::SColor color) = 0;
    virtual bool isDrawingBackground() const = 0;
    virtual video::SColor getBackgroundColor() const = 0;
    //! The colour of the caption on the tab's button.
    virtual void setTextColor(video::SColor color) = 0;
    virtual video::SColor getTextColor() const = 0;
};
} // namespace gui
} // namespace irr
