/*
 * Implements a list box of text rows with optional sprite-bank icons, a child scroll bar, and
 * selection by mouse, keys and type-ahead. Items live in m_items. Every change to their count
 * calls recalculateItemHeight, which sizes the scroll range from the row height and shows the bar
 * only when the rows overflow. Selection changes pass through recalculateScrollPos so the selected
 * row is scrolled into view, and they reach the parent as list box events through sendGUIEvent.
 * The mouse and key handlers share m_selected, m_selectTime and m_selecting. Serialization writes
 * each item's text and override colours under indexed keys, which deserialization reads back.
 */
#include "CGUIListBox.h"

#include "CGUIScrollBar.h"
#include "GUIAttributeKeys.h"
#include "GUIHeldReference.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"
#include "OsServices.h"

#include <cmath>
#include <string>

namespace irr
{
namespace gui
{
namespace
{
//! A second choice of the same item within this time counts as choosing it again.
const u32 SELECT_AGAIN_MS = 500;
//! Type-ahead characters further apart start a new search.
const u32 TYPE_AHEAD_MS = 500;
//! Scroll distance of one wheel step.
const s32 WHEEL_STEP = 10;

// Attribute names for an override's Use flag and colour, plus the skin colour used when no
// override is set. EGUI_LISTBOX_COLOR values index COLOR_KINDS directly, so its rows must follow
// the enum's order.
struct ColorKind
{
    const char* use;
    const char* color;
    EGUI_DEFAULT_COLOR skin;
};
const ColorKind COLOR_KINDS[EGUI_LISTBOX_COLOR_COUNT] = {
    {"UseColText", "ColText", EGUI_DEFAULT_COLOR_BUTTON_TEXT},
    {"UseColTextHl", "ColTextHl", EGUI_DEFAULT_COLOR_HIGHLIGHT_TEXT},
    {"UseColIcon", "ColIcon", EGUI_DEFAULT_COLOR_ICON},
    {"UseColIconHl", "ColIconHl", EGUI_DEFAULT_COLOR_ICON_HIGHLIGHT},
};

wchar_t foldAsciiLetter(wchar_t c)
{
    // Only A to Z are folded; every other character is compared unchanged.
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

//! text begins with prefix, ignoring the case of A to Z.
bool beginsWithFolded(const core::stringw& text, const core::stringw& prefix)
{
    // Example: "apple" begins with "Ap", but "Ap" does not begin with "apple" because it is
    // shorter.
    if (text.size() < prefix.size())
        return false;
    for (u32 i = 0; i < prefix.size(); ++i)
        if (foldAsciiLetter(text[i]) != foldAsciiLetter(prefix[i]))
            return false;
    return true;
}

core::stringc indexed(const char* key, u32 i)
{
    // Serialize and deserialize both build their per-item keys here, so the names they use always
    // match.
    return indexedKey(key, i);
}

//! The wheel's scroll steps as an integer; values that are not finite or out of range are clamped.
s32 wheelSteps(f32 wheel)
{
    // NaN counts as no movement. The limit keeps the cast to s32 defined, and the cast truncates
    // toward zero, so 2.7 gives 2 and -0.5 gives 0.
    if (std::isnan(wheel))
        return 0;
    const f32 limit = 1.0e6f;
    if (wheel > limit)
        wheel = limit;
    if (wheel < -limit)
        wheel = -limit;
    return static_cast<s32>(wheel);
}
} // namespace

CGUIListBox::CGUIListBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, core::rect<s32> rectangle,
                         bool clip, bool drawBack, bool moveOverSelect)
    : IGUIListBox(environment, parent, id, rectangle), m_selected(-1), m_itemHeight(0), m_totalItemHeight(0),
      m_itemsIconWidth(0), m_font(nullptr), m_iconBank(nullptr), m_scrollBar(nullptr), m_selecting(false),
      m_drawBack(drawBack), m_moveOverSelect(moveOverSelect), m_selectTime(0), m_autoScroll(true), m_lastKeyTime(0)
{
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    // Without a skin, the bar is 16 pixels wide.
    const s32 s = skin ? skin->getSize(EGUI_DEFAULT_SIZE_SCROLL_BAR_SIZE) : 16;
    const s32 w = m_relativeRect.getWidth();
    const s32 h = m_relativeRect.getHeight();
    // The bar sits along the right edge at full height. The reference returned by new is dropped
    // in the destructor.
    m_scrollBar = new CGUIScrollBar(false, m_environment, this, 0, core::rect<s32>(w - s, 0, w, h), !clip);
    m_scrollBar->setSubElement(true);
    m_scrollBar->setTabStop(false);
    m_scrollBar->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                              EGUI_ALIGNMENT_LOWER_RIGHT);
    m_scrollBar->setVisible(false);
    m_scrollBar->setPos(0);

    setNoClip(!clip);
    setTabStop(true);
    setTabOrder(-1);
    // Computes m_absoluteRect before recalculateItemHeight reads its height. recalculateItemHeight
    // needs the bar to exist, so both calls must follow its creation.
    IGUIElement::updateAbsolutePosition();
    recalculateItemHeight();
}

CGUIListBox::~CGUIListBox()
{
    if (m_scrollBar)
        m_scrollBar->drop();
    if (m_font)
        m_font->drop();
    if (m_iconBank)
        m_iconBank->drop();
}

const wchar_t* CGUIListBox::getListItem(u32 index) const
{
    // Out-of-range indices give nullptr rather than text.
    return index < m_items.size() ? m_items[index].Text.c_str() : nullptr;
}

s32 CGUIListBox::getIcon(u32 index) const
{
    return index < m_items.size() ? m_items[index].Icon : -1;
}

u32 CGUIListBox::addItem(const wchar_t* text, s32 icon)
{
    SListBoxItem item;
    // A null text is stored as an empty string. The shared icon column only grows to fit this
    // item's icon and never shrinks.
    item.Text = text ? text : L"";
    item.Icon = icon;
    m_items.push_back(item);
    recalculateItemHeight();
    recalculateItemWidth(icon);
    return m_items.size() - 1;
}

s32 CGUIListBox::insertItem(u32 index, const wchar_t* text, s32 icon)
{
    // An index past the end appends the item.
    if (index > m_items.size())
        index = m_items.size();
    SListBoxItem item;
    item.Text = text ? text : L"";
    item.Icon = icon;
    m_items.insert(item, index);
    recalculateItemHeight();
    recalculateItemWidth(icon);
    return static_cast<s32>(index);
}

void CGUIListBox::setItem(u32 index, const wchar_t* text, s32 icon)
{
    if (index >= m_items.size())
        return;
    m_items[index].Text = text ? text : L"";
    m_items[index].Icon = icon;
    recalculateItemHeight();
    recalculateItemWidth(icon);
}

void CGUIListBox::removeItem(u32 index)
{
    if (index >= m_items.size())
        return;
    // Removing the selected row clears the selection. Removing a row above it shifts the selection
    // up by one so the same item stays selected; for example, with 3 selected, removing 1 leaves
    // 2.
    if (static_cast<s32>(index) == m_selected)
        m_selected = -1;
    else if (m_selected > 0 && static_cast<s32>(index) < m_selected)
    {
        --m_selected;
        m_selectTime = os::Timer::getTime();
    }
    m_items.erase(index);
    // The icon column keeps its width even if the widest icon's item was removed.
    recalculateItemHeight();
}

void CGUIListBox::swapItems(u32 index1, u32 index2)
{
    if (index1 >= m_items.size() || index2 >= m_items.size())
        return;
    // Selection is left by index, so after a swap it names the other item.
    const SListBoxItem dummy = m_items[index1];
    m_items[index1] = m_items[index2];
    m_items[index2] = dummy;
}

void CGUIListBox::clear()
{
    m_items.clear();
    // Only clear shrinks the icon column back to zero.
    m_itemsIconWidth = 0;
    m_selected = -1;
    if (m_scrollBar)
        m_scrollBar->setPos(0);
    recalculateItemHeight();
}

void CGUIListBox::setSelected(s32 index)
{
    // The cast turns every negative index into a large value, so -1, -5 and any index at or past
    // the count all become no selection.
    m_selected = static_cast<u32>(index) < m_items.size() ? index : -1;
    m_selectTime = os::Timer::getTime();
    recalculateScrollPos();
}

void CGUIListBox::setSpriteBank(IGUISpriteBank* bank)
{
    holdReference(m_iconBank, bank);
}

void CGUIListBox::setItemOverrideColor(u32 index, const video::SColor& color)
{
    for (s32 k = 0; k < EGUI_LISTBOX_COLOR_COUNT; ++k)
        setItemOverrideColor(index, static_cast<EGUI_LISTBOX_COLOR>(k), color);
}

void CGUIListBox::setItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType, const video::SColor& color)
{
    // Colour kinds outside the table are ignored, as in the other override accessors.
    if (index >= m_items.size() || colorType < 0 || colorType >= EGUI_LISTBOX_COLOR_COUNT)
        return;
    m_items[index].OverrideColors[colorType].Use = true;
    m_items[index].OverrideColors[colorType].Color = color;
}

void CGUIListBox::clearItemOverrideColor(u32 index)
{
    for (s32 k = 0; k < EGUI_LISTBOX_COLOR_COUNT; ++k)
        clearItemOverrideColor(index, static_cast<EGUI_LISTBOX_COLOR>(k));
}

void CGUIListBox::clearItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType)
{
    if (index >= m_items.size() || colorType < 0 || colorType >= EGUI_LISTBOX_COLOR_COUNT)
        return;
    m_items[index].OverrideColors[colorType].Use = false;
}

bool CGUIListBox::hasItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const
{
    if (index >= m_items.size() || colorType < 0 || colorType >= EGUI_LISTBOX_COLOR_COUNT)
        return false;
    return m_items[index].OverrideColors[colorType].Use;
}

video::SColor CGUIListBox::getItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const
{
    if (index >= m_items.size() || colorType < 0 || colorType >= EGUI_LISTBOX_COLOR_COUNT)
        return video::SColor();
    return m_items[index].OverrideColors[colorType].Color;
}

video::SColor CGUIListBox::getItemDefaultColor(EGUI_LISTBOX_COLOR colorType) const
{
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    if (!skin || colorType < 0 || colorType >= EGUI_LISTBOX_COLOR_COUNT)
        return video::SColor();
    return skin->getColor(COLOR_KINDS[colorType].skin);
}

video::SColor CGUIListBox::itemColor(const SListBoxItem& item, EGUI_LISTBOX_COLOR kind) const
{
    // No range check is made here; the draw code passes only valid kinds.
    return item.OverrideColors[kind].Use ? item.OverrideColors[kind].Color : getItemDefaultColor(kind);
}

bool CGUIListBox::getSerializationLabels(EGUI_LISTBOX_COLOR colorType, core::stringc& useColorLabel,
                                         core::stringc& colorLabel)
{
    if (colorType < 0 || colorType >= EGUI_LISTBOX_COLOR_COUNT)
        return false;
    useColorLabel = COLOR_KINDS[colorType].use;
    colorLabel = COLOR_KINDS[colorType].color;
    return true;
}

void CGUIListBox::recalculateItemHeight()
{
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    IGUIFont* font = skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
    // Row height is re-measured only when the skin's font object changed, as the height of "A"
    // plus 4. Example: a 12-pixel font gives 16, and 10 items make 160. In a 100-pixel box, the
    // bar's max becomes 60 and the bar is shown; with fewer rows the max goes negative and the bar
    // is hidden.
    if (font != m_font)
    {
        m_itemHeight = 0;
        holdReference(m_font, font);
        if (m_font)
            m_itemHeight = m_font->getDimension(L"A").Height + 4;
    }
    m_totalItemHeight = m_itemHeight * static_cast<s32>(m_items.size());
    m_scrollBar->setMax(m_totalItemHeight - m_absoluteRect.getHeight());
    m_scrollBar->setVisible(m_totalItemHeight > m_absoluteRect.getHeight());
}

void CGUIListBox::recalculateItemWidth(s32 icon)
{
    // Icons without a bank, a sprite, frames or a valid rectangle leave the width unchanged.
    // Example: icons 16 and 24 wide leave 24.
    if (!m_iconBank || icon < 0 || static_cast<u32>(icon) >= m_iconBank->getSprites().size())
        return;
    const SBankSprite& sprite = m_iconBank->getSprites()[icon];
    if (sprite.Frames.size() == 0)
        return;
    const u32 rectNumber = sprite.Frames[0].rectNumber;
    if (rectNumber >= m_iconBank->getPositions().size())
        return;
    const s32 w = m_iconBank->getPositions()[rectNumber].getWidth();
    if (w > m_itemsIconWidth)
        m_itemsIconWidth = w;
}

void CGUIListBox::recalculateScrollPos()
{
    if (!m_autoScroll)
        return;
    // Example: row 16, box 100, selection 10 gives a target of 160. At scroll position 0 the
    // offset is 160, which is more than 84, so the position becomes 160 + 16 - 100 = 76, putting
    // the row's bottom at the box's bottom. With no selection, the target is the list's end.
    const s32 target = m_selected == -1 ? m_totalItemHeight : m_selected * m_itemHeight;
    const s32 offset = target - m_scrollBar->getPos();
    if (offset < 0)
        m_scrollBar->setPos(target);
    else if (offset > m_absoluteRect.getHeight() - m_itemHeight)
        m_scrollBar->setPos(target + m_itemHeight - m_absoluteRect.getHeight());
}

void CGUIListBox::selectNew(s32 y, bool onlyHover)
{
    const u32 now = os::Timer::getTime();
    const s32 old = m_selected;
    if (m_itemHeight != 0)
        m_selected = (y - m_absoluteRect.UpperLeftCorner.Y - 1 + m_scrollBar->getPos()) / m_itemHeight;
    const s32 count = static_cast<s32>(m_items.size());
    if (m_selected < 0)
        m_selected = 0;
    // On an empty list, count - 1 makes the selection -1.
    if (m_selected >= count)
        m_selected = count - 1;
    recalculateScrollPos();

    if (m_parent && !onlyHover)
        sendGUIEvent(m_selected == old && now < m_selectTime + SELECT_AGAIN_MS ? EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN
                                                                               : EGUI_EVENT_KIND_LIST_BOX_CHANGED);
    m_selectTime = now;
}

bool CGUIListBox::OnEvent(const SEvent& event)
{
    // A parent may remove this list box while it hears one of its reports; the handler's work
    // after the report still needs the list box.
    grab();
    const bool handled = onEvent(event);
    drop();
    return handled;
}

bool CGUIListBox::onEvent(const SEvent& event)
{
    // A disabled list box leaves every event to the base element.
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType)
    {
    case EET_MOUSE_INPUT_EVENT:
    {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Kind)
        {
        case EMIE_LMOUSE_PRESSED_DOWN:
            // Pressing only starts a drag; the row is chosen on release or while moving.
            m_selecting = true;
            return true;
        case EMIE_LMOUSE_LEFT_UP:
            m_selecting = false;
            if (isPointInside(p))
                selectNew(event.MouseInput.Y);
            return true;
        case EMIE_MOUSE_MOVED:
            // Drag or move-over selection follows the pointer without telling the parent.
            if ((m_selecting || m_moveOverSelect) && isPointInside(p))
            {
                selectNew(event.MouseInput.Y, true);
                return true;
            }
            break;
        case EMIE_MOUSE_WHEEL:
            // Each positive wheel step scrolls up by WHEEL_STEP pixels.
            m_scrollBar->setPos(m_scrollBar->getPos() - wheelSteps(event.MouseInput.Wheel) * WHEEL_STEP);
            return true;
        default:
            break;
        }
        break;
    }

    case EET_KEY_INPUT_EVENT:
        if (event.KeyInput.PressedDown)
        {
            // Navigation keys take precedence over type-ahead for the same key press.
            if (onNavigationKey(event.KeyInput.Key))
                return true;
            if (event.KeyInput.Char != 0)
            {
                typeAhead(event.KeyInput.Char);
                return true;
            }
        }
        else if (event.KeyInput.Key == KEY_SPACE || event.KeyInput.Key == KEY_RETURN)
        {
            if (m_parent)
                sendGUIEvent(EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN);
            return true;
        }
        break;

    case EET_GUI_EVENT:
        // The bar's own change events are consumed here and go no further.
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_SCROLL_BAR_CHANGED && event.GUIEvent.Caller == m_scrollBar)
            return true;
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_FOCUS_LOST && event.GUIEvent.Caller == this)
            m_selecting = false;
        break;

    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

bool CGUIListBox::onNavigationKey(s32 key)
{
    const s32 count = static_cast<s32>(m_items.size());
    // Without a font the rows have no height; a page then moves by one item.
    const s32 page = m_itemHeight > 0 ? m_absoluteRect.getHeight() / m_itemHeight : 1;
    const s32 old = m_selected;
    switch (key)
    {
    case KEY_UP:
        m_selected = old - 1;
        break;
    case KEY_DOWN:
        m_selected = old + 1;
        break;
    case KEY_HOME:
        m_selected = 0;
        break;
    case KEY_END:
        m_selected = count - 1;
        break;
    case KEY_PAGE_DOWN:
        m_selected = old + page;
        break;
    case KEY_PAGE_UP:
        m_selected = old - page;
        break;
    default:
        return false;
    }
    // The upper bound is checked first, then the lower. Example: 5 items, selection 3 and a page
    // of 6 give 9, which becomes 4. With no selection, up gives -2, which becomes 0. An empty list
    // always ends at -1.
    if (m_selected >= count)
        m_selected = count - 1;
    if (m_selected < 0 && count > 0)
        m_selected = 0;
    if (count == 0)
        m_selected = -1;
    recalculateScrollPos();
    // Changes are not reported while a drag or move-over selection is active.
    if (m_selected != old && reportsChanges())
        sendGUIEvent(EGUI_EVENT_KIND_LIST_BOX_CHANGED);
    return true;
}

void CGUIListBox::typeAhead(wchar_t ch)
{
    const u32 now = os::Timer::getTime();
    // Unsigned subtraction keeps the pause test right across a timer wrap. A pause of at least
    // TYPE_AHEAD_MS starts a new word.
    if (now - m_lastKeyTime >= TYPE_AHEAD_MS)
        m_keyBuffer = core::stringw();
    // Pressing the same single character again keeps the buffer at that character, so each press
    // moves on to the next item starting with it.
    if (!(m_keyBuffer.size() == 1 && m_keyBuffer[0] == ch))
        m_keyBuffer += ch;
    m_lastKeyTime = now;

    // With two or more characters typed, the current item is kept if it already begins with them.
    // This check is case sensitive, unlike the search below.
    if (m_selected >= 0 && m_keyBuffer.size() > 1 && m_items[m_selected].Text.size() >= m_keyBuffer.size() &&
        m_items[m_selected].Text.equalsn(m_keyBuffer, m_keyBuffer.size()))
        return;

    const s32 count = static_cast<s32>(m_items.size());
    s32 match = -1;
    // The search runs from the row after the selection to the end, then wraps from the top through
    // the selection itself, so the current item is tried last.
    for (s32 i = m_selected + 1; i < count && match < 0; ++i)
        if (beginsWithFolded(m_items[i].Text, m_keyBuffer))
            match = i;
    for (s32 i = 0; m_selected >= 0 && i <= m_selected && match < 0; ++i)
        if (beginsWithFolded(m_items[i].Text, m_keyBuffer))
            match = i;
    if (match < 0)
        return;
    // The report goes out before setSelected. setSelected always runs afterwards, updating the
    // selection time and the scroll position.
    if (match != m_selected && reportsChanges())
    {
        m_selected = match;
        sendGUIEvent(EGUI_EVENT_KIND_LIST_BOX_CHANGED);
    }
    setSelected(match);
}

void CGUIListBox::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
    // Resizing needs the bar, so this is skipped while the bar does not yet exist.
    if (m_scrollBar)
        recalculateItemHeight();
}

void CGUIListBox::draw()
{
    if (!m_isVisible)
        return;
    // Re-measuring each frame picks up a change of the skin's font.
    recalculateItemHeight();
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    if (!skin)
        return;

    const s32 barSize = skin->getSize(EGUI_DEFAULT_SIZE_SCROLL_BAR_SIZE);
    const bool barShown = m_scrollBar->isVisible();
    // Left, top and bottom lose a pixel; the right edge stays the pane's own unless the scroll
    // bar takes that side, so the pane's right border is drawn.
    core::rect<s32> clientClip(m_absoluteRect.UpperLeftCorner.X + 1, m_absoluteRect.UpperLeftCorner.Y + 1,
                               m_absoluteRect.LowerRightCorner.X - (barShown ? barSize : 0),
                               m_absoluteRect.LowerRightCorner.Y - 1);
    clientClip.clipAgainst(m_absoluteClippingRect);

    skin->draw3DSunkenPane(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), true, m_drawBack, m_absoluteRect,
                           &clientClip);

    core::rect<s32> row;
    row.UpperLeftCorner.X = m_absoluteRect.UpperLeftCorner.X + 1;
    row.LowerRightCorner.X = m_absoluteRect.LowerRightCorner.X - (barShown ? barSize : 0);
    // Rows start above the box by the scroll position. Example: with scroll 32 and rows of 16, the
    // third row's top is at the box's top.
    row.UpperLeftCorner.Y = m_absoluteRect.UpperLeftCorner.Y - m_scrollBar->getPos();
    row.LowerRightCorner.Y = row.UpperLeftCorner.Y + m_itemHeight;

    const u32 now = os::Timer::getTime();
    for (u32 i = 0; i < m_items.size(); ++i)
    {
        // Only rows that overlap the box are drawn; the others just advance the row rectangle.
        if (row.LowerRightCorner.Y >= m_absoluteRect.UpperLeftCorner.Y &&
            row.UpperLeftCorner.Y <= m_absoluteRect.LowerRightCorner.Y)
        {
            const SListBoxItem& item = m_items[i];
            const bool selected = static_cast<s32>(i) == m_selected;
            if (selected)
                skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT), row, &clientClip);
            if (m_font)
            {
                core::rect<s32> textRect = row;
                textRect.UpperLeftCorner.X += 3;
                if (m_iconBank && item.Icon >= 0)
                {
                    // Icons are centred in a column as wide as the widest icon, so all texts start
                    // at the same x.
                    const core::position2di centre(textRect.UpperLeftCorner.X + m_itemsIconWidth / 2,
                                                   row.UpperLeftCorner.Y + row.getHeight() / 2);
                    m_iconBank->draw2DSprite(
                        static_cast<u32>(item.Icon), centre, &clientClip,
                        itemColor(item, selected ? EGUI_LISTBOX_COLOR_ICON_HL : EGUI_LISTBOX_COLOR_ICON),
                        selected ? m_selectTime : 0, selected ? now : 0, false, true);
                }
                // Text starts 3 pixels past the icon column, which itself starts 3 pixels inside
                // the row.
                textRect.UpperLeftCorner.X += m_itemsIconWidth + 3;
                m_font->draw(item.Text.c_str(), textRect,
                             itemColor(item, selected ? EGUI_LISTBOX_COLOR_TEXT_HL : EGUI_LISTBOX_COLOR_TEXT), false,
                             true, &clientClip);
            }
        }
        row.UpperLeftCorner.Y += m_itemHeight;
        row.LowerRightCorner.Y += m_itemHeight;
    }
    IGUIElement::draw();
}

void CGUIListBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("DrawBack", m_drawBack);
    out->addBool("MoveOverSelect", m_moveOverSelect);
    out->addBool("AutoScroll", m_autoScroll);
    // Each item writes its text and a Use flag for every colour kind, and a colour only where its
    // flag is set. Icons are not written.
    out->addInt("ItemCount", static_cast<s32>(m_items.size()));
    for (u32 i = 0; i < m_items.size(); ++i)
    {
        out->addString(indexed("text", i).c_str(), m_items[i].Text.c_str());
        for (s32 k = 0; k < EGUI_LISTBOX_COLOR_COUNT; ++k)
        {
            const SListBoxItemColor& c = m_items[i].OverrideColors[k];
            out->addBool(indexed(COLOR_KINDS[k].use, i).c_str(), c.Use);
            if (c.Use)
                out->addColor(indexed(COLOR_KINDS[k].color, i).c_str(), c.Color);
        }
    }
}

void CGUIListBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    // The old items, selection and icon width are dropped before anything is read.
    clear();
    m_drawBack = in->getAttributeAsBool("DrawBack");
    m_moveOverSelect = in->getAttributeAsBool("MoveOverSelect");
    m_autoScroll = in->getAttributeAsBool("AutoScroll");
    IGUIElement::deserializeAttributes(in, options);

    // A count larger than the list could hold reads only as many items as there are attributes.
    s32 count = in->getAttributeAsInt("ItemCount");
    const s32 limit = static_cast<s32>(in->getAttributeCount());
    if (count > limit)
        count = limit;
    for (s32 i = 0; i < count; ++i)
    {
        const u32 n = static_cast<u32>(i);
        // Items are rebuilt without icons. A colour is read only where its Use flag reads true.
        addItem(in->getAttributeAsStringW(indexed("text", n).c_str()).c_str());
        for (s32 k = 0; k < EGUI_LISTBOX_COLOR_COUNT; ++k)
        {
            SListBoxItemColor& c = m_items[n].OverrideColors[k];
            c.Use = in->getAttributeAsBool(indexed(COLOR_KINDS[k].use, n).c_str());
            if (c.Use)
                c.Color = in->getAttributeAsColor(indexed(COLOR_KINDS[k].color, n).c_str());
        }
    }
}
} // namespace gui
} // namespace irr
