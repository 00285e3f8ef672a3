#include "host/TextView.h"

namespace host
{

TextView::TextView(const Rect& frame) : Label(frame)
{
    m_fromTop = true;
    // A text view keeps its text off its edges, as a page of text does.
    m_textInsetX = kTextInsetX;
    m_textInsetTop = kTextInsetTop;
    m_interaction = true;
    m_field.setMultiLine(true);
    setNumberOfLines(0);
}

void TextView::setText(const std::string& text)
{
    m_field.setText(text);
    Label::setText(text);
}

} // namespace host
