/*
 * Implements a horizontal menu bar on top of the context-menu base. Items sit side by side from
 * the left, each as wide as its text plus 20, and the bar spans the parent's width. Sub menus hang
 * below their item at the item's offset, and getRect returns the same horizontal slots that
 * getHRect computes. A left press runs onPress between grab and drop: it takes focus, then opens
 * or closes sub menus or hands the click to sendClick. While the bar has focus, mouse moves update
 * the highlight.
 */
#include "CGUIMenu.h"

#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"

namespace irr
{
namespace gui
{
CGUIMenu::CGUIMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : CGUIContextMenu(environment, parent, id, rectangle, false, true)
{
    setNoClip(false);
    // The type is set before any sizing, because the base was built as a context menu.
    m_type = EGUI_ELEMENT_TYPE_MENU;
    recalculateSize();
}

core::rect<s32> CGUIMenu::getHRect(u32 index, const core::rect<s32>& r) const
{
    const SItem& item = m_items[index];
    // Example: r starting at x 0, offset 40 and width 60 give a slot from 40 to 100, spanning r's
    // full height.
    return core::rect<s32>(r.UpperLeftCorner.X + item.Offset, r.UpperLeftCorner.Y,
                           r.UpperLeftCorner.X + item.Offset + item.Size.Width, r.LowerRightCorner.Y);
}

core::rect<s32> CGUIMenu::getRect(u32 index, const core::rect<s32>& r) const
{
    return getHRect(index, r);
}

void CGUIMenu::recalculateSize()
{
    IGUISkin* skin = m_environment->getSkin();
    if (!skin)
        return;
    IGUIFont* font = skin->getFont(EGUI_DEFAULT_FONT_MENU);
    // Without a font, the bar only takes the parent's right edge and the skin's menu height; the
    // item sizes are left as they were.
    if (!font)
    {
        if (m_parent)
            m_relativeRect = core::rect<s32>(0, 0, m_parent->getAbsoluteRect().LowerRightCorner.X,
                                             skin->getSize(EGUI_DEFAULT_SIZE_MENU_HEIGHT));
        return;
    }

    // Example: text widths 30 and 28 give items 50 and 48 wide at offsets 0 and 50. Separators
    // take no width.
    const s32 height = font->getDimension(L"A").Height + 5;
    s32 x = 0;
    for (u32 i = 0; i < m_items.size(); ++i)
    {
        SItem& item = m_items[i];
        if (item.IsSeparator)
            item.Size = core::dimension2d<s32>(0, height);
        else
        {
            item.Size = font->getDimension(item.Text.c_str());
            item.Size.Width += 20;
        }
        item.Offset = x;
        x += item.Size.Width;
    }
    // Without a parent, the bar is exactly as wide as its items.
    const s32 width = m_parent ? m_parent->getAbsoluteRect().getWidth() : x;
    setDesiredRect(core::rect<s32>(0, 0, width, height));

    for (u32 i = 0; i < m_items.size(); ++i)
        if (CGUIContextMenu* sub = m_items[i].SubMenu)
        {
            const s32 w = sub->getAbsoluteRect().getWidth();
            const s32 h = sub->getAbsoluteRect().getHeight();
            const s32 left = m_items[i].Offset;
            // Each sub menu is placed just under the bar at its item's offset, keeping its height,
            // with its right edge 5 pixels short of its current width.
            sub->setDesiredRect(core::rect<s32>(left, height, left + w - 5, height + h));
        }
}

void CGUIMenu::updateAbsolutePosition()
{
    if (m_parent)
        m_desiredRect.LowerRightCorner.X = m_parent->getAbsoluteRect().getWidth();
    IGUIElement::updateAbsolutePosition();
}

void CGUIMenu::draw()
{
    IGUISkin* skin = m_environment->getSkin();
    if (!isVisible() || !skin)
        return;

    IGUIFont* font = skin->getFont(EGUI_DEFAULT_FONT_MENU);
    updateFont(font);
    skin->draw3DToolBar(this, m_absoluteRect, &m_absoluteClippingRect);

    for (u32 i = 0; i < m_items.size(); ++i)
    {
        const SItem& item = m_items[i];
        if (item.IsSeparator)
            continue;
        const core::rect<s32> r = getRect(i, m_absoluteRect);
        EGUI_DEFAULT_COLOR textColor = EGUI_DEFAULT_COLOR_BUTTON_TEXT;
        // Disabled items are never highlighted and are drawn in gray text.
        if (static_cast<s32>(i) == m_highlightedItem && item.Enabled)
        {
            skin->draw3DSunkenPane(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), true, true, r,
                                   &m_absoluteClippingRect);
            textColor = EGUI_DEFAULT_COLOR_HIGHLIGHT_TEXT;
        }
        if (!item.Enabled)
            textColor = EGUI_DEFAULT_COLOR_GRAY_TEXT;
        if (font)
            font->draw(item.Text.c_str(), r, skin->getColor(textColor), true, true, &m_absoluteClippingRect);
    }

    IGUIElement::draw();
}

bool CGUIMenu::onPress(const core::position2d<s32>& point)
{
    // The first press gives the bar focus and raises it above its siblings.
    if (!m_environment->hasFocus(this))
    {
        m_environment->setFocus(this);
        if (m_parent)
            m_parent->bringToFront(this);
    }

    const bool wasOpen = hasOpenSubMenu();
    if (m_absoluteClippingRect.isPointInside(point))
    {
        // A press on the bar opens the item's sub menu, or closes the one that was open.
        highlight(point, true);
        if (wasOpen)
            closeAllSubMenus();
        return true;
    }

    const u32 taken = sendClick(point);
    // Focus is given up when sendClick returns 0 or 1.
    if ((taken == 0 || taken == 1) && m_environment->hasFocus(this))
        m_environment->removeFocus(this);
    highlight(point, true);
    return true;
}

bool CGUIMenu::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Caller == this)
    {
        // Focus moving to an element that isBelow does not accept closes every sub menu and clears
        // the highlight.
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_FOCUS_LOST && !isBelow(event.GUIEvent.Element))
        {
            closeAllSubMenus();
            m_highlightedItem = -1;
        }
        else if (event.GUIEvent.Kind == EGUI_EVENT_KIND_FOCUS_GAINED)
        {
            // Without a parent, gaining focus is left unhandled.
            if (!m_parent)
                return false;
            m_parent->bringToFront(this);
        }
    }
    else if (event.EventType == EET_MOUSE_INPUT_EVENT)
    {
        const core::position2d<s32> point(event.MouseInput.X, event.MouseInput.Y);
        if (event.MouseInput.Kind == EMIE_LMOUSE_PRESSED_DOWN)
        {
            // Whoever hears of a choice may remove the bar: it lasts until this returns.
            grab();
            onPress(point);
            drop();
            return true;
        }
        if (event.MouseInput.Kind == EMIE_MOUSE_MOVED)
        {
            if (m_environment->hasFocus(this))
                highlight(point, hasOpenSubMenu());
            return true;
        }
    }
    return IGUIElement::OnEvent(event);
}
} // namespace gui
} // namespace irr
