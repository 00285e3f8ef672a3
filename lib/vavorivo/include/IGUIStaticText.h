// A text label: aligned text, optionally word-wrapped, over a background and inside a border.
#pragma once

#include "IGUIElement.h"
#include "SColor.h"

namespace irr
{
namespace gui
{
class IGUIFont;

class IGUIStaticText : public IGUIElement
{
public:
    IGUIStaticText(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_STATIC_TEXT, environment, parent, id, rectangle)
    {
    }

    //! Null returns to the skin's font.
    virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
    virtual IGUIFont* getOverrideFont() const = 0;
    //! Sets the colour and enables it.
    virtual void setOverrideColor(video::SColor color) = 0;
    virtual const video::SColor& getOverrideColor() const = 0;
    virtual void enableOverrideColor(bool enable) = 0;
    virtual bool isOverrideColorEnabled() const = 0;
    //! Sets the colour and turns the background on.
    virtual void setBackgroundColor(video::SColor color) = 0;
    virtual void setDrawBackground(bool draw) = 0;
    virtual void setDrawBorder(bool draw) = 0;
    virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
    virtual void setWordWrap(bool enable) = 0;
    virtual bool isWordWrapEnabled() const = 0;
    //! Height of one line, or of all wrapped lines, without tracking.
    virtual s32 getTextHeight() const = 0;
    //! Width of the text, or of the widest wrapped line.
    virtual s32 getTextWidth() const = 0;
};
} // namespace gui
} // namespace irr
