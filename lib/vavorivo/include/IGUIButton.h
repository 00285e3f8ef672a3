// A push button with optional images and sprites per state and a centred caption.
#pragma once

#include "IGUIElement.h"
#include "SColor.h"

namespace irr
{
namespace video
{
class ITexture;
}
namespace gui
{
class IGUIFont;
class IGUISpriteBank;

//! The button states; each has one sprite slot.
enum EGUI_BUTTON_STATE : s32
{
    EGBS_RELEASED = 0,
    EGBS_PRESSED,
    //! Slots that can be filled but are never drawn.
    EGBS_STATE_2,
    EGBS_STATE_3,
    EGBS_STATE_4,
    EGBS_STATE_5,
    EGBS_STATE_COUNT
};

class IGUIButton : public IGUIElement
{
public:
    IGUIButton(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_BUTTON, environment, parent, id, rectangle)
    {
    }

    //! Null returns to the skin's button font.
    virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
    //! The image shown while released, the whole texture; also the pressed image when none is set.
    virtual void setImage(video::ITexture* image = nullptr) = 0;
    //! The image shown while released, a part of the texture.
    virtual void setImage(video::ITexture* image, const core::rect<s32>& pos) = 0;
    virtual void setPressedImage(video::ITexture* image = nullptr) = 0;
    virtual void setPressedImage(video::ITexture* image, const core::rect<s32>& pos) = 0;
    virtual void setSpriteBank(IGUISpriteBank* bank = nullptr) = 0;
    //! Needs the sprite bank first; without one the slot is cleared.
    virtual void setSprite(EGUI_BUTTON_STATE state, s32 index, video::SColor color = video::SColor(255, 255, 255, 255),
                           bool loop = false) = 0;
    virtual void setIsPushButton(bool isPushButton = true) = 0;
    virtual void setPressed(bool pressed = true) = 0;
    virtual bool isPressed() const = 0;
    virtual void setUseAlphaChannel(bool useAlphaChannel = true) = 0;
    virtual bool isAlphaChannelUsed() const = 0;
    virtual bool isPushButton() const = 0;
    virtual void setDrawBorder(bool border = true) = 0;
    virtual bool isDrawingBorder() const = 0;
};
} // namespace gui
} // namespace irr
