// A view of plain text of several lines from its top left corner, holding its text in a
// host::TextField (the one text field class of the program); it takes touches only when asked.
#pragma once

#include "host/Label.h"
#include "host/TextField.h"

#include <cstddef>

namespace host
{

class TextView : public Label
{
public:
    explicit TextView(const Rect& frame = {});
    //! The room between the text and the view's sides, and above the text.
    static constexpr float kTextInsetX = 5.0f;
    static constexpr float kTextInsetTop = 8.0f;

    const char* kind() const override { return "textview"; }
    TextField& field() { return m_field; }
    //! Sets the text of the field and of the drawing.
    void setText(const std::string& text);
    const std::string& text() const { return m_field.text(); }

    //! A range of the text: its start and its length.
    struct Range
    {
        size_t location = 0;
        size_t length = 0;
        bool operator==(const Range& o) const { return location == o.location && length == o.length; }
    };
    //! The selection (or, with no length, the caret); kept as given.
    void setSelectedRange(const Range& range) { m_selected = range; }
    const Range& selectedRange() const { return m_selected; }

private:
    TextField m_field;
    Range m_selected;
};

} // namespace host
