// A numeric entry field: an edit box holding the value as text, with buttons that add or
// subtract a step, the value kept within a range.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIEditBox;

class IGUISpinBox : public IGUIElement
{
public:
    IGUISpinBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_SPIN_BOX, environment, parent, id, rectangle)
    {
    }

    virtual IGUIEditBox* getEditBox() const = 0;
    //! Writes the value as text in the current format, then keeps it within the range.
    virtual void setValue(f32 value) = 0;
    //! The value the text reads as; a text that is no number reads as 0.
    virtual f32 getValue() const = 0;
    virtual void setRange(f32 min, f32 max) = 0;
    virtual f32 getMin() const = 0;
    virtual f32 getMax() const = 0;
    virtual void setStepSize(f32 step = 1.f) = 0;
    //! -1 gives the format's default number of places.
    virtual void setDecimalPlaces(s32 places) = 0;
    virtual f32 getStepSize() const = 0;
};
} // namespace gui
} // namespace irr
