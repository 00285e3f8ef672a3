/*
 * Implements a text field that can hold one line or many, with a cursor, a marked range, clipboard
 * commands, word wrap and a password mode. The text lives in m_text. While lineMode() holds,
 * breakText splits it into m_brokenText lines and records each line's first index in
 * m_brokenTextPositions. setTextRect turns a line number into its on-screen rectangle in
 * m_currentTextRect, using the alignment and the scroll offsets. Key and mouse handlers change the
 * text, cursor and marks, re-break the text when it changed, and call calculateScrollPos to keep
 * the cursor in view. draw re-breaks when the font has changed, then paints the lines, the marked
 * range and a blinking cursor.
 */
#include "CGUIEditBox.h"

#include "GUIHeldReference.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IOSOperator.h"
#include "MathUtil.h"
#include "OsServices.h"

namespace irr
{
namespace gui
{
namespace
{
//! The cursor shows for the first half of each blink cycle.
const u32 BLINK_CYCLE_MS = 700;
// Compared against the time since the blink start modulo the cycle: 1000 ms elapsed gives 1000 %
// 700 = 300, under 350, so the cursor shows.
const u32 BLINK_SHOWN_MS = 350;

//! The text keeps the skin's text distance, and one pixel more, from a border.
void shrinkInsideBorder(core::rect<s32>& frame, IGUISkin* skin)
{
    // With a skin text distance of 2, the text is inset 3 pixels on each side.
    const s32 dx = skin->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_X) + 1;
    const s32 dy = skin->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_Y) + 1;
    frame.UpperLeftCorner.X += dx;
    frame.LowerRightCorner.X -= dx;
    frame.UpperLeftCorner.Y += dy;
    frame.LowerRightCorner.Y -= dy;
}
} // namespace

// m_frameRect starts as the given rectangle and is rebuilt from the absolute rectangle on each
// draw.
CGUIEditBox::CGUIEditBox(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                         const core::rect<s32>& rectangle)
    : IGUIEditBox(environment, parent, id, rectangle), m_mouseMarking(false), m_border(border),
      m_overrideColorEnabled(false), m_markBegin(0), m_markEnd(0), m_overrideColor(101, 255, 255, 255),
      m_overrideFont(nullptr), m_lastBreakFont(nullptr), m_operator(nullptr), m_blinkStartTime(0), m_cursorPos(0),
      m_hScrollPos(0), m_vScrollPos(0), m_max(0), m_wordWrap(false), m_multiLine(false), m_autoScroll(true),
      m_passwordBox(false), m_passwordChar(L'*'), m_hAlign(EGUI_ALIGNMENT_UPPER_LEFT), m_vAlign(EGUI_ALIGNMENT_CENTER),
      m_currentTextRect(0, 0, 1, 1), m_frameRect(rectangle)
{
    m_text = text ? text : L"";
    if (m_environment)
        holdReference(m_operator, m_environment->getOSOperator());
    setTabStop(true);
    setTabOrder(-1);

    if (IGUISkin* skin = (m_border && m_environment) ? m_environment->getSkin() : nullptr)
        shrinkInsideBorder(m_frameRect, skin);
    // Does nothing unless line mode is on and a skin exists.
    breakText();
    calculateScrollPos();
}

CGUIEditBox::~CGUIEditBox()
{
    // Releases the references held on the override font and the OS operator.
    if (m_overrideFont)
        m_overrideFont->drop();
    if (m_operator)
        m_operator->drop();
}

IGUIFont* CGUIEditBox::activeFont() const
{
    // The override font wins; otherwise the skin's default font is used, and null results when
    // there is neither.
    if (m_overrideFont)
        return m_overrideFont;
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    return skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
}

s32 CGUIEditBox::clamped(s32 pos) const
{
    const s32 size = static_cast<s32>(m_text.size());
    // Keeps a position inside the text: with 5 characters, -2 becomes 0 and 7 becomes 5.
    return pos < 0 ? 0 : (pos > size ? size : pos);
}

s32 CGUIEditBox::textWidth(const core::stringw& text, s32 chars) const
{
    IGUIFont* font = activeFont();
    // Measures the first chars characters only; a count of zero or less gives 0 without measuring.
    if (!font || chars <= 0)
        return 0;
    return font->getDimension(text.subString(0, chars).c_str()).Width;
}

void CGUIEditBox::setText(const wchar_t* text)
{
    m_text = text ? text : L"";
    // New text puts the cursor and horizontal scroll at the start and drops the marks.
    m_cursorPos = 0;
    m_hScrollPos = 0;
    clearMarks();
    breakText();
}

void CGUIEditBox::setOverrideFont(IGUIFont* font)
{
    holdReference(m_overrideFont, font);
    // A different font measures differently, so the lines are broken again.
    breakText();
}

void CGUIEditBox::setOverrideColor(video::SColor color)
{
    m_overrideColor = color;
    m_overrideColorEnabled = true;
}

void CGUIEditBox::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
    m_hAlign = horizontal;
    m_vAlign = vertical;
}

void CGUIEditBox::setWordWrap(bool enable)
{
    m_wordWrap = enable;
    breakText();
}

void CGUIEditBox::setPasswordBox(bool passwordBox, wchar_t passwordChar)
{
    m_passwordBox = passwordBox;
    // Turning the mode off only clears the flag. Turning it on forces a single unwrapped line and
    // empties the broken lines, so draw builds the masked line afresh.
    if (!passwordBox)
        return;
    m_passwordChar = passwordChar;
    setMultiLine(false);
    setWordWrap(false);
    m_brokenText.clear();
}

void CGUIEditBox::setMax(u32 max)
{
    m_max = max;
    // Zero means no limit; longer text is cut, so a limit of 4 turns "hello" into "hell".
    if (max != 0 && m_text.size() > max)
        m_text = m_text.subString(0, static_cast<s32>(max));
}

core::dimension2d<s32> CGUIEditBox::getTextDimension()
{
    // Unites the rectangles of all lines; this leaves m_currentTextRect set to the last line
    // measured.
    setTextRect(0);
    core::rect<s32> all = m_currentTextRect;
    for (u32 i = 1; i < m_brokenText.size(); ++i)
    {
        setTextRect(static_cast<s32>(i));
        all.addInternalPoint(m_currentTextRect.UpperLeftCorner);
        all.addInternalPoint(m_currentTextRect.LowerRightCorner);
    }
    return {all.getWidth(), all.getHeight()};
}

void CGUIEditBox::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
    // A new size can change where lines wrap.
    breakText();
}

s32 CGUIEditBox::lineOf(s32 pos) const
{
    if (!lineMode())
        return 0;
    s32 line = 0;
    for (u32 i = 0; i < brokenLineCount(); ++i)
        if (m_brokenTextPositions[i] <= pos)
            line = static_cast<s32>(i);
    return line;
}

void CGUIEditBox::breakText()
{
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    if (!lineMode() || !skin)
        return;
    m_brokenText.clear();
    m_brokenTextPositions.clear();
    IGUIFont* font = activeFont();
    if (!font)
        return;
    // Remembered so that draw can tell when the font has changed since this break.
    m_lastBreakFont = font;

    core::stringw line, word, whitespace;
    s32 lineStart = 0;
    s32 n = static_cast<s32>(m_text.size());
    s32 length = 0;
    // Wrapping keeps 6 pixels less than the element's width.
    const s32 width = m_relativeRect.getWidth() - 6;
    for (s32 i = 0; i < n; ++i)
    {
        wchar_t c = m_text[static_cast<u32>(i)];
        bool lineBreak = false;
        if (c == L'\r')
        {
            lineBreak = true;
            c = L' ';
            // A \r\n pair becomes one break: the \n is erased from m_text itself, which shifts
            // later indices by one.
            if (i + 1 < n && m_text[static_cast<u32>(i + 1)] == L'\n')
            {
                m_text.erase(static_cast<u32>(i + 1));
                --n;
            }
        }
        else if (c == L'\n')
        {
            lineBreak = true;
            c = L' ';
        }
        // In single-line mode, newlines still become spaces but start no new line.
        if (!m_multiLine)
            lineBreak = false;

        if (c == L' ' || c == 0 || i == n - 1)
        {
            if (word.size())
            {
                const s32 wl = font->getDimension(whitespace.c_str()).Width;
                const s32 ww = font->getDimension(word.c_str()).Width;
                // With width 100, a line at 80, whitespace of 5 and a word of 20, 105 > 100, so
                // the line is closed and the word starts the next one at its own first index.
                if (m_wordWrap && length + wl + ww > width)
                {
                    m_brokenText.push_back(line);
                    m_brokenTextPositions.push_back(lineStart);
                    lineStart = i - static_cast<s32>(word.size());
                    line = word;
                    length = ww;
                }
                else
                {
                    line += whitespace;
                    line += word;
                    length += wl + ww;
                }
                word = core::stringw();
                whitespace = core::stringw();
            }
            // The boundary character waits as whitespace in front of the next word; after a wrap
            // it therefore ends up after the word that starts the new line, not at its start.
            whitespace += c;
            if (lineBreak)
            {
                line += whitespace;
                line += word;
                m_brokenText.push_back(line);
                m_brokenTextPositions.push_back(lineStart);
                lineStart = i + 1;
                line = word = whitespace = core::stringw();
                length = 0;
            }
        }
        else
            word += c;
    }
    // The remainder always forms a last line, so even empty text yields one empty line starting at
    // 0.
    line += whitespace;
    line += word;
    m_brokenText.push_back(line);
    m_brokenTextPositions.push_back(lineStart);
}

void CGUIEditBox::setTextRect(s32 line)
{
    IGUIFont* font = activeFont();
    if (!font)
        return;
    core::dimension2d<s32> d;
    s32 lineCount = 1;
    if (lineMode())
    {
        lineCount = static_cast<s32>(m_brokenText.size());
        // A line out of range leaves the size zero, so the rectangle is only the kerning height
        // tall.
        if (line >= 0 && line < lineCount)
            d = font->getDimension(m_brokenText[static_cast<u32>(line)].c_str());
    }
    else
    {
        d = font->getDimension(m_text.c_str());
        // A single line is as tall as the whole element.
        d.Height = m_absoluteRect.getHeight();
    }
    const s32 h = d.Height + font->getKerningHeight();
    const s32 fw = m_frameRect.getWidth();
    const s32 fh = m_frameRect.getHeight();
    core::rect<s32>& r = m_currentTextRect;
    switch (m_hAlign)
    {
    case EGUI_ALIGNMENT_LOWER_RIGHT:
        // Centring a 60-wide line in a 200-wide frame puts it from 70 to 130.
        r.UpperLeftCorner.X = fw - d.Width;
        r.LowerRightCorner.X = fw;
        break;
    case EGUI_ALIGNMENT_CENTER:
        r.UpperLeftCorner.X = fw / 2 - d.Width / 2;
        r.LowerRightCorner.X = fw / 2 + d.Width / 2;
        break;
    default:
        r.UpperLeftCorner.X = 0;
        r.LowerRightCorner.X = d.Width;
        break;
    }
    switch (m_vAlign)
    {
    case EGUI_ALIGNMENT_LOWER_RIGHT:
        r.UpperLeftCorner.Y = fh - (lineCount - line) * h;
        break;
    case EGUI_ALIGNMENT_CENTER:
        r.UpperLeftCorner.Y = line * h + fh / 2 - (lineCount * h) / 2;
        break;
    default:
        r.UpperLeftCorner.Y = line * h;
        break;
    }
    // Moves from frame-relative to absolute coordinates, less the scroll offsets.
    r.UpperLeftCorner.X += m_frameRect.UpperLeftCorner.X - m_hScrollPos;
    r.LowerRightCorner.X += m_frameRect.UpperLeftCorner.X - m_hScrollPos;
    r.UpperLeftCorner.Y += m_frameRect.UpperLeftCorner.Y - m_vScrollPos;
    r.LowerRightCorner.Y = r.UpperLeftCorner.Y + h;
}

s32 CGUIEditBox::getCursorPos(s32 x, s32 y)
{
    IGUIFont* font = activeFont();
    if (!font)
        return 0;
    // Without any broken lines there is nothing to hit, so position 0 is returned.
    const u32 lineCount = lineMode() ? brokenLineCount() : 1;
    if (lineCount == 0)
        return 0;
    u32 hit = 0;
    for (u32 i = 0; i < lineCount; ++i)
    {
        setTextRect(static_cast<s32>(i));
        // A y above the first line or below the last is pulled onto that line, so clicks beyond
        // the text still land on it.
        if (i == 0 && y < m_currentTextRect.UpperLeftCorner.Y)
            y = m_currentTextRect.UpperLeftCorner.Y;
        if (i == lineCount - 1 && y > m_currentTextRect.LowerRightCorner.Y)
            y = m_currentTextRect.LowerRightCorner.Y;
        if (y >= m_currentTextRect.UpperLeftCorner.Y && y <= m_currentTextRect.LowerRightCorner.Y)
        {
            hit = i;
            break;
        }
    }
    const core::stringw& text = lineMode() ? m_brokenText[hit] : m_text;
    const s32 start = lineMode() ? m_brokenTextPositions[hit] : 0;
    // x is shifted 3 pixels right before the font finds the character under it.
    s32 offset = x + 3 - m_currentTextRect.UpperLeftCorner.X;
    if (offset < 0)
        offset = 0;
    s32 k = font->getCharacterFromPos(text.c_str(), offset);
    // -1 from the font means past the end: the cursor goes after the line's last character. A line
    // starting at index 12 with character 4 hit gives 16.
    if (k == -1)
        k = static_cast<s32>(text.size());
    return start + k;
}

void CGUIEditBox::calculateScrollPos()
{
    if (!m_autoScroll || !activeFont())
        return;
    const s32 line = lineOf(m_cursorPos);
    setTextRect(line);

    // Horizontal scrolling is only for text that does not wrap.
    if (!m_wordWrap)
    {
        const bool fromLines = m_multiLine && static_cast<u32>(line) < brokenLineCount();
        const core::stringw& t = fromLines ? m_brokenText[static_cast<u32>(line)] : m_text;
        const s32 p = fromLines ? m_cursorPos - m_brokenTextPositions[static_cast<u32>(line)] : m_cursorPos;
        const s32 start = m_currentTextRect.UpperLeftCorner.X + m_hScrollPos + textWidth(t, p);
        // The cursor's span includes the width of "_ ", so the drawn cursor fits. An end at 230
        // against a frame right edge of 200 scrolls by 30; a cursor already in view resets the
        // scroll to 0.
        const s32 end = start + activeFont()->getDimension(L"_ ").Width;
        if (end > m_frameRect.LowerRightCorner.X)
            m_hScrollPos = end - m_frameRect.LowerRightCorner.X;
        else if (start < m_frameRect.UpperLeftCorner.X)
            m_hScrollPos = start - m_frameRect.UpperLeftCorner.X;
        else
            m_hScrollPos = 0;
    }

    // top and bottom are the line's position without scrolling, checked against the frame like the
    // horizontal span.
    const s32 top = m_currentTextRect.UpperLeftCorner.Y + m_vScrollPos;
    const s32 bottom = m_currentTextRect.LowerRightCorner.Y + m_vScrollPos;
    if (bottom > m_frameRect.LowerRightCorner.Y)
        m_vScrollPos = bottom - m_frameRect.LowerRightCorner.Y;
    else if (top < m_frameRect.UpperLeftCorner.Y)
        m_vScrollPos = top - m_frameRect.UpperLeftCorner.Y;
    else
        m_vScrollPos = 0;
}

void CGUIEditBox::draw()
{
    if (!m_isVisible)
        return;
    const bool focus = m_environment && m_environment->hasFocus(this);
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    if (!skin)
        return;

    // The frame follows the current absolute position each frame, then shrinks inside the border.
    m_frameRect = m_absoluteRect;
    if (m_border)
    {
        skin->draw3DSunkenPane(this, skin->getColor(EGUI_DEFAULT_COLOR_WINDOW), false, true, m_frameRect,
                               &m_absoluteClippingRect);
        shrinkInsideBorder(m_frameRect, skin);
    }
    // Text is clipped to both the frame and the element's own clipping.
    core::rect<s32> localClip = m_frameRect;
    localClip.clipAgainst(m_absoluteClippingRect);

    IGUIFont* font = activeFont();
    if (font)
    {
        if (font != m_lastBreakFont)
            breakText();
        // A password box is always drawn as one line.
        const bool ml = !m_passwordBox && lineMode();
        const s32 first = clamped(core::min_(m_markBegin, m_markEnd));
        const s32 last = clamped(core::max_(m_markBegin, m_markEnd));
        const s32 hlFirst = ml ? lineOf(first) : 0;
        const s32 hlLast = ml ? lineOf(last) : 0;
        const s32 lineCount = ml ? static_cast<s32>(brokenLineCount()) : 1;

        // A disabled box turns grey through the override colour; the saved values are put back
        // after the lines, so the user's setting is unchanged.
        const bool savedEnabled = m_overrideColorEnabled;
        const video::SColor savedColor = m_overrideColor;
        core::stringw lastText;
        s32 lastStart = 0;
        if (m_text.size())
        {
            if (!isEnabled() && !m_overrideColorEnabled)
            {
                m_overrideColorEnabled = true;
                m_overrideColor = skin->getColor(EGUI_DEFAULT_COLOR_GRAY_TEXT);
            }
            for (s32 i = 0; i < lineCount; ++i)
            {
                setTextRect(i);
                core::stringw lineText;
                s32 start = 0;
                if (m_passwordBox)
                {
                    if (m_brokenText.size() != 1)
                    {
                        m_brokenText.clear();
                        m_brokenText.push_back(core::stringw());
                    }
                    // The mask is rebuilt only when the text length changes, with one password
                    // character per character of text.
                    if (m_brokenText[0].size() != m_text.size())
                    {
                        core::stringw stars;
                        for (u32 k = 0; k < m_text.size(); ++k)
                            stars += m_passwordChar;
                        m_brokenText[0] = stars;
                    }
                    lineText = m_brokenText[0];
                }
                else if (ml)
                {
                    lineText = m_brokenText[static_cast<u32>(i)];
                    start = m_brokenTextPositions[static_cast<u32>(i)];
                }
                else
                    lineText = m_text;
                // Remembers the last line drawn; in single-line and password mode this is where
                // the cursor's x is measured.
                lastText = lineText;
                lastStart = start;

                font->draw(lineText.c_str(), m_currentTextRect,
                           m_overrideColorEnabled ? m_overrideColor : skin->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT),
                           false, true, &localClip);

                // Marks show only while focused. For a line starting at 10 with 8 characters and
                // marks 12 to 25 that go on to a later line, s0 is 2 and e0 is 8.
                if (focus && hasMarks() && i >= hlFirst && i <= hlLast)
                {
                    const s32 lineLength = static_cast<s32>(lineText.size());
                    s32 s0 = 0;
                    s32 e0 = lineLength;
                    if (i == hlFirst)
                        s0 = core::max_(0, first - start);
                    if (i == hlLast)
                        e0 = core::min_(last - start, lineLength);
                    const s32 x0 = textWidth(lineText, s0);
                    const s32 x1 = textWidth(lineText, e0);
                    core::rect<s32> mark = m_currentTextRect;
                    const s32 left = mark.UpperLeftCorner.X;
                    mark.UpperLeftCorner.X = left + x0;
                    mark.LowerRightCorner.X = left + x1;
                    skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT), mark, &localClip);
                    // The marked part is drawn again on the highlight band in the highlight text
                    // colour.
                    const core::stringw marked = lineText.subString(static_cast<u32>(s0), e0 - s0);
                    if (marked.size())
                        font->draw(marked.c_str(), mark,
                                   m_overrideColorEnabled ? m_overrideColor
                                                          : skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT_TEXT),
                                   false, true, &localClip);
                }
            }
            m_overrideColorEnabled = savedEnabled;
            m_overrideColor = savedColor;
        }

        s32 cursorLine = 0;
        // In line mode the cursor is measured on its own line rather than the last one drawn.
        if (lineMode() && brokenLineCount() > 0)
        {
            cursorLine = lineOf(m_cursorPos);
            lastText = m_brokenText[static_cast<u32>(cursorLine)];
            lastStart = m_brokenTextPositions[static_cast<u32>(cursorLine)];
        }
        // The cursor's x is the width of the text before it on its line.
        const s32 x = textWidth(lastText, clamped(m_cursorPos) - lastStart);
        if (focus && (os::Timer::getTime() - m_blinkStartTime) % BLINK_CYCLE_MS < BLINK_SHOWN_MS)
        {
            setTextRect(cursorLine);
            m_currentTextRect.UpperLeftCorner.X += x;
            font->draw(L"_", m_currentTextRect,
                       m_overrideColorEnabled ? m_overrideColor : skin->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT), false,
                       true, &localClip);
        }
    }
    IGUIElement::draw();
}

void CGUIEditBox::replaceRange(s32 begin, s32 end, const core::stringw& insert)
{
    // Both ends are clamped, then the head before begin, the insert and the tail from end are
    // joined: "hello" with (1, 3, "XY") becomes "hXYlo".
    begin = clamped(begin);
    end = clamped(end);
    core::stringw s = m_text.subString(0, begin);
    s += insert;
    s += m_text.subString(static_cast<u32>(end), static_cast<s32>(m_text.size()) - end);
    m_text = s;
}

bool CGUIEditBox::markedText(core::stringc& out) const
{
    // Copying needs an OS operator and marks, and never happens in a password box.
    if (m_passwordBox || !m_operator || !hasMarks())
        return false;
    const s32 first = clamped(core::min_(m_markBegin, m_markEnd));
    const s32 last = clamped(core::max_(m_markBegin, m_markEnd));
    out = core::stringc();
    for (s32 i = first; i < last; ++i)
        out += static_cast<c8>(m_text[static_cast<u32>(i)] & 0xff);
    return true;
}

bool CGUIEditBox::OnEvent(const SEvent& event)
{
    // A disabled box only passes events on.
    if (isEnabled())
    {
        switch (event.EventType)
        {
        case EET_GUI_EVENT:
            if (event.GUIEvent.Kind == EGUI_EVENT_KIND_FOCUS_LOST && event.GUIEvent.Caller == this)
            {
                // Losing the focus ends any drag marking and drops the marks.
                m_mouseMarking = false;
                clearMarks();
            }
            break;
        case EET_MOUSE_INPUT_EVENT:
            if (processMouse(event))
                return true;
            break;
        case EET_KEY_INPUT_EVENT:
            if (processKey(event))
                return true;
            break;
        default:
            break;
        }
    }
    return IGUIElement::OnEvent(event);
}

bool CGUIEditBox::processKey(const SEvent& event)
{
    // Releases are ignored. With Control held, keys never insert text, because only
    // processPlainKey types characters.
    if (!event.KeyInput.PressedDown)
        return false;
    bool textChanged = false;
    const bool taken =
        event.KeyInput.Control ? processControlKey(event, textChanged) : processPlainKey(event, textChanged);
    if (!taken)
        return false;
    // Lines are re-broken only when the text changed, but the scroll is always brought up to date.
    if (textChanged)
        breakText();
    calculateScrollPos();
    return true;
}

bool CGUIEditBox::processControlKey(const SEvent& event, bool& textChanged)
{
    const s32 length = static_cast<s32>(m_text.size());
    const bool shift = event.KeyInput.Shift != 0;
    switch (event.KeyInput.Key)
    {
    case KEY_END:
        // Shift marks from the cursor to the text's end; without it, the marks are dropped.
        if (shift)
        {
            m_markBegin = m_cursorPos;
            m_markEnd = length;
        }
        else
            clearMarks();
        m_cursorPos = length;
        return true;
    case KEY_HOME:
        if (shift)
        {
            m_markEnd = m_cursorPos;
            m_markBegin = 0;
        }
        else
            clearMarks();
        m_cursorPos = 0;
        return true;
    // Marks everything but leaves the cursor where it is.
    case KEY_KEY_A:
        m_markBegin = 0;
        m_markEnd = length;
        return true;
    case KEY_KEY_C:
    {
        core::stringc copied;
        if (markedText(copied))
            m_operator->copyToClipboard(copied.c_str());
        return true;
    }
    case KEY_KEY_X:
    {
        core::stringc copied;
        if (markedText(copied))
        {
            m_operator->copyToClipboard(copied.c_str());
            const s32 first = clamped(core::min_(m_markBegin, m_markEnd));
            replaceRange(first, core::max_(m_markBegin, m_markEnd), core::stringw());
            // After a cut the cursor sits where the marked range began.
            m_cursorPos = first;
            clearMarks();
            textChanged = true;
        }
        return true;
    }
    case KEY_KEY_V:
    {
        if (!m_operator)
            return true;
        if (const c8* p = m_operator->getTextFromClipboard())
        {
            const s32 begin = hasMarks() ? clamped(core::min_(m_markBegin, m_markEnd)) : clamped(m_cursorPos);
            const s32 end = hasMarks() ? clamped(core::max_(m_markBegin, m_markEnd)) : clamped(m_cursorPos);
            core::stringw pasted;
            for (; *p; ++p)
                pasted += static_cast<wchar_t>(static_cast<unsigned char>(*p));
            // The paste must fit the limit once the marked range is replaced. Text of 10, 3
            // marked, and 5 pasted makes 12: allowed with max 12, nothing pasted with max 11.
            const u32 newLength = m_text.size() - static_cast<u32>(end - begin) + pasted.size();
            if (m_max == 0 || newLength <= m_max)
            {
                replaceRange(begin, end, pasted);
                m_cursorPos = begin + static_cast<s32>(pasted.size());
            }
        }
        // Marks are dropped and the text counts as changed even when nothing was pasted.
        clearMarks();
        textChanged = true;
        return true;
    }
    default:
        return false;
    }
}

bool CGUIEditBox::processPlainKey(const SEvent& event, bool& textChanged)
{
    const s32 length = static_cast<s32>(m_text.size());
    const bool shift = event.KeyInput.Shift != 0;
    const s32 key = event.KeyInput.Key;
    switch (key)
    {
    case KEY_BACKSPACE:
    case KEY_DELETE:
        // On empty text the key is consumed without any change.
        if (length == 0)
            return true;
        if (hasMarks())
        {
            const s32 first = clamped(core::min_(m_markBegin, m_markEnd));
            replaceRange(first, core::max_(m_markBegin, m_markEnd), core::stringw());
            m_cursorPos = first;
        }
        else if (key == KEY_BACKSPACE)
        {
            const s32 at = clamped(m_cursorPos);
            if (at > 0)
                replaceRange(at - 1, at, core::stringw());
            // At position 0, backspace removes nothing and the cursor stays at 0.
            m_cursorPos = at > 0 ? at - 1 : 0;
        }
        else
        {
            const s32 at = clamped(m_cursorPos);
            // At the end of the text, at + 1 is clamped back to the length, so nothing is removed.
            replaceRange(at, at + 1, core::stringw());
        }
        m_cursorPos = clamped(m_cursorPos);
        m_blinkStartTime = os::Timer::getTime();
        clearMarks();
        textChanged = true;
        return true;
    case KEY_RETURN:
        if (m_multiLine)
            inputChar(L'\n');
        else if (m_parent)
            sendGUIEvent(EGUI_EVENT_KIND_EDIT_BOX_ENTER);
        return true;
    case KEY_LEFT:
        if (shift)
        {
            if (m_cursorPos > 0)
            {
                // The first shifted step anchors the mark at the cursor: from 5 with no marks,
                // begin is 5, end becomes 4 and the cursor moves to 4.
                if (!hasMarks())
                    m_markBegin = m_cursorPos;
                m_markEnd = m_cursorPos - 1;
            }
        }
        else
            clearMarks();
        if (m_cursorPos > 0)
            --m_cursorPos;
        m_blinkStartTime = os::Timer::getTime();
        return true;
    case KEY_RIGHT:
        if (shift)
        {
            if (m_cursorPos < length)
            {
                if (!hasMarks())
                    m_markBegin = m_cursorPos;
                m_markEnd = m_cursorPos + 1;
            }
        }
        else
            clearMarks();
        if (m_cursorPos < length)
            ++m_cursorPos;
        m_blinkStartTime = os::Timer::getTime();
        return true;
    case KEY_HOME:
    case KEY_END:
    {
        s32 target = 0;
        if (key == KEY_END)
            target = length;
        // In line mode, Home and End go to the start and end of the cursor's line. A line at 6
        // with 5 characters ends at 11, or at 10 when m_text[10] is a newline.
        if (lineMode() && brokenLineCount() > 0)
        {
            const u32 line = static_cast<u32>(lineOf(m_cursorPos));
            target = m_brokenTextPositions[line];
            if (key == KEY_END)
            {
                target += static_cast<s32>(m_brokenText[line].size());
                if (target > 0 && target <= length &&
                    (m_text[static_cast<u32>(target - 1)] == L'\r' || m_text[static_cast<u32>(target - 1)] == L'\n'))
                    --target;
            }
        }
        if (shift)
        {
            if (!hasMarks())
                m_markBegin = m_cursorPos;
            m_markEnd = target;
        }
        else
            clearMarks();
        m_cursorPos = target;
        m_blinkStartTime = os::Timer::getTime();
        return true;
    }
    case KEY_UP:
    case KEY_DOWN:
        return moveLine(key == KEY_UP, shift);
    case KEY_TAB:
    case KEY_SHIFT:
    case KEY_ESCAPE:
        return false;
    default:
        // Key codes from 0x70 to 0x87 are not typed; they go on to the parent.
        if (key >= 0x70 && key <= 0x87)
            return false;
        // Any other key types its character; a zero character inserts nothing.
        inputChar(event.KeyInput.Char);
        return true;
    }
}

bool CGUIEditBox::moveLine(bool up, bool shift)
{
    // Without several lines, Up and Down are left for the parent.
    if (!(m_multiLine || (m_wordWrap && m_brokenText.size() > 1)))
        return false;
    // With marks present, the anchor is the end opposite the direction of travel.
    const s32 anchor =
        !hasMarks() ? m_cursorPos : (up ? core::max_(m_markBegin, m_markEnd) : core::min_(m_markBegin, m_markEnd));
    const s32 line = lineOf(m_cursorPos);
    const s32 target = up ? line - 1 : line + 1;
    if (target >= 0 && target < static_cast<s32>(brokenLineCount()))
    {
        const s32 k = m_cursorPos - m_brokenTextPositions[static_cast<u32>(line)];
        const s32 targetLength = static_cast<s32>(m_brokenText[static_cast<u32>(target)].size());
        const s32 targetStart = m_brokenTextPositions[static_cast<u32>(target)];
        // Keeps the column where possible, else stops at the last character of the target line:
        // column 7 on a 5-character line starting at 20 gives 24.
        m_cursorPos = k > targetLength - 1 ? targetStart + targetLength - 1 : targetStart + k;
        if (m_cursorPos < 0)
            m_cursorPos = 0;
    }
    if (shift)
    {
        m_markBegin = anchor;
        m_markEnd = m_cursorPos;
    }
    else
        clearMarks();
    return true;
}

void CGUIEditBox::inputChar(wchar_t c)
{
    if (!isEnabled())
        return;
    // A zero character or a full box inserts nothing, yet the lines are broken again in every
    // case.
    if (c != 0 && (m_max == 0 || m_text.size() < m_max))
    {
        wchar_t one[2] = {c, 0};
        if (hasMarks())
        {
            const s32 first = clamped(core::min_(m_markBegin, m_markEnd));
            replaceRange(first, core::max_(m_markBegin, m_markEnd), one);
            m_cursorPos = first + 1;
        }
        else
        {
            const s32 at = clamped(m_cursorPos);
            replaceRange(at, at, one);
            m_cursorPos = at + 1;
        }
        m_blinkStartTime = os::Timer::getTime();
        clearMarks();
    }
    breakText();
}

bool CGUIEditBox::processMouse(const SEvent& event)
{
    const s32 x = event.MouseInput.X;
    const s32 y = event.MouseInput.Y;
    const bool focus = m_environment && m_environment->hasFocus(this);
    switch (event.MouseInput.Kind)
    {
    case EMIE_LMOUSE_PRESSED_DOWN:
        // A press in an unfocused box starts a fresh mark at the point. In a focused box, a press
        // outside the clipping is passed on, and a press inside extends a mark already being made.
        if (!focus)
        {
            m_blinkStartTime = os::Timer::getTime();
            m_mouseMarking = true;
            m_cursorPos = getCursorPos(x, y);
            m_markBegin = m_markEnd = m_cursorPos;
        }
        else
        {
            if (!m_absoluteClippingRect.isPointInside(core::position2d<s32>(x, y)))
                return false;
            m_cursorPos = getCursorPos(x, y);
            if (!m_mouseMarking)
            {
                m_markBegin = m_cursorPos;
                m_mouseMarking = true;
            }
            m_markEnd = m_cursorPos;
        }
        break;
    case EMIE_MOUSE_MOVED:
        // Dragging moves the mark's end with the cursor while marking is on.
        if (!m_mouseMarking)
            return false;
        m_cursorPos = getCursorPos(x, y);
        m_markEnd = m_cursorPos;
        break;
    case EMIE_LMOUSE_LEFT_UP:
        // A release counts only while focused; it ends marking.
        if (!focus)
            return false;
        m_cursorPos = getCursorPos(x, y);
        if (m_mouseMarking)
            m_markEnd = m_cursorPos;
        m_mouseMarking = false;
        break;
    default:
        return false;
    }
    calculateScrollPos();
    return true;
}

void CGUIEditBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    // The box's own settings are written before the base attributes; Caption comes from the base
    // call and is overwritten afterwards.
    out->addBool("OverrideColorEnabled", m_overrideColorEnabled);
    out->addColor("OverrideColor", m_overrideColor);
    out->addInt("MaxChars", static_cast<s32>(m_max));
    out->addBool("WordWrap", m_wordWrap);
    out->addBool("MultiLine", m_multiLine);
    out->addBool("AutoScroll", m_autoScroll);
    out->addBool("PasswordBox", m_passwordBox);
    const wchar_t passwordChar[2] = {m_passwordChar, 0};
    out->addString("PasswordChar", passwordChar);
    out->addEnum("HTextAlign", m_hAlign, GUIAlignmentNames);
    out->addEnum("VTextAlign", m_vAlign, GUIAlignmentNames);
    IGUIElement::serializeAttributes(out, options);
    // A password never reaches a stored file.
    if (m_passwordBox)
        out->setAttribute("Caption", L"");
}

void CGUIEditBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    // The colour is set before the flag, because setOverrideColor always turns the override on.
    setOverrideColor(in->getAttributeAsColor("OverrideColor"));
    enableOverrideColor(in->getAttributeAsBool("OverrideColorEnabled"));
    // Runs after the base has read the caption, so a stored caption longer than the limit is cut.
    setMax(static_cast<u32>(in->getAttributeAsInt("MaxChars")));
    setWordWrap(in->getAttributeAsBool("WordWrap"));
    setMultiLine(in->getAttributeAsBool("MultiLine"));
    setAutoScroll(in->getAttributeAsBool("AutoScroll"));
    const core::stringw passwordChar = in->getAttributeAsStringW("PasswordChar");
    // Comes after the wrap and multi-line settings, so a password box ends up single-line. An
    // empty stored character falls back to '*'.
    setPasswordBox(in->getAttributeAsBool("PasswordBox"), passwordChar.size() ? passwordChar[0] : L'*');
    setTextAlignment(static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("HTextAlign", GUIAlignmentNames)),
                     static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("VTextAlign", GUIAlignmentNames)));
}
} // namespace gui
} // namespace irr
