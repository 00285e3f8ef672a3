/*
 * Implements a numeric spin box as an edit box plus two small buttons, with the value kept only as
 * the edit box's text. Writing goes through writeValue, which formats with the current format
 * string; reading parses the text back with fast_atof. verifyValueRange reads that text and
 * rewrites it with the nearer end when it lies outside the range. Button clicks and Enter in the
 * edit box arrive as GUI events from those children, change the text, then send a spin-box-changed
 * event.
 */
#include "CGUISpinBox.h"

#include "FastAtof.h"
#include "GUIButtonIcon.h"
#include "IAttributes.h"
#include "IGUIButton.h"
#include "IGUIEditBox.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"

#include <cwchar>
#include <limits>
#include <string>

namespace irr
{
namespace gui
{
namespace
{
//! The text buffer holds 99 characters and the terminator.
const size_t TextBufferSize = 100;
//! The most places for which the largest float ("-" 39 digits "." places) still fits the buffer.
const s32 MaxDecimalPlaces = static_cast<s32>(TextBufferSize) - 2 - 41;
} // namespace

CGUISpinBox::CGUISpinBox(const wchar_t* text, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                         const core::rect<s32>& rectangle)
    : IGUISpinBox(environment, parent, id, rectangle), m_editBox(nullptr), m_buttonSpinUp(nullptr),
      m_buttonSpinDown(nullptr), m_stepSize(1.f), m_rangeMin(std::numeric_limits<f32>::lowest()),
      m_rangeMax(std::numeric_limits<f32>::max()), m_formatString(L"%f"), m_decimalPlaces(-1)
{
    const s32 w = rectangle.getWidth();
    const s32 h = rectangle.getHeight();
    IGUISkin* skin = environment->getSkin();
    // Without a skin the buttons are 16 pixels wide.
    const s32 bw = skin ? skin->getSize(EGUI_DEFAULT_SIZE_SCROLL_BAR_SIZE) : 16;

    // For w=100, h=20, bw=16: the down button is (84,11,100,20), the up button (84,0,100,10) and
    // the edit box (0,0,83,20).
    m_buttonSpinDown = addSpinButton(core::rect<s32>(w - bw, h / 2 + 1, w, h), EGUI_ALIGNMENT_CENTER,
                                     EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_DEFAULT_ICON_SMALL_CURSOR_DOWN, L"-");
    m_buttonSpinUp = addSpinButton(core::rect<s32>(w - bw, 0, w, h / 2), EGUI_ALIGNMENT_UPPER_LEFT,
                                   EGUI_ALIGNMENT_CENTER, EGUI_DEFAULT_ICON_SMALL_CURSOR_UP, L"+");

    m_editBox = environment->addEditBox(text, core::rect<s32>(0, 0, w - bw - 1, h), true, this, -1);
    // Grabbed here so the destructor's drop balances it, alongside the environment's own hold.
    m_editBox->grab();
    m_editBox->setSubElement(true);
    m_editBox->setAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                            EGUI_ALIGNMENT_LOWER_RIGHT);
}

IGUIButton* CGUISpinBox::addSpinButton(const core::rect<s32>& rectangle, EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom,
                                       EGUI_DEFAULT_ICON icon, const wchar_t* text)
{
    IGUIButton* button = m_environment->addButton(rectangle, this, -1, nullptr, nullptr);
    button->grab();
    button->setSubElement(true);
    button->setTabStop(false);
    // Both buttons keep their place against the right edge; the top and bottom anchors split the
    // height at the centre between them.
    button->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT, top, bottom);

    // The "+" or "-" text is used only when the skin gives no icon.
    if (!setButtonIcon(button, m_environment->getSkin(), icon))
        button->setText(text);
    return button;
}

CGUISpinBox::~CGUISpinBox()
{
    m_buttonSpinUp->drop();
    m_buttonSpinDown->drop();
    m_editBox->drop();
}

void CGUISpinBox::writeValue(f32 value)
{
    wchar_t buffer[TextBufferSize];
    // On a formatting failure the edit box keeps its old text.
    if (std::swprintf(buffer, TextBufferSize - 1, m_formatString.c_str(), static_cast<double>(value)) < 0)
        return;
    m_editBox->setText(buffer);
}

void CGUISpinBox::setValue(f32 value)
{
    writeValue(value);
    verifyValueRange();
}

f32 CGUISpinBox::getValue() const
{
    const wchar_t* text = m_editBox->getText();
    if (!text)
        return 0.f;
    std::string narrow;
    // Keeps only the low byte of each wide character so fast_atof can read the digits, sign and
    // point as narrow text.
    for (; *text; ++text)
        narrow += static_cast<c8>(*text & 0xff);
    return core::fast_atof(narrow.c_str());
}

void CGUISpinBox::setRange(f32 min, f32 max)
{
    // A reversed range has no value inside it; its ends are taken the right way round.
    if (min > max)
        std::swap(min, max);
    m_rangeMin = min;
    m_rangeMax = max;
    verifyValueRange();
}

void CGUISpinBox::setDecimalPlaces(s32 places)
{
    // -1 means the printf default; any larger count is capped at 57.
    if (places < -1)
        places = -1;
    if (places > MaxDecimalPlaces)
        places = MaxDecimalPlaces;
    m_decimalPlaces = places;
    if (places == -1)
        m_formatString = L"%f";
    else
        m_formatString = core::stringw((L"%." + std::to_wstring(places) + L"f").c_str());
    // Re-formats the current value with the new number of places.
    setValue(getValue());
}

void CGUISpinBox::verifyValueRange()
{
    // The end is written once: its text may read back outside the range (0.3 with no places), and
    // checking it again would never end.
    const f32 value = getValue();
    if (value < m_rangeMin)
        writeValue(m_rangeMin);
    else if (value > m_rangeMax)
        writeValue(m_rangeMax);
}

void CGUISpinBox::setText(const wchar_t* text)
{
    m_editBox->setText(text);
    setValue(getValue());
    verifyValueRange();
}

const wchar_t* CGUISpinBox::getText() const
{
    return m_editBox->getText();
}

bool CGUISpinBox::OnEvent(const SEvent& event)
{
    if (isEnabled() && event.EventType == EET_GUI_EVENT)
    {
        const IGUIElement* caller = event.GUIEvent.Caller;
        bool changed = false;
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_BUTTON_CLICKED && caller == m_buttonSpinUp)
        {
            // Step past an end is clamped by setValue: 9.5 plus a step of 1 with a maximum of 10
            // writes 10.5, then 10.
            setValue(getValue() + m_stepSize);
            changed = true;
        }
        else if (event.GUIEvent.Kind == EGUI_EVENT_KIND_BUTTON_CLICKED && caller == m_buttonSpinDown)
        {
            setValue(getValue() - m_stepSize);
            changed = true;
        }
        else if (event.GUIEvent.Kind == EGUI_EVENT_KIND_EDIT_BOX_ENTER && caller == m_editBox)
        {
            verifyValueRange();
            changed = true;
        }
        // A handled click or Enter is consumed here; every other event goes to the base class.
        if (changed)
        {
            sendGUIEvent(EGUI_EVENT_KIND_SPIN_BOX_CHANGED);
            return true;
        }
    }
    return IGUIElement::OnEvent(event);
}

void CGUISpinBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addFloat("Min", getMin());
    out->addFloat("Max", getMax());
    out->addFloat("Step", getStepSize());
    out->addInt("DecimalPlaces", m_decimalPlaces);
}

void CGUISpinBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    const f32 min = in->getAttributeAsFloat("Min");
    // The range is set before the decimal places, so the final setDecimalPlaces re-formats a value
    // already clamped to it.
    setRange(min, in->getAttributeAsFloat("Max"));
    setStepSize(in->getAttributeAsFloat("Step"));
    setDecimalPlaces(in->getAttributeAsInt("DecimalPlaces"));
}
} // namespace gui
} // namespace irr
