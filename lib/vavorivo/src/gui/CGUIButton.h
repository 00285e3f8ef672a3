// The push button of the GUI.
#pragma once

#include "IGUIButton.h"

namespace irr
{
namespace gui
{
// Implements IGUIButton. Each inline setter and getter here only writes or reads one flag field,
// with no redraw and no event; setPressed is the one flag setter kept out of line.
class CGUIButton : public IGUIButton
{
public:
    CGUIButton(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
               bool noclip = false);
    ~CGUIButton() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    void setOverrideFont(IGUIFont* font = nullptr) override;
    void setImage(video::ITexture* image = nullptr) override;
    void setImage(video::ITexture* image, const core::rect<s32>& pos) override;
    void setPressedImage(video::ITexture* image = nullptr) override;
    void setPressedImage(video::ITexture* image, const core::rect<s32>& pos) override;
    void setSpriteBank(IGUISpriteBank* bank = nullptr) override;
    void setSprite(EGUI_BUTTON_STATE state, s32 index, video::SColor color = video::SColor(255, 255, 255, 255),
                   bool loop = false) override;
    void setIsPushButton(bool isPushButton = true) override { m_isPushButton = isPushButton; }
    void setPressed(bool pressed = true) override;
    bool isPressed() const override { return m_pressed; }
    void setUseAlphaChannel(bool useAlphaChannel = true) override { m_useAlphaChannel = useAlphaChannel; }
    bool isAlphaChannelUsed() const override { return m_useAlphaChannel; }
    bool isPushButton() const override { return m_isPushButton; }
    void setDrawBorder(bool border = true) override { m_drawBorder = border; }
    bool isDrawingBorder() const override { return m_drawBorder; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    // One sprite choice for one button state; its fields match in name and type the index, colour
    // and loop arguments of setSprite.
    struct ButtonSprite
    {
        s32 index;
        video::SColor color;
        bool loop;
    };

    void drawState(video::ITexture* image, const core::rect<s32>& imageRect, EGUI_BUTTON_STATE state, bool shift);

    bool m_pressed;
    bool m_isPushButton;
    bool m_useAlphaChannel;
    bool m_drawBorder;
    u32 m_clickTime;
    IGUISpriteBank* m_spriteBank;
    IGUIFont* m_overrideFont;
    // Holds one entry per EGUI_BUTTON_STATE value, so a state from 0 to EGBS_STATE_COUNT - 1
    // indexes the array directly.
    ButtonSprite m_sprites[EGBS_STATE_COUNT];
    video::ITexture* m_image;
    // Each image has its own source rectangle beside it, m_imageRect and m_pressedImageRect,
    // matching the setImage and setPressedImage overloads that take a rectangle.
    video::ITexture* m_pressedImage;
    core::rect<s32> m_imageRect;
    core::rect<s32> m_pressedImageRect;
};
} // namespace gui
} // namespace irr
