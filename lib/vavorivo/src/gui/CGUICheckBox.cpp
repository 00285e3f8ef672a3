/*
 * Check box element that turns a left click, or a Space or Return key, into a flip of the checked
 * state and sends a check-box-changed GUI event for each flip. m_pressed marks a press in
 * progress. The flip happens only when that press ends properly: the mouse is released inside the
 * clipped area, or the key comes back up. Escape or a loss of focus cancels the press instead.
 * draw paints a sunken square, the check icon when checked and the caption to its right, and the
 * checked state is stored as the "Checked" attribute.
 */
#include "CGUICheckBox.h"

#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "OsServices.h"

namespace irr
{
namespace gui
{
CGUICheckBox::CGUICheckBox(bool checked, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                           const core::rect<s32>& rectangle)
    : IGUICheckBox(environment, parent, id, rectangle), m_pressed(false), m_checked(checked), m_checkTime(0)
{
    // Joins keyboard tab navigation, which is how Space and Return reach the box.
    setTabStop(true);
    setTabOrder(-1);
}

void CGUICheckBox::toggle()
{
    if (!m_parent)
        return;
    // setChecked skips this path: it changes the state without sending any event.
    m_checked = !m_checked;
    sendGUIEvent(EGUI_EVENT_KIND_CHECK_BOX_CHANGED);
}

bool CGUICheckBox::OnEvent(const SEvent& event)
{
    // A disabled box keeps no press state; every event goes straight to the base handling.
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType)
    {
    case EET_GUI_EVENT:
        // A press that loses focus is dropped, so a later release or key up does not flip the
        // state.
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_FOCUS_LOST && event.GUIEvent.Caller == this)
            m_pressed = false;
        break;

    case EET_MOUSE_INPUT_EVENT:
        if (event.MouseInput.Kind == EMIE_LMOUSE_PRESSED_DOWN)
        {
            m_pressed = true;
            // Passed to drawIcon as the start time, next to the current time, so the check icon's
            // timing counts from the last press.
            m_checkTime = os::Timer::getTime();
            if (m_environment)
                m_environment->setFocus(this);
            return true;
        }
        if (event.MouseInput.Kind == EMIE_LMOUSE_LEFT_UP)
        {
            // Saved before it is cleared, because only a release that ends a press begun on this
            // box may toggle.
            const bool wasPressed = m_pressed;
            if (m_environment)
                m_environment->removeFocus(this);
            m_pressed = false;
            // Pressing on the box, dragging off and releasing outside leaves the state unchanged;
            // the release is still consumed.
            if (wasPressed &&
                m_absoluteClippingRect.isPointInside(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
                toggle();
            return true;
        }
        break;

    case EET_KEY_INPUT_EVENT:
    {
        const s32 key = event.KeyInput.Key;
        const bool activating = key == KEY_SPACE || key == KEY_RETURN;
        // Key down only arms the press. Auto-repeated key-down events just set it again, so
        // holding Space flips the state once, on release.
        if (event.KeyInput.PressedDown && activating)
        {
            m_pressed = true;
            return true;
        }
        // Without a press in progress, Escape and key releases pass on to the base handling.
        if (!m_pressed)
            break;
        if (event.KeyInput.PressedDown && key == KEY_ESCAPE)
        {
            m_pressed = false;
            return true;
        }
        if (!event.KeyInput.PressedDown && activating)
        {
            m_pressed = false;
            toggle();
            return true;
        }
        break;
    }

    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUICheckBox::draw()
{
    if (!m_isVisible)
        return;
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    if (!skin)
        return;

    const s32 h = skin->getSize(EGUI_DEFAULT_SIZE_CHECK_BOX_WIDTH);
    core::rect<s32> box;
    box.UpperLeftCorner.X = m_absoluteRect.UpperLeftCorner.X;
    // Centres the square vertically. For example, an element 30 pixels tall with a 14-pixel box
    // puts the top 8 pixels down.
    box.UpperLeftCorner.Y = m_absoluteRect.UpperLeftCorner.Y + (m_absoluteRect.getHeight() - h) / 2;
    box.LowerRightCorner.X = box.UpperLeftCorner.X + h;
    box.LowerRightCorner.Y = box.UpperLeftCorner.Y + h;

    // The fill shows the active-caption colour while idle and the 3D-face colour while pressed or
    // disabled.
    const bool active = isEnabled() && !m_pressed;
    skin->draw3DSunkenPane(this,
                           skin->getColor(active ? EGUI_DEFAULT_COLOR_ACTIVE_CAPTION : EGUI_DEFAULT_COLOR_3D_FACE),
                           false, true, box, &m_absoluteClippingRect);
    if (m_checked)
        skin->drawIcon(this, EGUI_DEFAULT_ICON_CHECK_BOX_CHECKED, box.getCenter(), m_checkTime, os::Timer::getTime(),
                       false, &m_absoluteClippingRect);

    if (!m_text.empty())
    {
        core::rect<s32> textRect = m_absoluteRect;
        // The caption starts 5 pixels right of the square and is centred vertically in the full
        // height.
        textRect.UpperLeftCorner.X += h + 5;
        if (IGUIFont* font = skin->getFont(EGUI_DEFAULT_FONT_DEFAULT))
            font->draw(m_text.c_str(), textRect, skin->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT), false, true,
                       &m_absoluteClippingRect);
    }
    IGUIElement::draw();
}

void CGUICheckBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("Checked", m_checked);
}

void CGUICheckBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    m_checked = in->getAttributeAsBool("Checked");
    IGUIElement::deserializeAttributes(in, options);
}
} // namespace gui
} // namespace irr
