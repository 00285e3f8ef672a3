/*
 * A tab page: an element that draws an optional background rectangle in its own color under its
 * children, and carries the number and text color its tab control uses for the tab's button. After
 * reading its attributes, a tab whose parent is a tab control adds itself to that control, so tabs
 * loaded from a file join it.
 */
#include "CGUITab.h"

#include "CGUITabControl.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"

namespace irr
{
namespace gui
{
CGUITab::CGUITab(s32 number, IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rectangle,
                 s32 id)
    : IGUITab(environment, parent, id, rectangle), m_number(number), m_drawBackground(false), m_backColor(0u),
      m_textColor(255, 0, 0, 0)
{
    // With a skin, the text color is the skin's button text color; otherwise the fixed color above
    // stands.
    if (IGUISkin* skin = environment ? environment->getSkin() : nullptr)
        m_textColor = skin->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT);
}

void CGUITab::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = m_environment->getSkin();
    // The background is drawn only when turned on and a skin exists; children draw either way.
    if (skin && m_drawBackground)
        skin->draw2DRectangle(this, m_backColor, m_absoluteRect, &m_absoluteClippingRect);
    IGUIElement::draw();
}

void CGUITab::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addInt("TabNumber", m_number);
    out->addBool("DrawBackground", m_drawBackground);
    out->addColor("BackColor", m_backColor);
    out->addColor("TextColor", m_textColor);
}

void CGUITab::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    setNumber(in->getAttributeAsInt("TabNumber"));
    setDrawBackground(in->getAttributeAsBool("DrawBackground"));
    setBackgroundColor(in->getAttributeAsColor("BackColor"));
    setTextColor(in->getAttributeAsColor("TextColor"));

    if (m_parent && m_parent->getType() == EGUI_ELEMENT_TYPE_TAB_CONTROL)
    {
        // The cast rests on the type check just above.
        auto* control = static_cast<CGUITabControl*>(m_parent);
        // addTab ignores a tab already in the list and places a new one by its number.
        control->addTab(this);
        // A visible tab becomes the active one, which hides its siblings.
        if (isVisible())
            control->setActiveTab(this);
    }
}
} // namespace gui
} // namespace irr
