// A view of plain text of several lines from its top left corner, holding its text in a
// host::TextField (the one text field class of the program); it takes touches only when asked.
#pragma once

#include "host/Label.h"
#include "host/TextField.h"

namespace host
{

class TextView : public Label
{
public:
    explicit TextView(const Rect& frame = {});

    const char* kind() const override { return "textview"; }
    TextField& field() { return m_field; }
    //! Sets the text of the field and of the drawing.
    void setText(const std::string& text);
    const std::string& text() const { return m_field.text(); }

private:
    TextField m_field;
};

} // namespace host
