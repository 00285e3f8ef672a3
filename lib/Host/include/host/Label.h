// A view showing text: colour (the highlighted colour while its row is selected), font,
// alignment, number of lines (0 any) and whether the font shrinks so that one line fits the
// width. The text is rasterised once per change, not at every drawing.
#pragma once

#include "host/Font.h"
#include "host/View.h"

namespace host
{

class Label : public View
{
public:
    explicit Label(const Rect& frame = {});

    const char* kind() const override { return "label"; }
    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    void setHighlightedTextColor(const Color& color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    const FontSpec& font() const { return m_font; }
    void setFont(const FontSpec& font);
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    //! The font size the text is drawn with after shrinking to fit.
    float drawnFontSize() const;

    void drawContent(ViewRenderer& renderer) override;
    void dumpFields(JsonWriter& json) const override;

protected:
    //! Whether the text starts at the top (text views) instead of being centred vertically.
    bool m_fromTop = false;
    //! Room kept free between the text and the left and right edges, and above the text.
    float m_textInsetX = 0.0f;
    float m_textInsetTop = 0.0f;

private:
    std::string m_text;
    Color m_textColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color m_highlightedColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_hasHighlightedColor = false;
    bool m_highlighted = false;
    FontSpec m_font{17.0f, false};
    TextAlignment m_alignment = TextAlignment::Left;
    int m_lines = 1;
    bool m_adjusts = false;
};

} // namespace host
