// The edit box of the GUI: layout, line breaking and drawing, and its keyboard and mouse input.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IGUIEditBox.h"
#include "MathUtil.h"

namespace irr
{
class IOSOperator;
namespace gui
{
class CGUIEditBox : public IGUIEditBox
{
public:
    CGUIEditBox(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                const core::rect<s32>& rectangle);
    ~CGUIEditBox() override;

    void setOverrideFont(IGUIFont* font = nullptr) override;
    void setOverrideColor(video::SColor color) override;
    void enableOverrideColor(bool enable) override { m_overrideColorEnabled = enable; }
    void setDrawBorder(bool border) override { m_border = border; }
    void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;
    void setWordWrap(bool enable) override;
    bool isWordWrapEnabled() const override { return m_wordWrap; }
    void setMultiLine(bool enable) override { m_multiLine = enable; }
    bool isMultiLineEnabled() const override { return m_multiLine; }
    void setAutoScroll(bool enable) override { m_autoScroll = enable; }
    bool isAutoScrollEnabled() const override { return m_autoScroll; }
    void setPasswordBox(bool passwordBox, wchar_t passwordChar = L'*') override;
    bool isPasswordBox() const override { return m_passwordBox; }
    core::dimension2d<s32> getTextDimension() override;
    void setMax(u32 max) override;
    u32 getMax() const override { return m_max; }

    void setText(const wchar_t* text) override;
    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    bool processKey(const SEvent& event);
    bool processMouse(const SEvent& event);
    void inputChar(wchar_t c);
    //! Splits the text into lines at breaks and, with word wrap, at the box's width.
    void breakText();
    //! Scrolls so that the cursor and its line lie in the frame.
    void calculateScrollPos();
    //! Puts the screen rectangle of the line into the current text rectangle.
    void setTextRect(s32 line);
    //! The text position under a screen point.
    s32 getCursorPos(s32 x, s32 y);

    s32 getCursorPosition() const { return m_cursorPos; }
    s32 getMarkBegin() const { return m_markBegin; }
    s32 getMarkEnd() const { return m_markEnd; }
    const core::array<core::stringw>& getBrokenText() const { return m_brokenText; }
    const core::array<s32>& getBrokenTextPositions() const { return m_brokenTextPositions; }
    core::position2d<s32> getScrollPosition() const { return {m_hScrollPos, m_vScrollPos}; }

private:
    IGUIFont* activeFont() const;
    bool lineMode() const { return m_wordWrap || m_multiLine; }
    //! A position held within the text.
    s32 clamped(s32 pos) const;
    s32 lineOf(s32 pos) const;
    //! Lines that have both a text and a start; a password box keeps only its shown line.
    u32 brokenLineCount() const { return core::min_(m_brokenText.size(), m_brokenTextPositions.size()); }
    void clearMarks() { m_markBegin = m_markEnd = 0; }
    bool hasMarks() const { return m_markBegin != m_markEnd; }
    //! Replaces the characters from begin to end (held within the text) with insert.
    void replaceRange(s32 begin, s32 end, const core::stringw& insert);
    //! The marked characters, or nothing where the box may not give them away.
    bool markedText(core::stringc& out) const;
    bool processControlKey(const SEvent& event, bool& textChanged);
    bool processPlainKey(const SEvent& event, bool& textChanged);
    bool moveLine(bool up, bool shift);
    s32 textWidth(const core::stringw& text, s32 chars) const;

    bool m_mouseMarking;
    bool m_border;
    bool m_overrideColorEnabled;
    s32 m_markBegin;
    s32 m_markEnd;
    video::SColor m_overrideColor;
    IGUIFont* m_overrideFont;
    IGUIFont* m_lastBreakFont;
    IOSOperator* m_operator;
    u32 m_blinkStartTime;
    s32 m_cursorPos;
    s32 m_hScrollPos;
    s32 m_vScrollPos;
    u32 m_max;
    bool m_wordWrap;
    bool m_multiLine;
    bool m_autoScroll;
    bool m_passwordBox;
    wchar_t m_passwordChar;
    EGUI_ALIGNMENT m_hAlign;
    EGUI_ALIGNMENT m_vAlign;
    core::array<core::stringw> m_brokenText;
    core::array<s32> m_brokenTextPositions;
    core::rect<s32> m_currentTextRect;
    core::rect<s32> m_frameRect;
};
} // namespace gui
} // namespace irr
