// The text label of the GUI.
#pragma once

#include "CoreArray.h"
#include "IGUIStaticText.h"

namespace irr
{
namespace gui
{
class CGUIStaticText : public IGUIStaticText
{
public:
    CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                   const core::rect<s32>& rectangle, bool background = false);
    ~CGUIStaticText() override;

    void draw() override;
    void setText(const wchar_t* text) override;
    void updateAbsolutePosition() override;

    void setOverrideFont(IGUIFont* font = nullptr) override;
    IGUIFont* getOverrideFont() const override { return m_overrideFont; }
    void setOverrideColor(video::SColor color) override;
    const video::SColor& getOverrideColor() const override { return m_overrideColor; }
    void enableOverrideColor(bool enable) override { m_overrideColorEnabled = enable; }
    bool isOverrideColorEnabled() const override { return m_overrideColorEnabled; }
    void setBackgroundColor(video::SColor color) override;
    void setDrawBackground(bool draw) override { m_background = draw; }
    void setDrawBorder(bool draw) override { m_border = draw; }
    void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;
    void setWordWrap(bool enable) override;
    bool isWordWrapEnabled() const override { return m_wordWrap; }
    s32 getTextHeight() const override;
    s32 getTextWidth() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Breaks the text into lines that fit the width, at spaces, hyphens and line breaks.
    void breakText();

private:
    //! The override font, else the skin's default font; null without either.
    IGUIFont* activeFont() const;
    //! Height of one line: "A" and the kerning height.
    static s32 lineHeight(IGUIFont* font);

    core::array<core::stringw> m_brokenText;
    IGUIFont* m_overrideFont;
    bool m_border;
    EGUI_ALIGNMENT m_hAlign;
    EGUI_ALIGNMENT m_vAlign;
    bool m_overrideColorEnabled;
    bool m_wordWrap;
    bool m_background;
    video::SColor m_overrideColor;
    video::SColor m_backgroundColor;
    const IGUIFont* m_lastBreakFont;
};
} // namespace gui
} // namespace irr
