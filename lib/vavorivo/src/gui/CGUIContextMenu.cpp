/*
 * Implements a text field that can hold one line or many, with a cursor, a marked range, clipboard
 * commands, word wrap and a password mode. The text lives in m_text. While lineMode() holds,
 * breakText splits it into m_brokenText lines and records each line's first index in
 * m_brokenTextPositions. setTextRect turns a line number into its on-screen rectangle in
 * m_currentTextRect, using the alignment and the scroll offsets. Key and mouse handlers change the
 * text, cursor and marks, re-break the text when it changed, and call calculateScrollPos to keep
 * the cursor in view. draw re-breaks when the font has changed, then paints the lines, the marked
 * range and a blinking cursor.
 */
#include "CGUIContextMenu.h"

#include "GUIAttributeKeys.h"
#include "GUIHeldReference.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"
#include "MathUtil.h"
#include "OsServices.h"

namespace irr
{
namespace gui
{
// Lays out before taking the focus, so the rectangle already fits the items. With no items and a
// menu font this gives a width of 100 and a height of max(3 + 5, 10) = 10. noClip lets the menu
// and its sub menus, which open to the right, draw outside the parent's clipping.
CGUIContextMenu::CGUIContextMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                                 const core::rect<s32>& rectangle, bool takeFocus, bool acceptsFocus)
    : IGUIContextMenu(environment, parent, id, rectangle), m_highlightedItem(-1), m_position(rectangle.UpperLeftCorner),
      m_highlightTime(0), m_eventParent(nullptr), m_acceptsFocus(acceptsFocus), m_currentFont(nullptr)
{
    // Called qualified: an override in a derived menu bar cannot run while this base part is still
    // being built.
    CGUIContextMenu::recalculateSize();
    if (takeFocus)
        m_environment->setFocus(this);
    setNoClip(true);
}

CGUIContextMenu::~CGUIContextMenu()
{
    // Releases the reference each item holds on its sub menu; the font reference is released
    // after.
    for (u32 i = 0; i < m_items.size(); ++i)
        if (m_items[i].SubMenu)
            m_items[i].SubMenu->drop();
    if (m_currentFont)
        m_currentFont->drop();
}

u32 CGUIContextMenu::addItem(const wchar_t* text, s32 commandId, bool enabled, bool hasSubMenu, bool checked)
{
    SItem item;
    // A null text makes a separator with empty text. The returned index is the new item's
    // position, for example 0 for the first item added.
    item.Text = text ? text : L"";
    item.IsSeparator = text == nullptr;
    item.Enabled = enabled;
    item.Checked = checked;
    item.CommandId = commandId;
    // The sub menu takes this menu as parent and the item's command id as its element id. It
    // neither takes nor accepts the focus, and its 100x100 rectangle is replaced by
    // recalculateSize below.
    if (hasSubMenu)
    {
        // The child list and the item each hold a reference.
        item.SubMenu =
            new CGUIContextMenu(m_environment, this, commandId, core::rect<s32>(0, 0, 100, 100), false, false);
        item.SubMenu->setVisible(false);
    }
    m_items.push_back(item);
    recalculateSize();
    return m_items.size() - 1;
}

u32 CGUIContextMenu::addSeparator()
{
    // Separators carry command id -1, are enabled and have no sub menu.
    return addItem(nullptr, -1, true, false, false);
}

const wchar_t* CGUIContextMenu::getItemText(u32 index) const
{
    // Out-of-range reads do not fail: text gives null, flags give false, command ids give -1 and
    // sub menus give null.
    return index < m_items.size() ? m_items[index].Text.c_str() : nullptr;
}

void CGUIContextMenu::setItemText(u32 index, const wchar_t* text)
{
    if (index >= m_items.size())
        return;
    m_items[index].Text = text ? text : L"";
    recalculateSize();
}

bool CGUIContextMenu::isItemEnabled(u32 index) const
{
    return index < m_items.size() && m_items[index].Enabled;
}

void CGUIContextMenu::setItemEnabled(u32 index, bool enabled)
{
    if (index < m_items.size())
        m_items[index].Enabled = enabled;
}

void CGUIContextMenu::setItemChecked(u32 index, bool checked)
{
    if (index < m_items.size())
        m_items[index].Checked = checked;
}

bool CGUIContextMenu::isItemChecked(u32 index) const
{
    return index < m_items.size() && m_items[index].Checked;
}

s32 CGUIContextMenu::getItemCommandId(u32 index) const
{
    return index < m_items.size() ? m_items[index].CommandId : -1;
}

void CGUIContextMenu::setItemCommandId(u32 index, s32 id)
{
    if (index < m_items.size())
        m_items[index].CommandId = id;
}

IGUIContextMenu* CGUIContextMenu::getSubMenu(u32 index) const
{
    return index < m_items.size() ? m_items[index].SubMenu : nullptr;
}

void CGUIContextMenu::removeItem(u32 index)
{
    if (index >= m_items.size())
        return;
    // Releases the item's own reference before the item is erased, so the count the item held is
    // not lost.
    if (m_items[index].SubMenu)
        m_items[index].SubMenu->drop();
    m_items.erase(index);
    recalculateSize();
}

void CGUIContextMenu::removeAllItems()
{
    for (u32 i = 0; i < m_items.size(); ++i)
        if (m_items[i].SubMenu)
            m_items[i].SubMenu->drop();
    m_items.clear();
    recalculateSize();
}

void CGUIContextMenu::setSubMenu(u32 index, CGUIContextMenu* menu)
{
    if (index >= m_items.size())
        return;
    // The new menu is held before the old one is let go: they may be the same.
    if (menu)
    {
        menu->grab();
        menu->setVisible(false);
        // A sub menu refuses the focus, so the focus-lost branch of OnEvent never makes it remove
        // itself.
        menu->m_acceptsFocus = false;
    }
    if (m_items[index].SubMenu)
        m_items[index].SubMenu->drop();
    m_items[index].SubMenu = menu;
    // A menu that held the focus and is now a hidden sub menu hands the focus back to this menu.
    if (menu && m_environment->getFocus() == menu)
        m_environment->setFocus(this);
    recalculateSize();
}

void CGUIContextMenu::setVisible(bool visible)
{
    m_highlightedItem = -1;
    // Restarts the animation clock for icons; the highlight is cleared whether the menu is being
    // shown or hidden.
    m_highlightTime = os::Timer::getTime();
    // Each sub menu's own setVisible closes its sub menus in turn, so the whole tree below is
    // hidden.
    closeAllSubMenus();
    IGUIElement::setVisible(visible);
}

void CGUIContextMenu::setEventParent(IGUIElement* parent)
{
    m_eventParent = parent;
    // Passes the receiver down recursively, so a choice deep in the tree can still be reported
    // when its menu has no parent.
    for (u32 i = 0; i < m_items.size(); ++i)
        if (m_items[i].SubMenu)
            m_items[i].SubMenu->setEventParent(parent);
}

void CGUIContextMenu::closeAllSubMenus()
{
    for (u32 i = 0; i < m_items.size(); ++i)
        if (m_items[i].SubMenu)
            m_items[i].SubMenu->setVisible(false);
}

bool CGUIContextMenu::hasOpenSubMenu() const
{
    return openSubMenuItem() != -1;
}

s32 CGUIContextMenu::openSubMenuItem() const
{
    // Returns the first open sub menu only; highlight keeps at most one open at a time.
    for (u32 i = 0; i < m_items.size(); ++i)
        if (m_items[i].SubMenu && m_items[i].SubMenu->isVisible())
            return static_cast<s32>(i);
    return -1;
}

core::rect<s32> CGUIContextMenu::getHRect(u32 index, const core::rect<s32>& r) const
{
    const SItem& item = m_items[index];
    // The hit area spans the full menu width. For example, an item at Offset 3 that is 14 high
    // covers rows 3 to 17 below the menu's top.
    return core::rect<s32>(r.UpperLeftCorner.X, r.UpperLeftCorner.Y + item.Offset, r.LowerRightCorner.X,
                           r.UpperLeftCorner.Y + item.Offset + item.Size.Height);
}

core::rect<s32> CGUIContextMenu::getRect(u32 index, const core::rect<s32>& r) const
{
    core::rect<s32> text = getHRect(index, r);
    // The 20-pixel indent leaves room for the check mark drawn left of the text.
    text.UpperLeftCorner.X += 20;
    return text;
}

void CGUIContextMenu::recalculateSize()
{
    IGUISkin* skin = m_environment->getSkin();
    IGUIFont* font = skin ? skin->getFont(EGUI_DEFAULT_FONT_MENU) : nullptr;
    // Without a menu font the layout and size are left as they were.
    if (!font)
        return;

    // Widths start at 100 and grow to each text width plus 40; separators are 10 high and never
    // widen the menu. Two 14-high items get offsets 3 and 17, y ends at 31, and the height becomes
    // 36.
    s32 width = 100;
    s32 y = 3;
    for (u32 i = 0; i < m_items.size(); ++i)
    {
        SItem& item = m_items[i];
        if (item.IsSeparator)
            item.Size = core::dimension2d<s32>(100, 10);
        else
        {
            item.Size = font->getDimension(item.Text.c_str());
            item.Size.Width += 40;
            width = core::max_(width, item.Size.Width);
        }
        item.Offset = y;
        y += item.Size.Height;
    }
    const s32 height = core::max_(y + 5, 10);

    // Keeps the current upper-left corner; only the width and height follow the items.
    const core::position2d<s32> corner = m_relativeRect.UpperLeftCorner;
    setDesiredRect(core::rect<s32>(corner.X, corner.Y, corner.X + width, corner.Y + height));

    // Sub menus open to the right, overlapping by 5 pixels, level with their item.
    for (u32 i = 0; i < m_items.size(); ++i)
        if (CGUIContextMenu* sub = m_items[i].SubMenu)
        {
            // The sub menu keeps its own size and is placed relative to this menu, its parent. A
            // menu 120 wide puts it at x 115, level with the item's Offset.
            const s32 w = sub->getAbsoluteRect().getWidth();
            const s32 h = sub->getAbsoluteRect().getHeight();
            const s32 top = m_items[i].Offset;
            sub->setDesiredRect(core::rect<s32>(width - 5, top, width - 5 + w, top + h));
        }
}

bool CGUIContextMenu::highlight(const core::position2d<s32>& point, bool canOpenSubMenu)
{
    // An open sub menu is asked first.
    const s32 open = openSubMenuItem();
    // When the point is inside the open sub menu, this menu highlights the item that owns it, so
    // the path to the pointer stays lit.
    if (open != -1 && m_items[static_cast<u32>(open)].SubMenu->highlight(point, canOpenSubMenu))
    {
        m_highlightedItem = open;
        m_highlightTime = os::Timer::getTime();
        return true;
    }

    for (u32 i = 0; i < m_items.size(); ++i)
        if (getHRect(i, m_absoluteRect).isPointInside(point))
        {
            m_highlightedItem = static_cast<s32>(i);
            m_highlightTime = os::Timer::getTime();
            // Entering another item closes every other sub menu. With canOpenSubMenu false, the
            // item is only highlighted.
            for (u32 j = 0; j < m_items.size(); ++j)
                if (m_items[j].SubMenu && j != i)
                    m_items[j].SubMenu->setVisible(false);
            if (canOpenSubMenu && m_items[i].SubMenu)
                m_items[i].SubMenu->setVisible(true);
            return true;
        }

    // On a miss the highlight falls back to the item with the open sub menu, or -1 when none is
    // open.
    m_highlightedItem = open;
    return false;
}

u32 CGUIContextMenu::sendClick(const core::position2d<s32>& point)
{
    const s32 open = openSubMenuItem();
    if (open != -1)
    {
        CGUIContextMenu* sub = m_items[static_cast<u32>(open)].SubMenu;
        // Whoever hears of the choice may drop the sub menu; it lasts until its answer is in.
        sub->grab();
        // A sub menu returns 0 when the point is not its concern, so only a non-zero answer ends
        // the search.
        const u32 taken = sub->sendClick(point);
        sub->drop();
        if (taken)
            return taken;
    }

    // A highlight of -1 cast to u32 is larger than any item count, so no highlight also returns 0.
    if (!isPointInside(point) || static_cast<u32>(m_highlightedItem) >= m_items.size())
        return 0;
    const SItem& item = m_items[static_cast<u32>(m_highlightedItem)];
    // Returning 2 means the click landed on this menu but chose nothing; OnEvent then keeps the
    // menu open.
    if (!item.Enabled || item.IsSeparator || item.SubMenu)
        return 2;

    // Only the caller is filled in; listeners learn the item through the caller's getSelectedItem,
    // which returns m_highlightedItem.
    SEvent event = {};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.Caller = this;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.Kind = EGUI_EVENT_KIND_MENU_ITEM_SELECTED;
    // The parent is preferred; m_eventParent is used only when the menu has no parent.
    if (IGUIElement* receiver = m_parent ? m_parent : m_eventParent)
    {
        // The receiver may remove and release this menu, so a reference is held until its handler
        // returns.
        grab();
        receiver->OnEvent(event);
        drop();
    }
    return 1;
}

bool CGUIContextMenu::isBelow(const IGUIElement* element) const
{
    // The walk starts at the element's parent, so the menu itself does not count as lying below
    // itself.
    for (const IGUIElement* e = element ? element->getParent() : nullptr; e; e = e->getParent())
        if (e == this)
            return true;
    return false;
}

bool CGUIContextMenu::OnEvent(const SEvent& event)
{
    // A disabled menu handles nothing itself and only passes events on.
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    if (event.EventType == EET_GUI_EVENT)
    {
        const SEvent::SGUIEvent& gui = event.GUIEvent;
        // Only a menu that accepts the focus closes, and only when the focus moves to something
        // outside it and its sub menus.
        if (gui.Kind == EGUI_EVENT_KIND_FOCUS_LOST && gui.Caller == this && !isBelow(gui.Element) && m_acceptsFocus)
        {
            // The focus went elsewhere: the menu closes, and its choices still reach the parent.
            setEventParent(m_parent);
            // remove() may release the last reference the parent held, so one is held across the
            // call.
            grab();
            remove();
            drop();
            return false;
        }
        // A menu that refuses the focus consumes the focus-gained event instead of passing it on.
        if (gui.Kind == EGUI_EVENT_KIND_FOCUS_GAINED && gui.Caller == this && !m_acceptsFocus)
            return true;
    }
    else if (event.EventType == EET_MOUSE_INPUT_EVENT)
    {
        const core::position2d<s32> point(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Kind)
        {
        case EMIE_LMOUSE_LEFT_UP:
        {
            // Losing the focus removes the menu from the tree: it lasts until this returns.
            grab();
            const u32 taken = sendClick(point);
            // 0 (outside) and 1 (chosen) give up the focus, which closes a focus-accepting menu; 2
            // leaves it open.
            if ((taken == 0 || taken == 1) && m_environment->hasFocus(this))
                m_environment->removeFocus(this);
            drop();
            return true;
        }
        case EMIE_MOUSE_MOVED:
            // Hovering highlights and opens sub menus only while this menu has the focus.
            if (m_environment->hasFocus(this))
                highlight(point, true);
            return true;
        // Presses are consumed so elements below the menu do not react to them.
        case EMIE_LMOUSE_PRESSED_DOWN:
            return true;
        default:
            break;
        }
    }
    return IGUIElement::OnEvent(event);
}

void CGUIContextMenu::updateFont(IGUIFont* font)
{
    if (font == m_currentFont)
        return;
    // The new font is held in place of the old one, and the items are measured again with it.
    holdReference(m_currentFont, font);
    recalculateSize();
}

void CGUIContextMenu::draw()
{
    IGUISkin* skin = m_environment->getSkin();
    if (!isVisible() || !skin)
        return;

    IGUIFont* font = skin->getFont(EGUI_DEFAULT_FONT_MENU);
    // A skin font change is picked up here, so the layout matches the font before anything is
    // drawn.
    updateFont(font);
    IGUISpriteBank* bank = skin->getSpriteBank();
    const core::rect<s32>& abs = m_absoluteRect;
    const u32 now = os::Timer::getTime();

    skin->draw3DMenuPane(this, abs, nullptr);

    for (u32 i = 0; i < m_items.size(); ++i)
    {
        const SItem& item = m_items[i];
        if (item.IsSeparator)
        {
            // A separator is two one-pixel lines, shadow then highlight, inset 5 pixels and
            // centred in its 10-pixel slot.
            core::rect<s32> line(abs.UpperLeftCorner.X + 5, abs.UpperLeftCorner.Y + item.Offset + 3,
                                 abs.LowerRightCorner.X - 5, abs.UpperLeftCorner.Y + item.Offset + 4);
            skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_SHADOW), line, nullptr);
            line += core::position2d<s32>(0, 1);
            skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), line, nullptr);
            continue;
        }

        const core::rect<s32> r = getRect(i, abs);
        const bool highlighted = static_cast<s32>(i) == m_highlightedItem;
        EGUI_DEFAULT_COLOR textColor = EGUI_DEFAULT_COLOR_BUTTON_TEXT;
        // Only an enabled item gets the highlight band; a disabled one is grey whether highlighted
        // or not.
        if (highlighted && item.Enabled)
        {
            skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT),
                                  core::rect<s32>(abs.UpperLeftCorner.X + 5, r.UpperLeftCorner.Y,
                                                  abs.LowerRightCorner.X - 5, r.LowerRightCorner.Y),
                                  nullptr);
            textColor = EGUI_DEFAULT_COLOR_HIGHLIGHT_TEXT;
        }
        if (!item.Enabled)
            textColor = EGUI_DEFAULT_COLOR_GRAY_TEXT;
        const video::SColor color = skin->getColor(textColor);

        if (font)
            font->draw(item.Text.c_str(), r, color, false, true, nullptr);

        if (!bank)
            continue;
        // The highlighted item's icons animate from the time it was highlighted.
        const u32 start = highlighted ? m_highlightTime : 0;
        const u32 current = highlighted ? now : 0;
        // The middle row of the text area is used for both icons.
        const s32 middleY = (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2;
        if (item.SubMenu)
            bank->draw2DSprite(skin->getIcon(EGUI_DEFAULT_ICON_CURSOR_RIGHT),
                               core::position2d<s32>((2 * r.LowerRightCorner.X - 15) / 2, middleY), nullptr, color,
                               start, current, highlighted, true);
        if (item.Checked)
            bank->draw2DSprite(skin->getIcon(EGUI_DEFAULT_ICON_CHECK_BOX_CHECKED),
                               core::position2d<s32>((2 * r.UpperLeftCorner.X - 15) / 2, middleY), nullptr, color,
                               start, current, highlighted, true);
    }

    // Children, including the sub menus, are drawn after the pane so they lie on top of it.
    IGUIElement::draw();
}

void CGUIContextMenu::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addPosition2d("Position", m_position);

    // ParentItem is the owner's item index for this sub menu; if no item points here, it equals
    // the owner's item count.
    if (m_parent &&
        (m_parent->getType() == EGUI_ELEMENT_TYPE_CONTEXT_MENU || m_parent->getType() == EGUI_ELEMENT_TYPE_MENU))
    {
        const auto* owner = static_cast<const CGUIContextMenu*>(m_parent);
        u32 i = 0;
        while (i < owner->m_items.size() && owner->m_items[i].SubMenu != this)
            ++i;
        out->addInt("ParentItem", static_cast<s32>(i));
    }

    // Separators write only their flag, since they have no text, id or state.
    out->addInt("ItemCount", static_cast<s32>(m_items.size()));
    for (u32 i = 0; i < m_items.size(); ++i)
    {
        const SItem& item = m_items[i];
        out->addBool(indexedKey("IsSeparator", i).c_str(), item.IsSeparator);
        if (item.IsSeparator)
            continue;
        out->addString(indexedKey("Text", i).c_str(), item.Text.c_str());
        out->addInt(indexedKey("CommandID", i).c_str(), item.CommandId);
        out->addBool(indexedKey("Enabled", i).c_str(), item.Enabled);
    }
}

void CGUIContextMenu::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    m_position = in->getAttributeAsPosition2d("Position");

    // Hooks this menu back onto its owner's item; setSubMenu ignores an index out of range.
    if (m_parent &&
        (m_parent->getType() == EGUI_ELEMENT_TYPE_CONTEXT_MENU || m_parent->getType() == EGUI_ELEMENT_TYPE_MENU))
        static_cast<CGUIContextMenu*>(m_parent)->setSubMenu(static_cast<u32>(in->getAttributeAsInt("ParentItem")),
                                                            this);

    // Items are rebuilt without sub menus. Each sub menu attaches itself through its own
    // ParentItem when it is read.
    removeAllItems();
    const u32 count = boundedCount(in, "ItemCount");
    for (u32 i = 0; i < count; ++i)
    {
        if (in->getAttributeAsBool(indexedKey("IsSeparator", i).c_str()))
            addSeparator();
        else
            addItem(in->getAttributeAsStringW(indexedKey("Text", i).c_str()).c_str(),
                    in->getAttributeAsInt(indexedKey("CommandID", i).c_str()),
                    in->getAttributeAsBool(indexedKey("Enabled", i).c_str()), false,
                    in->getAttributeAsBool(indexedKey("Checked", i).c_str()));
    }
    recalculateSize();
}
} // namespace gui
} // namespace irr
