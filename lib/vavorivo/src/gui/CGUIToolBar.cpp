/*
 * Places a tool bar across the top of its parent, below any full-width bars already there, and
 * lays buttons out along it from left to right. The constructor computes the whole rectangle once.
 * updateAbsolutePosition afterwards only refits the horizontal span, so the vertical slot found at
 * construction stays fixed. m_nextButtonX carries the next free x position from one addButton call
 * to the next. Left presses inside the bar are consumed, and drawing goes through the skin before
 * the children.
 */
#include "CGUIToolBar.h"

#include "CGUIButton.h"
#include "CGUISkin.h"
#include "IGUIEnvironment.h"
#include "ITexture.h"

namespace irr
{
namespace gui
{
CGUIToolBar::CGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : IGUIToolBar(environment, parent, id, rectangle), m_nextButtonX(5)
{
    // Below every bar that spans the parent from its left edge at the top.
    const s32 width = m_parent ? m_parent->getAbsoluteRect().getWidth() : 100;
    // Children are scanned in list order, and a bar counts only if its top is at or above the y
    // found so far. So bars stacked in order are stacked on: bars at 0..20 and 20..40 give y 40.
    s32 y = 0;
    if (m_parent)
        for (const IGUIElement* child : m_parent->getChildren())
        {
            const core::rect<s32>& r = child->getAbsoluteRect();
            // A child counts only if it starts at x 0 and spans exactly the parent's width, so
            // narrower elements at the top are ignored.
            if (r.UpperLeftCorner.X == 0 && r.UpperLeftCorner.Y <= y && r.LowerRightCorner.X == width)
                y = r.LowerRightCorner.Y;
        }
    const s32 height = CGUISkin::sizeOf(environment->getSkin(), EGUI_DEFAULT_SIZE_MENU_HEIGHT);
    setDesiredRect(core::rect<s32>(0, y, width, y + height));
}

bool CGUIToolBar::OnEvent(const SEvent& event)
{
    // A left press inside the clipped area is swallowed even when no button takes it, so it does
    // not reach elements behind the bar.
    if (isEnabled() && event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Kind == EMIE_LMOUSE_PRESSED_DOWN &&
        m_absoluteClippingRect.isPointInside(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
        return true;
    return IGUIElement::OnEvent(event);
}

void CGUIToolBar::updateAbsolutePosition()
{
    if (m_parent)
    {
        // Only the x span is reset, so a resized parent widens or narrows the bar while its y and
        // height stay.
        m_desiredRect.UpperLeftCorner.X = 0;
        m_desiredRect.LowerRightCorner.X = m_parent->getAbsoluteRect().getWidth();
    }
    IGUIElement::updateAbsolutePosition();
}

void CGUIToolBar::draw()
{
    IGUISkin* skin = m_environment->getSkin();
    if (!isVisible() || !skin)
        return;
    skin->draw3DToolBar(this, m_absoluteRect, &m_absoluteClippingRect);
    IGUIElement::draw();
}

IGUIButton* CGUIToolBar::addButton(s32 id, const wchar_t* text, const wchar_t* toolTipText, video::ITexture* image,
                                   video::ITexture* pressedImage, bool isPushButton, bool useAlphaChannel)
{
    // Each button starts 3 pixels after the previous right edge. With an image it is 8 pixels
    // larger than the image in each direction: a 16x16 image at x 8 gives 8..32 by 2..24, and the
    // next button starts at 35.
    m_nextButtonX += 3;
    core::rect<s32> area(m_nextButtonX, 2, 0, 0);
    if (image)
    {
        const core::dimension2d<s32>& size = image->getOriginalSize();
        area.LowerRightCorner = core::position2d<s32>(m_nextButtonX + size.Width + 8, size.Height + 8);
    }
    m_nextButtonX = area.LowerRightCorner.X;

    auto* button = new CGUIButton(m_environment, this, id, area, false);
    // This releases the reference from new. The returned pointer stays valid only while the bar,
    // as the button's parent, holds it.
    button->drop();
    if (text)
        button->setText(text);
    if (toolTipText)
        button->setToolTipText(toolTipText);
    if (image)
        button->setImage(image);
    if (pressedImage)
        button->setPressedImage(pressedImage);
    if (isPushButton)
        button->setIsPushButton(true);
    if (useAlphaChannel)
        button->setUseAlphaChannel(true);
    return button;
}
} // namespace gui
} // namespace irr
