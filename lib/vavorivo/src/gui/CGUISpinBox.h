// The spin box: an edit box for a number with up and down buttons at its right end.
#pragma once

#include "IGUISkin.h"
#include "IGUISpinBox.h"

namespace irr
{
namespace gui
{
class IGUIButton;

class CGUISpinBox : public IGUISpinBox
{
public:
    //! The environment makes the edit box and the buttons; the text is taken as it is.
    CGUISpinBox(const wchar_t* text, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                const core::rect<s32>& rectangle);
    ~CGUISpinBox() override;

    IGUIEditBox* getEditBox() const override { return m_editBox; }
    void setValue(f32 value) override;
    f32 getValue() const override;
    //! A minimum above the maximum is swapped with it.
    void setRange(f32 min, f32 max) override;
    f32 getMin() const override { return m_rangeMin; }
    f32 getMax() const override { return m_rangeMax; }
    void setStepSize(f32 step = 1.f) override { m_stepSize = step; }
    //! Below -1 counts as -1; more places than the text can hold are cut to what fits.
    void setDecimalPlaces(s32 places) override;
    f32 getStepSize() const override { return m_stepSize; }

    //! Moves a value outside the range to the nearer end.
    virtual void verifyValueRange();

    bool OnEvent(const SEvent& event) override;
    //! Takes the text, then writes it in the format and within the range.
    void setText(const wchar_t* text) override;
    const wchar_t* getText() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    //! Writes the value as text in the format; a value that cannot be formatted leaves the text.
    void writeValue(f32 value);
    //! One of the two buttons, sub-element, out of the tab order.
    IGUIButton* addSpinButton(const core::rect<s32>& rectangle, EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom,
                              EGUI_DEFAULT_ICON icon, const wchar_t* text);

    IGUIEditBox* m_editBox;
    IGUIButton* m_buttonSpinUp;
    IGUIButton* m_buttonSpinDown;
    f32 m_stepSize;
    f32 m_rangeMin;
    f32 m_rangeMax;
    core::stringw m_formatString;
    s32 m_decimalPlaces;
};
} // namespace gui
} // namespace irr
