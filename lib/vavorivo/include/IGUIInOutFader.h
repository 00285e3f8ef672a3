// Covers its rectangle with a colour that fades in or out over a given time.
#pragma once

#include "IGUIElement.h"
#include "SColor.h"

namespace irr
{
namespace gui
{
class IGUIInOutFader : public IGUIElement
{
public:
    IGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_IN_OUT_FADER, environment, parent, id, rectangle)
    {
    }

    //! The second of the two fade colours.
    virtual video::SColor getColor() const = 0;
    //! Fades between the colour made opaque and the colour made transparent.
    virtual void setColor(video::SColor color) = 0;
    virtual void setColor(video::SColor source, video::SColor dest) = 0;
    //! From the first colour to the second over time ms, then nothing is drawn.
    virtual void fadeIn(u32 time) = 0;
    //! From the second colour to the first over time ms, which stays on screen.
    virtual void fadeOut(u32 time) = 0;
    //! True once the current fade's time is over.
    virtual bool isReady() const = 0;
};
} // namespace gui
} // namespace irr
