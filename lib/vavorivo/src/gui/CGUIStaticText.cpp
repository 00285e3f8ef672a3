/*
 * Draws a label: an optional background and sunken border, then the text in the override or skin
 * font and color, aligned left, centered or right and top, middle or bottom. With word wrap on,
 * breakText splits the text into m_brokenText, which draw, getTextHeight and getTextWidth read.
 * setText, position updates, font changes and setWordWrap rebuild those lines, and draw rebuilds
 * them when the active font differs from the one last used. Without word wrap the whole text goes
 * to the font in a single draw call.
 */
#include "CGUIStaticText.h"

#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IVideoDriver.h"

namespace irr
{
namespace gui
{
namespace
{
s32 textWidth(IGUIFont* font, const wchar_t* text)
{
    return font->getDimension(text).Width;
}
} // namespace

CGUIStaticText::CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent,
                               s32 id, const core::rect<s32>& rectangle, bool background)
    : IGUIStaticText(environment, parent, id, rectangle), m_overrideFont(nullptr), m_border(border),
      m_hAlign(EGUI_ALIGNMENT_UPPER_LEFT), m_vAlign(EGUI_ALIGNMENT_UPPER_LEFT), m_overrideColorEnabled(false),
      m_wordWrap(false), m_background(background), m_overrideColor(101, 255, 255, 255),
      m_backgroundColor(101, 210, 210, 210), m_lastBreakFont(nullptr)
{
    // With a skin, the background starts as its 3D face color; otherwise the fixed value above
    // stands.
    if (environment && environment->getSkin())
        m_backgroundColor = environment->getSkin()->getColor(EGUI_DEFAULT_COLOR_3D_FACE);
    if (text)
        m_text = text;
    // Labels are skipped when moving focus with tab.
    setTabStop(false);
}

CGUIStaticText::~CGUIStaticText()
{
    if (m_overrideFont)
        m_overrideFont->drop();
}

IGUIFont* CGUIStaticText::activeFont() const
{
    if (m_overrideFont)
        return m_overrideFont;
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    // Null when there is neither an override font nor a skin with a default font; callers then
    // skip the text or return 0.
    return skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
}

s32 CGUIStaticText::lineHeight(IGUIFont* font)
{
    // The height of "A" plus the kerning height; 14 + 2 gives 16 pixels a line.
    return font->getDimension(L"A").Height + font->getKerningHeight();
}

void CGUIStaticText::draw()
{
    if (!m_isVisible)
        return;
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    if (!skin)
        return;
    video::IVideoDriver* driver = m_environment->getVideoDriver();

    core::rect<s32> frame = m_absoluteRect;
    // The background goes first so the border and text land over it.
    if (m_background && driver)
        driver->draw2DRectangle(m_backgroundColor, frame, &m_absoluteClippingRect);
    if (m_border)
    {
        skin->draw3DSunkenPane(this, video::SColor(0), true, false, frame, &m_absoluteClippingRect);
        // With a border, the text starts the skin's text distance in from the left edge.
        frame.UpperLeftCorner.X += skin->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_X);
    }

    IGUIFont* font = activeFont();
    if (!m_text.empty() && font)
    {
        // An enabled override color wins; otherwise the skin's button text color when enabled, or
        // gray text when disabled.
        const video::SColor color = m_overrideColorEnabled ? m_overrideColor
                                                           : skin->getColor(isEnabled() ? EGUI_DEFAULT_COLOR_BUTTON_TEXT
                                                                                        : EGUI_DEFAULT_COLOR_GRAY_TEXT);
        const bool hCenter = m_hAlign == EGUI_ALIGNMENT_CENTER;
        if (!m_wordWrap)
        {
            // Bottom alignment without wrap moves the top down so one line sits at the bottom
            // edge.
            if (m_vAlign == EGUI_ALIGNMENT_LOWER_RIGHT)
                frame.UpperLeftCorner.Y = frame.LowerRightCorner.Y - lineHeight(font);
            // Right alignment puts the text's left edge one text width in from the right edge;
            // centering is left to the font's flag instead.
            if (m_hAlign == EGUI_ALIGNMENT_LOWER_RIGHT)
                frame.UpperLeftCorner.X = frame.LowerRightCorner.X - textWidth(font, m_text.c_str());
            font->draw(m_text.c_str(), frame, color, hCenter, m_vAlign == EGUI_ALIGNMENT_CENTER,
                       &m_absoluteClippingRect);
        }
        else
        {
            // The broken lines are stale when the active font changed since the last break, for
            // example after the skin's font changed.
            if (m_lastBreakFont != font)
                breakText();
            const s32 h = lineHeight(font);
            const s32 tracking = font->getTracking();
            const s32 lines = static_cast<s32>(m_brokenText.size());
            // Tracking counts only between lines: 3 lines of 16 with tracking 2 span 48 + 4 = 52.
            const s32 blockHeight = h * lines + (lines - 1) * tracking;
            core::rect<s32> r = frame;
            // Centering puts the block's top half its height above the frame's middle; r's bottom
            // edge is left where it was.
            if (m_vAlign == EGUI_ALIGNMENT_CENTER)
                r.UpperLeftCorner.Y = (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2 - blockHeight / 2;
            else if (m_vAlign == EGUI_ALIGNMENT_LOWER_RIGHT)
                r.UpperLeftCorner.Y = r.LowerRightCorner.Y - blockHeight;
            for (u32 i = 0; i < m_brokenText.size(); ++i)
            {
                // Each line is right-aligned on its own width.
                if (m_hAlign == EGUI_ALIGNMENT_LOWER_RIGHT)
                    r.UpperLeftCorner.X = frame.LowerRightCorner.X - textWidth(font, m_brokenText[i].c_str());
                font->draw(m_brokenText[i].c_str(), r, color, hCenter, false, &m_absoluteClippingRect);
                // Both edges move, so each line's rectangle keeps the frame's height.
                r.UpperLeftCorner.Y += h + tracking;
                r.LowerRightCorner.Y += h + tracking;
            }
        }
    }
    // Children draw after the label, over it.
    IGUIElement::draw();
}

void CGUIStaticText::setText(const wchar_t* text)
{
    IGUIElement::setText(text);
    // Also refreshes wrapping; breakText does nothing when wrapping is off.
    breakText();
}

void CGUIStaticText::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
    // A new width changes where lines break.
    breakText();
}

void CGUIStaticText::setOverrideFont(IGUIFont* font)
{
    // The same font needs no release and no new break.
    if (font == m_overrideFont)
        return;
    // The old font is dropped and the new one grabbed, so the label holds one reference to the
    // font it uses.
    if (m_overrideFont)
        m_overrideFont->drop();
    m_overrideFont = font;
    if (m_overrideFont)
        m_overrideFont->grab();
    breakText();
}

void CGUIStaticText::setOverrideColor(video::SColor color)
{
    m_overrideColor = color;
    m_overrideColorEnabled = true;
}

void CGUIStaticText::setBackgroundColor(video::SColor color)
{
    m_backgroundColor = color;
    // Setting a color also turns the background on.
    m_background = true;
}

void CGUIStaticText::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
    m_hAlign = horizontal;
    m_vAlign = vertical;
}

void CGUIStaticText::setWordWrap(bool enable)
{
    m_wordWrap = enable;
    breakText();
}

void CGUIStaticText::breakText()
{
    // Without wrap or a skin, the old lines are kept as they are.
    if (!m_wordWrap || !m_environment || !m_environment->getSkin())
        return;
    m_brokenText.clear();
    IGUIFont* font = activeFont();
    if (!font)
        return;
    // Remembered so draw can tell when the font has changed.
    m_lastBreakFont = font;

    // A word joins the current line only while the running width stays below the element width
    // less 6 pixels.
    const s32 lineWidth = m_relativeRect.getWidth() - 6;
    core::stringw line, word, whitespace;
    s32 size = static_cast<s32>(m_text.size());
    // The pixel width of the line built so far, including the whitespace placed before each word.
    s32 length = 0;

    for (s32 i = 0; i < size; ++i)
    {
        wchar_t c = m_text[i];
        bool lineBreak = false;
        if (c == L'\r' || c == L'\n')
        {
            // A CR LF pair is one line break: the LF goes from the text itself.
            if (c == L'\r' && i + 1 < size && m_text[i + 1] == L'\n')
            {
                m_text.erase(i + 1);
                // The size shrinks with the text, so the loop ends at the shortened text's end.
                --size;
            }
            lineBreak = true;
            // The break character then counts as a space and ends the word.
            c = L' ';
        }

        const bool breaking = c == L' ' || c == L'-' || c == 0;
        // Other characters collect into word, except the text's last character, which falls
        // through so the final word is placed.
        if (!breaking && i < size - 1)
        {
            word += c;
            continue;
        }

        // A word is measured together with the whitespace before it; the last character is
        // measured too, because it never enters word.
        if (!word.empty() || i == size - 1)
        {
            const s32 whiteWidth = textWidth(font, whitespace.c_str());
            s32 wordWidth = textWidth(font, word.c_str());
            if (i == size - 1)
            {
                const wchar_t last[2] = {c, 0};
                wordWidth += textWidth(font, last);
            }
            length += whiteWidth + wordWidth;
            // When it fits, the pending whitespace and the word join the line.
            if (length < lineWidth)
            {
                line += whitespace;
                line += word;
            }
            else
            {
                // A hyphen stays at the end of the broken line; spaces are dropped.
                if (whitespace == core::stringw(L"-"))
                    line += whitespace;
                // When it does not fit, the line is closed and the word starts the next one
                // without its leading whitespace. With a limit of 94, a line "one two" of 60 plus
                // " three" of 40 reaches 100, so "three" starts a new line of length 40.
                m_brokenText.push_back(line);
                line = word;
                length = wordWidth;
            }
            word = L"";
            whitespace = L"";
        }

        // Breaking characters collect as the whitespace that leads the next word.
        whitespace += c;

        // An explicit break closes the line at once, and the next line starts from zero width.
        if (lineBreak)
        {
            line += whitespace;
            line += word;
            m_brokenText.push_back(line);
            line = L"";
            word = L"";
            whitespace = L"";
            length = 0;
        }
    }
    // The rest ends the last line, so after a break with a font there is always at least one line.
    line += whitespace;
    line += word;
    m_brokenText.push_back(line);
}

s32 CGUIStaticText::getTextHeight() const
{
    if (!m_environment || !m_environment->getSkin())
        return 0;
    IGUIFont* font = activeFont();
    if (!font)
        return 0;
    const s32 h = lineHeight(font);
    // With wrap, 3 lines of 16 give 48, without the tracking between lines that draw adds.
    return m_wordWrap ? h * static_cast<s32>(m_brokenText.size()) : h;
}

s32 CGUIStaticText::getTextWidth() const
{
    IGUIFont* font = activeFont();
    if (!font)
        return 0;
    // Without wrap this is the whole text's width; with wrap it is the widest broken line.
    if (!m_wordWrap)
        return textWidth(font, m_text.c_str());
    s32 widest = 0;
    for (u32 i = 0; i < m_brokenText.size(); ++i)
    {
        const s32 w = textWidth(font, m_brokenText[i].c_str());
        if (w > widest)
            widest = w;
    }
    return widest;
}

void CGUIStaticText::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    // The background color and the override font are not among the written attributes.
    out->addBool("Border", m_border);
    out->addBool("OverrideColorEnabled", m_overrideColorEnabled);
    out->addBool("WordWrap", m_wordWrap);
    out->addBool("Background", m_background);
    out->addColor("OverrideColor", m_overrideColor);
    out->addEnum("HTextAlign", m_hAlign, GUIAlignmentNames);
    out->addEnum("VTextAlign", m_vAlign, GUIAlignmentNames);
}

void CGUIStaticText::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    m_border = in->getAttributeAsBool("Border");
    m_overrideColor = in->getAttributeAsColor("OverrideColor");
    // Going through setWordWrap breaks the text again under the setting just read.
    enableOverrideColor(in->getAttributeAsBool("OverrideColorEnabled"));
    setWordWrap(in->getAttributeAsBool("WordWrap"));
    m_background = in->getAttributeAsBool("Background");
    setTextAlignment(static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("HTextAlign", GUIAlignmentNames)),
                     static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("VTextAlign", GUIAlignmentNames)));
}
} // namespace gui
} // namespace irr
