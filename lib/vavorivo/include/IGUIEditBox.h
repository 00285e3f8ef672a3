// An edit box: an editable text with a cursor, a marked range, optional word wrap and several
// lines, a password mode, a maximum length and the clipboard.
#pragma once

#include "IGUIElement.h"
#include "SColor.h"

namespace irr
{
namespace gui
{
class IGUIFont;

class IGUIEditBox : public IGUIElement
{
public:
    IGUIEditBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_EDIT_BOX, environment, parent, id, rectangle)
    {
    }

    //! Null returns to the skin's font.
    virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
    //! Also turns the override colour on.
    virtual void setOverrideColor(video::SColor color) = 0;
    virtual void enableOverrideColor(bool enable) = 0;
    virtual void setDrawBorder(bool border) = 0;
    virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
    virtual void setWordWrap(bool enable) = 0;
    virtual bool isWordWrapEnabled() const = 0;
    virtual void setMultiLine(bool enable) = 0;
    virtual bool isMultiLineEnabled() const = 0;
    virtual void setAutoScroll(bool enable) = 0;
    virtual bool isAutoScrollEnabled() const = 0;
    //! A password box shows passwordChar for every character and never copies its text.
    virtual void setPasswordBox(bool passwordBox, wchar_t passwordChar = L'*') = 0;
    virtual bool isPasswordBox() const = 0;
    virtual core::dimension2d<s32> getTextDimension() = 0;
    //! 0 means no limit; a longer text is cut.
    virtual void setMax(u32 max) = 0;
    virtual u32 getMax() const = 0;
};
} // namespace gui
} // namespace irr
