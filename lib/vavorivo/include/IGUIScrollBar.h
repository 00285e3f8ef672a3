// A scroll bar: an integer position from 0 to a maximum, moved by arrow buttons, the thumb, the
// track, the wheel and the navigation keys.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIScrollBar : public IGUIElement
{
public:
    IGUIScrollBar(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_SCROLL_BAR, environment, parent, id, rectangle)
    {
    }

    virtual s32 getMax() const = 0;
    //! Values below 1 give 0, which disables the bar's buttons; the position is kept in range.
    virtual void setMax(s32 max) = 0;
    virtual s32 getSmallStep() const = 0;
    //! Values below 1 give 10.
    virtual void setSmallStep(s32 step) = 0;
    virtual s32 getLargeStep() const = 0;
    //! Values below 1 give 50.
    virtual void setLargeStep(s32 step) = 0;
    virtual s32 getPos() const = 0;
    //! Clamped to 0 .. the maximum; sends no event.
    virtual void setPos(s32 pos) = 0;
};
} // namespace gui
} // namespace irr
