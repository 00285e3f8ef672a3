#include "gui/CGUIModalScreen.h"

#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "OsServices.h"

namespace irr
{
namespace gui
{
namespace
{
//! How long the children blink after a click beside them, and the length of one blink phase.
const u32 BlinkTimeMs = 300;
const u32 BlinkPhaseMs = 70;

core::rect<s32> parentArea(const IGUIElement* parent)
{
    if (!parent)
        return core::rect<s32>(0, 0, 0, 0);
    const core::rect<s32>& area = parent->getAbsoluteRect();
    return core::rect<s32>(0, 0, area.getWidth(), area.getHeight());
}
} // namespace

CGUIModalScreen::CGUIModalScreen(IGUIEnvironment* environment, IGUIElement* parent, s32 id)
    : IGUIElement(EGUI_ELEMENT_TYPE_MODAL_SCREEN, environment, parent, id, parentArea(parent)), m_mouseDownTime(0)
{
    setAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                 EGUI_ALIGNMENT_LOWER_RIGHT);
    m_isTabGroup = true;
}

bool CGUIModalScreen::holds(const IGUIElement* element) const
{
    if (element == this)
        return true;
    for (const IGUIElement* e = element ? element->getParent() : nullptr; e; e = e->getParent())
        if (e == this)
            return true;
    return false;
}

bool CGUIModalScreen::OnEvent(const SEvent& event)
{
    switch (event.EventType)
    {
    case EET_GUI_EVENT:
        switch (event.GUIEvent.Kind)
        {
        case EGUI_EVENT_KIND_FOCUS_LOST:
            if (holds(event.GUIEvent.Element))
                return IGUIElement::OnEvent(event);
            // The focus may not leave the screen: refuse and blink.
            m_mouseDownTime = os::Timer::getTime();
            return true;
        case EGUI_EVENT_KIND_FOCUS_GAINED:
            if (!holds(event.GUIEvent.Caller))
                m_environment->setFocus(this);
            return false;
        case EGUI_EVENT_KIND_CLOSING:
            return IGUIElement::OnEvent(event);
        default:
            IGUIElement::OnEvent(event);
            return true;
        }
    case EET_MOUSE_INPUT_EVENT:
        if (event.MouseInput.Kind == EMIE_LMOUSE_PRESSED_DOWN)
            m_mouseDownTime = os::Timer::getTime();
        break;
    default:
        break;
    }
    // Input goes no further than the screen, whatever the parent answers.
    IGUIElement::OnEvent(event);
    return true;
}

void CGUIModalScreen::draw()
{
    IGUISkin* skin = m_environment->getSkin();
    if (!skin)
        return;

    const u32 now = os::Timer::getTime();
    if (now - m_mouseDownTime < BlinkTimeMs && (now / BlinkPhaseMs) % 2 == 1)
        for (IGUIElement* child : m_children)
            if (child->isVisible())
            {
                core::rect<s32> frame = child->getAbsoluteRect();
                frame.UpperLeftCorner -= core::position2d<s32>(1, 1);
                frame.LowerRightCorner += core::position2d<s32>(1, 1);
                skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), frame,
                                      &m_absoluteClippingRect);
            }

    IGUIElement::draw();
}

void CGUIModalScreen::addChild(IGUIElement* child)
{
    IGUIElement::addChild(child);
    m_environment->setFocus(child);
}

void CGUIModalScreen::removeChild(IGUIElement* child)
{
    IGUIElement::removeChild(child);
    // The screen is nothing without its children; its parent's release may destroy it here, so
    // nothing of it is touched afterwards.
    if (m_children.empty())
        remove();
}

void CGUIModalScreen::serializeAttributes(io::IAttributes* /*out*/, io::SAttributeReadWriteOptions* /*options*/) const
{
}

void CGUIModalScreen::deserializeAttributes(io::IAttributes* /*in*/, io::SAttributeReadWriteOptions* /*options*/) {}
} // namespace gui
} // namespace irr
