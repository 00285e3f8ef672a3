// The skin every element draws through: indexed colours, sizes, texts, icons and fonts, and the
// raised, sunken, window, menu, tool-bar and tab frames drawn with the video driver.
#pragma once

#include "CoreString.h"
#include "IGUISkin.h"

namespace irr
{
namespace video
{
class IVideoDriver;
}
namespace gui
{
class CGUISkin : public IGUISkin
{
public:
    //! Keeps the driver without a reference; colours and sizes come from the type's set.
    CGUISkin(EGUI_SKIN_TYPE type, video::IVideoDriver* driver);
    ~CGUISkin() override;

    video::SColor getColor(EGUI_DEFAULT_COLOR color) const override;
    void setColor(EGUI_DEFAULT_COLOR which, video::SColor newColor) override;
    s32 getSize(EGUI_DEFAULT_SIZE size) const override;
    const wchar_t* getDefaultText(EGUI_DEFAULT_TEXT text) const override;
    void setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText) override;
    void setSize(EGUI_DEFAULT_SIZE which, s32 size) override;
    IGUIFont* getFont(EGUI_DEFAULT_FONT which = EGUI_DEFAULT_FONT_DEFAULT) const override;
    void setFont(IGUIFont* font, EGUI_DEFAULT_FONT which = EGUI_DEFAULT_FONT_DEFAULT) override;
    IGUISpriteBank* getSpriteBank() const override { return m_spriteBank; }
    void setSpriteBank(IGUISpriteBank* bank) override;
    u32 getIcon(EGUI_DEFAULT_ICON icon) const override;
    void setIcon(EGUI_DEFAULT_ICON icon, u32 index) override;

    void draw3DButtonPaneStandard(IGUIElement* element, const core::rect<s32>& rect,
                                  const core::rect<s32>* clip = nullptr) override;
    void draw3DButtonPanePressed(IGUIElement* element, const core::rect<s32>& rect,
                                 const core::rect<s32>* clip = nullptr) override;
    void draw3DSunkenPane(IGUIElement* element, video::SColor bgcolor, bool flat, bool fillBackGround,
                          const core::rect<s32>& rect, const core::rect<s32>* clip = nullptr) override;
    core::rect<s32> draw3DWindowBackground(IGUIElement* element, bool drawTitleBar, video::SColor titleBarColor,
                                           const core::rect<s32>& rect, const core::rect<s32>* clip = nullptr) override;
    void draw3DMenuPane(IGUIElement* element, const core::rect<s32>& rect,
                        const core::rect<s32>* clip = nullptr) override;
    void draw3DToolBar(IGUIElement* element, const core::rect<s32>& rect,
                       const core::rect<s32>* clip = nullptr) override;
    void draw3DTabButton(IGUIElement* element, bool active, const core::rect<s32>& rect,
                         const core::rect<s32>* clip = nullptr,
                         EGUI_ALIGNMENT alignment = EGUI_ALIGNMENT_UPPER_LEFT) override;
    void draw3DTabBody(IGUIElement* element, bool border, bool background, const core::rect<s32>& rect,
                       const core::rect<s32>* clip = nullptr, s32 tabHeight = -1,
                       EGUI_ALIGNMENT alignment = EGUI_ALIGNMENT_UPPER_LEFT) override;
    void drawIcon(IGUIElement* element, EGUI_DEFAULT_ICON icon, const core::position2di position, u32 startTime = 0,
                  u32 currentTime = 0, bool loop = false, const core::rect<s32>* clip = nullptr) override;
    void draw2DRectangle(IGUIElement* element, const video::SColor& color, const core::rect<s32>& pos,
                         const core::rect<s32>* clip = nullptr) override;

    EGUI_SKIN_TYPE getType() const override { return m_type; }

    //! The skin's size, or the classic size when there is no skin.
    static s32 sizeOf(const IGUISkin* skin, EGUI_DEFAULT_SIZE size);
    //! The skin's text, or the built-in text when there is no skin.
    static const wchar_t* textOf(const IGUISkin* skin, EGUI_DEFAULT_TEXT text);

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    video::SColor color(EGUI_DEFAULT_COLOR c) const { return m_colors[c]; }
    void fill(video::SColor c, const core::rect<s32>& r, const core::rect<s32>* clip);
    //! Colours in corner order: upper-left, lower-left, upper-right, lower-right.
    void fill(const core::rect<s32>& r, video::SColor c1, video::SColor c2, video::SColor c3, video::SColor c4,
              const core::rect<s32>* clip);
    //! A button: outer and inner frame colours, 3DShadow, then the face one pixel further in at the
    //! upper left (pressed) or the lower right (raised).
    void drawButtonPane(const core::rect<s32>& r, video::SColor outer, video::SColor inner, bool pressed,
                        const core::rect<s32>* clip);
    //! The raised frame of windows and menus: two light lines up and left, two dark ones right and down.
    void drawRaisedFrame(const core::rect<s32>& rect, const core::rect<s32>* clip);
    //! A face filled with 3DFace, or with the gradient (3DFace, 3DFace, other, other).
    void drawFace(const core::rect<s32>& r, video::SColor other, const core::rect<s32>* clip);

    video::SColor m_colors[EGUI_DEFAULT_COLOR_COUNT];
    s32 m_sizes[EGUI_DEFAULT_SIZE_COUNT];
    u32 m_icons[EGUI_DEFAULT_ICON_COUNT];
    IGUIFont* m_fonts[EGUI_DEFAULT_FONT_COUNT];
    IGUISpriteBank* m_spriteBank;
    core::stringw m_texts[EGUI_DEFAULT_TEXT_COUNT];
    video::IVideoDriver* m_driver;
    bool m_useGradient;
    EGUI_SKIN_TYPE m_type;
};
} // namespace gui
} // namespace irr
