/*
 * Combo box that keeps its own item strings and a selected index, with -1 meaning none. It shows
 * the selection in a static text beside a drop-down button, and opens a temporary CGUIListBox
 * child below itself to choose from. openCloseMenu both creates and removes that list. m_listBox
 * is the only handle to it and is cleared whenever the list goes away, including through
 * removeChild. OnEvent splits the work among onKey, onMouse and onGUI. Keyboard and wheel moves
 * that change the selection, and any choice made in the list, send a combo-box-changed event.
 * Items, selection and text alignment are saved and restored as attributes.
 */
#include "CGUIComboBox.h"

#include "CGUIListBox.h"
#include "CGUISkin.h"
#include "GUIAttributeKeys.h"
#include "GUIButtonIcon.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IGUIStaticText.h"
#include "MathUtil.h"

namespace irr
{
namespace gui
{
namespace
{
//! The open list shows at most this many rows.
const u32 MaxListRows = 5;
} // namespace

CGUIComboBox::CGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : IGUIComboBox(environment, parent, id, rectangle), m_listButton(nullptr), m_selectedText(nullptr),
      m_listBox(nullptr), m_selected(-1), m_hasFocus(false), m_lastFocus(nullptr), m_hAlign(EGUI_ALIGNMENT_UPPER_LEFT),
      m_vAlign(EGUI_ALIGNMENT_CENTER)
{
    IGUISkin* skin = environment->getSkin();
    const s32 w = rectangle.getWidth();
    const s32 h = rectangle.getHeight();
    const s32 b = CGUISkin::sizeOf(skin, EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH);

    // The button is flush with the right edge, with 2-pixel margins. For example, w = 100 and b =
    // 16 give x from 82 to 98.
    m_listButton = environment->addButton(core::rect<s32>(w - b - 2, 2, w - 2, h - 2), this, -1, L"", nullptr);
    setButtonIcon(m_listButton, skin, EGUI_DEFAULT_ICON_CURSOR_DOWN);
    m_listButton->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                               EGUI_ALIGNMENT_LOWER_RIGHT);
    m_listButton->setSubElement(true);
    m_listButton->setTabStop(false);
    // The button and the text are grabbed here and dropped in the destructor. The list box is
    // never grabbed this way.
    m_listButton->grab();

    const s32 buttonWidth = m_listButton->getAbsoluteRect().getWidth();
    // The text fills the space left of the button, using the button's actual width after it was
    // added.
    m_selectedText = environment->addStaticText(L"", core::rect<s32>(2, 2, w - buttonWidth - 2, h - 2), false, false,
                                                this, -1, false);
    m_selectedText->setSubElement(true);
    m_selectedText->setAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                                 EGUI_ALIGNMENT_LOWER_RIGHT);
    m_selectedText->setTextAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_CENTER);
    m_selectedText->enableOverrideColor(true);
    m_selectedText->grab();

    // The list opens below the box and may reach outside the parent.
    setNoClip(true);
    setTabStop(true);
    setTabOrder(-1);
}

CGUIComboBox::~CGUIComboBox()
{
    m_selectedText->drop();
    m_listButton->drop();
}

void CGUIComboBox::removeChild(IGUIElement* child)
{
    // The open list may be taken away by others: it is forgotten, not used after it is gone.
    if (child && child == m_listBox)
        m_listBox = nullptr;
    IGUIElement::removeChild(child);
}

const wchar_t* CGUIComboBox::getItem(u32 index) const
{
    // An out-of-range index gives nullptr rather than an error.
    return index < m_items.size() ? m_items[index].c_str() : nullptr;
}

const wchar_t* CGUIComboBox::getText() const
{
    // With no selection the result is nullptr, not an empty string.
    return m_selected >= 0 ? getItem(static_cast<u32>(m_selected)) : nullptr;
}

u32 CGUIComboBox::addItem(const wchar_t* text)
{
    m_items.push_back(core::stringw(text ? text : L""));
    // Only the first item added to an unselected box becomes selected. addItem on an empty box
    // returns 0 and selects item 0; later items leave the selection alone.
    if (m_selected == -1)
        setSelected(0);
    return m_items.size() - 1;
}

void CGUIComboBox::removeItem(u32 index)
{
    if (index >= m_items.size())
        return;
    if (m_selected == static_cast<s32>(index))
        setSelected(-1);
    m_items.erase(index);
}

void CGUIComboBox::clear()
{
    m_items.clear();
    setSelected(-1);
}

void CGUIComboBox::setSelected(s32 index)
{
    // -1 is accepted and means none. Any other out-of-range index is ignored and keeps the old
    // selection: with 3 items, setSelected(3) does nothing.
    if (index < -1 || index >= static_cast<s32>(m_items.size()))
        return;
    m_selected = index;
    m_selectedText->setText(index == -1 ? L"" : m_items[static_cast<u32>(index)].c_str());
}

void CGUIComboBox::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
    m_hAlign = horizontal;
    m_vAlign = vertical;
    m_selectedText->setTextAlignment(horizontal, vertical);
}

bool CGUIComboBox::inList(const IGUIElement* element) const
{
    // Walks from the element up through its parents. With no list open the result is always false.
    for (const IGUIElement* e = element; e && m_listBox; e = e->getParent())
        if (e == m_listBox)
            return true;
    return false;
}

void CGUIComboBox::openCloseMenu()
{
    if (m_listBox)
    {
        // The list box may be the one reporting: it stays alive until its handler returns.
        IGUIListBox* list = m_listBox;
        list->grab();
        m_environment->setFocus(this);
        if (m_listBox == list)
        {
            m_listBox = nullptr;
            list->remove();
        }
        list->drop();
        return;
    }

    // Brought to front so the list it opens draws over its siblings.
    if (m_parent)
        m_parent->bringToFront(this);

    // One to five rows: an empty box still gets one row, and 8 items give 5 rows with scrolling.
    const u32 rows = core::clamp<u32>(m_items.size(), 1, MaxListRows);
    IGUISkin* skin = m_environment->getSkin();
    IGUIFont* font = skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
    // A row is the height of "A" plus 4. Without a font each row is 1 pixel.
    const s32 rowHeight = font ? font->getDimension(L"A").Height + 4 : 1;
    const s32 h = static_cast<s32>(rows) * rowHeight;
    const s32 w = m_absoluteRect.getWidth();
    const s32 top = m_absoluteRect.getHeight();

    CGUIListBox* list =
        new CGUIListBox(m_environment, this, -1, core::rect<s32>(0, top, w, top + h), false, true, true);
    list->setSubElement(true);
    // The reference from new is dropped, so the list lives only through its parent; m_listBox does
    // not own it.
    list->drop();
    m_listBox = list;
    for (u32 i = 0; i < m_items.size(); ++i)
        list->addItem(m_items[i].c_str());
    list->setSelected(m_selected);
    // Focus moves to the list so that keys go to it while it is open.
    m_environment->setFocus(list);
}

void CGUIComboBox::settleSelection(s32 before)
{
    // Pulls the selection back into range after a move, and reports only a real change. With 3
    // items and 0 selected, KEY_UP sets -1, this resets it to 0, and no event is sent.
    if (m_selected < 0)
        setSelected(0);
    if (m_selected >= static_cast<s32>(m_items.size()))
        setSelected(static_cast<s32>(m_items.size()) - 1);
    if (m_selected != before)
        sendGUIEvent(EGUI_EVENT_KIND_COMBO_BOX_CHANGED);
}

bool CGUIComboBox::forwardToList(const SEvent& event)
{
    IGUIListBox* list = m_listBox;
    // Grabbed in case the list's own handling leads to it being closed and removed during the
    // call.
    list->grab();
    const bool taken = list->OnEvent(event);
    list->drop();
    return taken;
}

bool CGUIComboBox::onKey(const SEvent::SKeyInput& key)
{
    if (key.Key == KEY_ESCAPE && key.PressedDown && m_listBox)
    {
        openCloseMenu();
        return true;
    }
    // Key up toggles the list; both down and up are consumed, and the button's pressed look
    // follows whether a list is open.
    if (key.Key == KEY_SPACE || key.Key == KEY_RETURN)
    {
        if (!key.PressedDown)
            openCloseMenu();
        m_listButton->setPressed(m_listBox == nullptr);
        return true;
    }
    // Key releases other than Space and Return are left for the base handling.
    if (!key.PressedDown)
        return false;

    const s32 before = m_selected;
    const s32 last = static_cast<s32>(m_items.size()) - 1;
    bool navigation = true;
    switch (key.Key)
    {
    case KEY_PAGE_UP:
    case KEY_HOME:
        setSelected(0);
        break;
    case KEY_PAGE_DOWN:
    case KEY_END:
        setSelected(last);
        break;
    case KEY_UP:
        setSelected(m_selected - 1);
        break;
    case KEY_DOWN:
        setSelected(m_selected + 1);
        break;
    default:
        navigation = false;
        break;
    }
    // This also runs for keys that are not navigation keys; the selection has not moved, so no
    // event is sent.
    settleSelection(before);
    return navigation;
}

bool CGUIComboBox::onMouse(const SEvent& event)
{
    const SEvent::SMouseInput& mouse = event.MouseInput;
    const core::position2d<s32> at(mouse.X, mouse.Y);
    switch (mouse.Kind)
    {
    case EMIE_LMOUSE_LEFT_UP:
        if (m_listBox)
        {
            const core::rect<s32>& area = m_listBox->getAbsoluteRect();
            // The bounds are inclusive on all four edges, so a release on the list's lower or
            // right border still counts as inside.
            const bool inside = at.X >= area.UpperLeftCorner.X && at.X <= area.LowerRightCorner.X &&
                                at.Y >= area.UpperLeftCorner.Y && at.Y <= area.LowerRightCorner.Y;
            if (inside && forwardToList(event))
                return true;
        }
        // A release anywhere else, or one the list does not take, toggles the list. This is how a
        // click on the box opens it and a click outside closes it.
        openCloseMenu();
        return true;
    case EMIE_LMOUSE_PRESSED_DOWN:
        // A press inside the list is forwarded, and the press is consumed whether or not the list
        // takes it.
        if (m_listBox && m_listBox->isPointInside(at))
            forwardToList(event);
        return true;
    case EMIE_MOUSE_WHEEL:
    {
        const s32 before = m_selected;
        // Wheel down (a negative value) moves to the next item. At either end setSelected ignores
        // the move and settleSelection keeps the selection in range.
        setSelected(mouse.Wheel < 0.f ? m_selected + 1 : m_selected - 1);
        settleSelection(before);
        return passOn(event);
    }
    default:
        return passOn(event);
    }
}

bool CGUIComboBox::onGUI(const SEvent& event)
{
    const SEvent::SGUIEvent& gui = event.GUIEvent;
    switch (gui.Kind)
    {
    case EGUI_EVENT_KIND_FOCUS_LOST:
        // The focus leaving the open list for anything but the box's own parts closes it.
        if (m_listBox && (m_environment->hasFocus(m_listBox) || inList(gui.Caller)) && gui.Element != this &&
            gui.Element != m_listButton && !inList(gui.Element))
            openCloseMenu();
        return passOn(event);
    case EGUI_EVENT_KIND_BUTTON_CLICKED:
        if (gui.Caller != m_listButton)
            return passOn(event);
        openCloseMenu();
        return true;
    case EGUI_EVENT_KIND_LIST_BOX_CHANGED:
    case EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN:
    {
        // Events from any other list box are consumed without effect.
        if (!m_listBox || gui.Caller != m_listBox)
            return true;
        const s32 chosen = m_listBox->getSelected();
        setSelected(chosen);
        // A list choice outside the items, such as -1 when the list has nothing selected, clears
        // the box's selection.
        if (m_selected != chosen)
            setSelected(-1);
        openCloseMenu();
        // Sent even when the same item is chosen again.
        sendGUIEvent(EGUI_EVENT_KIND_COMBO_BOX_CHANGED);
        return true;
    }
    default:
        return passOn(event);
    }
}

bool CGUIComboBox::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return passOn(event);
    switch (event.EventType)
    {
    case EET_KEY_INPUT_EVENT:
        // Keys that onKey does not handle go to the base handling.
        return onKey(event.KeyInput) || passOn(event);
    case EET_MOUSE_INPUT_EVENT:
        return onMouse(event);
    case EET_GUI_EVENT:
        return onGUI(event);
    default:
        return passOn(event);
    }
}

void CGUIComboBox::draw()
{
    IGUISkin* skin = m_environment->getSkin();
    if (!isVisible() || !skin)
        return;

    IGUIElement* focus = m_environment->getFocus();
    // The highlight colours are set only when the focus changes, not on every draw.
    if (focus != m_lastFocus)
    {
        m_hasFocus = false;
        // The box counts as focused when the focus is the box itself or anything below it, such as
        // the open list.
        for (const IGUIElement* e = focus; e && !m_hasFocus; e = e->getParent())
            m_hasFocus = e == this;
        m_lastFocus = focus;
        m_selectedText->setBackgroundColor(skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT));
        m_selectedText->setDrawBackground(m_hasFocus);
        m_selectedText->setOverrideColor(
            skin->getColor(m_hasFocus ? EGUI_DEFAULT_COLOR_HIGHLIGHT_TEXT : EGUI_DEFAULT_COLOR_BUTTON_TEXT));
    }

    skin->draw3DSunkenPane(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), true, true, m_absoluteRect,
                           &m_absoluteClippingRect);
    IGUIElement::draw();
}

void CGUIComboBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addEnum("HTextAlign", m_hAlign, GUIAlignmentNames);
    out->addEnum("VTextAlign", m_vAlign, GUIAlignmentNames);
    out->addInt("Selected", m_selected);
    out->addInt("ItemCount", static_cast<s32>(m_items.size()));
    for (u32 i = 0; i < m_items.size(); ++i)
        out->addString(indexedKey("Item", i, "Text").c_str(), m_items[i].c_str());
}

void CGUIComboBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    setTextAlignment(static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("HTextAlign", GUIAlignmentNames)),
                     static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("VTextAlign", GUIAlignmentNames)));
    // Cleared first so the loaded items replace the current ones. The first addItem selects item
    // 0, and the stored "Selected" value then replaces that; an out-of-range value is ignored and
    // leaves item 0.
    clear();
    const u32 count = boundedCount(in, "ItemCount");
    for (u32 i = 0; i < count; ++i)
        addItem(in->getAttributeAsStringW(indexedKey("Item", i, "Text").c_str()).c_str());
    setSelected(in->getAttributeAsInt("Selected"));
}
} // namespace gui
} // namespace irr
