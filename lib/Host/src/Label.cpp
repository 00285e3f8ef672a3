/*
 * A text view that rasterizes its lines into a picture. The picture is cached in the view's draw
 * cache under a key built from every input to the raster, so a redraw with the same text, font,
 * colour, pixel size, alignment, line limit and vertical placement reuses it. Each setter stores
 * its value and marks the view for redisplay. For single-line text with shrinking on, the font
 * steps down by whole points until the text fits the width. `dumpFields` writes optional settings
 * only when they are set.
 */
#include "host/Label.h"

#include "host/JsonWriter.h"
#include "host/ViewRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host
{

namespace
{

// The label's last raster and what it was made from.
struct TextCache : View::DrawCache
{
    // The text and settings string that `picture` was rendered from.
    std::string key;
    PicturePtr picture;
};

// Shrinking stops at this size.
const float kMinimumFontSize = 6.0f;

const char* alignmentName(TextAlignment a)
{
    // Any value other than Left or Center is reported as "right".
    return a == TextAlignment::Left ? "left" : a == TextAlignment::Center ? "center" : "right";
}

} // namespace

Label::Label(const Rect& frame) : View(frame)
{
    m_interaction = false;
}

void Label::setText(const std::string& text)
{
    m_text = text;
    setNeedsDisplay();
}

void Label::setTextColor(const Color& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(const Color& color)
{
    m_highlightedColor = color;
    m_hasHighlightedColor = true;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void Label::setFont(const FontSpec& font)
{
    m_font = font;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines)
{
    m_lines = lines;
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjusts = adjusts;
    setNeedsDisplay();
}

// Shrinks only single-line, non-empty text, one point at a time, until it fits or reaches 6. A
// size already below 6 is returned unchanged.
float Label::drawnFontSize() const
{
    if (!m_adjusts || m_lines != 1 || m_text.empty())
        return m_font.size;
    float size = m_font.size;
    while (size > kMinimumFontSize && Font::lineWidth(m_text, {size, m_font.bold}) > frame().width)
        size -= 1.0f;
    return size;
}

void Label::drawContent(ViewRenderer& renderer)
{
    View::drawContent(renderer);
    if (m_text.empty())
        return;
    const Color color = m_highlighted && m_hasHighlightedColor ? m_highlightedColor : m_textColor;
    // Insets are clamped so the text area never becomes negative: the side inset is at most half
    // the width, and the top inset at most the height.
    const float insetX = std::min(m_textInsetX, frame().width / 2.0f),
                insetTop = std::min(m_textInsetTop, frame().height);
    const float textWidth = frame().width - 2.0f * insetX;
    // The raster is rounded up to whole pixels.
    const int width = int(std::ceil(textWidth)), height = int(std::ceil(frame().height - insetTop));
    if (width <= 0 || height <= 0)
        return;
    const FontSpec font{drawnFontSize(), m_font.bold};
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%g|%d|%g %g %g %g|%d|%d|%d|%d|%d", font.size, int(font.bold), color.r,
                  color.g, color.b, color.a, width, height, int(m_alignment), m_lines, int(m_fromTop));
    // The text comes last, so its content cannot shift the numeric fields before it.
    const std::string key = std::string(numbers) + "|" + m_text;
    // The draw cache may be empty or hold some other kind of cache; either way it is replaced with
    // a new `TextCache`.
    auto* cache = dynamic_cast<TextCache*>(drawCache().get());
    if (!cache)
    {
        drawCache() = std::make_unique<TextCache>();
        cache = static_cast<TextCache*>(drawCache().get());
    }
    // Re-rasterizes only when an input has changed or no picture is held yet.
    if (cache->key != key || !cache->picture)
    {
        // Words wrap within the width when more than one line may be shown.
        const std::vector<std::string> lines =
            m_lines == 1 ? std::vector<std::string>{m_text} : Font::wrap(m_text, font, textWidth, m_lines);
        cache->picture = Font::raster(lines, font, color, width, height, m_alignment, !m_fromTop);
        cache->key = key;
    }
    // Drawn at the inset offset, at the rounded-up pixel size.
    renderer.drawPicture(*cache->picture, {insetX, insetTop, float(width), float(height)});
}

void Label::dumpFields(JsonWriter& json) const
{
    json.field("text", m_text);
    // Written as, for example, "bold 17" or "17".
    json.field("font", (m_font.bold ? "bold " : "") + JsonWriter::number(m_font.size));
    json.numbers("color", {m_textColor.r, m_textColor.g, m_textColor.b, m_textColor.a});
    if (m_hasHighlightedColor)
        json.numbers("highlightedColor",
                     {m_highlightedColor.r, m_highlightedColor.g, m_highlightedColor.b, m_highlightedColor.a});
    if (m_highlighted)
        json.field("highlighted", true);
    json.field("alignment", alignmentName(m_alignment));
    json.field("lines", m_lines);
    if (m_adjusts)
        json.field("shrinksToFit", true);
}

} // namespace host
