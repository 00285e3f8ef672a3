// A strip across the top of its parent, below the bars already there, holding a row of buttons.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace video
{
class ITexture;
}
namespace gui
{
class IGUIButton;

class IGUIToolBar : public IGUIElement
{
public:
    IGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_TOOL_BAR, environment, parent, id, rectangle)
    {
    }

    //! Adds a button after the last one, sized to its image; the bar owns it.
    virtual IGUIButton* addButton(s32 id = -1, const wchar_t* text = nullptr, const wchar_t* toolTipText = nullptr,
                                  video::ITexture* image = nullptr, video::ITexture* pressedImage = nullptr,
                                  bool isPushButton = false, bool useAlphaChannel = false) = 0;
};
} // namespace gui
} // namespace irr
