/*
 * A tab control keeps its CGUITab pages in m_tabs, indexed by tab number and possibly with null
 * gaps, shows only the active page, and draws a row of tab buttons along its top or bottom. Each
 * button's width is its caption width plus m_tabExtraWidth, and the row is laid out from
 * m_currentScrollTabIndex. When the row overflows, two scroll buttons step that index.
 * recalculateScrollBar updates their visibility after changes to tabs, sizes or position. The
 * control holds a reference on each tab in m_tabs and on both scroll buttons.
 */
#include "CGUITabControl.h"

#include "CGUITab.h"
#include "GUIButtonIcon.h"
#include "IAttributes.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "MathUtil.h"
#include "OsServices.h"

#include <initializer_list>

namespace irr
{
namespace gui
{
namespace
{
//! How far beyond the end of the list a tab's number may place it; a file's larger number would
//! fill the list with millions of empty entries.
const s64 MaxTabNumberGap = 256;
//! The tallest tab row: far beyond any screen, and small enough for the row's arithmetic.
const s32 MaxTabHeight = 65536;
} // namespace

CGUITabControl::CGUITabControl(IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rectangle,
                               bool fillBackground, bool border, s32 id)
    : IGUITabControl(environment, parent, id, rectangle), m_activeTab(-1), m_border(border),
      m_fillBackground(fillBackground), m_scrollControl(false), m_tabHeight(32),
      m_verticalAlignment(EGUI_ALIGNMENT_UPPER_LEFT), m_upButton(nullptr), m_downButton(nullptr), m_tabMaxWidth(0),
      m_currentScrollTabIndex(0), m_tabExtraWidth(20)
{
    // Tab height is the skin's button height plus 2, else 32.
    if (IGUISkin* skin = environment->getSkin())
        m_tabHeight = skin->getSize(EGUI_DEFAULT_SIZE_BUTTON_HEIGHT) + 2;
    m_upButton = addScrollButton(EGUI_DEFAULT_ICON_CURSOR_LEFT);
    m_downButton = addScrollButton(EGUI_DEFAULT_ICON_CURSOR_RIGHT);
    // Places the scroll buttons and sets m_tabMaxWidth, which needs the tab height found above.
    setTabVerticalAlignment(EGUI_ALIGNMENT_UPPER_LEFT);
}

IGUIButton* CGUITabControl::addScrollButton(EGUI_DEFAULT_ICON icon)
{
    // Added as a child with a placeholder rectangle; setTabVerticalAlignment gives it its real
    // place.
    IGUIButton* button = m_environment->addButton(core::rect<s32>(0, 0, 10, 10), this, -1, nullptr, nullptr);
    setButtonIcon(button, m_environment->getSkin(), icon);
    button->setVisible(false);
    button->setSubElement(true);
    button->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                         EGUI_ALIGNMENT_UPPER_LEFT);
    button->setOverrideFont(m_environment->getBuiltInFont());
    // The control keeps its own reference on each button, dropped in the destructor.
    button->grab();
    return button;
}

CGUITabControl::~CGUITabControl()
{
    for (u32 i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i])
            m_tabs[i]->drop();
    m_upButton->drop();
    m_downButton->drop();
}

IGUITab* CGUITabControl::addTab(const wchar_t* caption, s32 id)
{
    // Without a skin no tab is made.
    if (!m_environment->getSkin())
        return nullptr;

    const s32 w = m_absoluteRect.getWidth();
    const s32 h = m_absoluteRect.getHeight();
    // The page fills the control inside a 1 pixel margin, leaving the tab height for the row; a
    // 200 by 150 control with a top row of 32 gives the page (1, 32, 199, 149).
    const core::rect<s32> page = m_verticalAlignment == EGUI_ALIGNMENT_UPPER_LEFT
                                     ? core::rect<s32>(1, m_tabHeight, w - 1, h - 1)
                                     : core::rect<s32>(1, 1, w - 1, h - m_tabHeight);
    // The new tab's number is the count before it is added, which is its index.
    auto* tab = new CGUITab(getTabCount(), m_environment, this, page, id);
    tab->setText(caption);
    tab->setAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                      EGUI_ALIGNMENT_LOWER_RIGHT);
    tab->setVisible(false);
    m_tabs.push_back(tab);

    // The first tab becomes active and visible; later ones start hidden.
    if (m_activeTab == -1)
    {
        m_activeTab = 0;
        tab->setVisible(true);
    }
    recalculateScrollBar();
    return tab;
}

void CGUITabControl::addTab(CGUITab* tab)
{
    if (!tab)
        return;
    for (u32 i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] == tab)
            return;

    // Numbers below -1 count as -1, and -1 means append at the end.
    s32 number = core::max_(tab->getNumber(), -1);
    if (number == -1)
        number = getTabCount();
    // Compared in 64 bits so a large number cannot overflow; with 3 tabs, number 300 is 297 beyond
    // the end and is ignored, while 200 is placed after null entries.
    if (static_cast<s64>(number) - getTabCount() > MaxTabNumberGap)
    {
        os::Printer::log("Tab number too far beyond the tab control's tabs, tab ignored", ELL_WARNING);
        return;
    }
    tab->grab();
    tab->setNumber(number);

    // Null entries fill the list up to the number, so the index is valid.
    while (getTabCount() <= number)
        m_tabs.push_back(nullptr);
    const u32 index = static_cast<u32>(number);
    // A tab already at this number moves to the end and is renumbered; adding number 1 to tabs 0
    // to 2 moves the old tab 1 to index 3.
    if (CGUITab* other = m_tabs[index])
    {
        m_tabs.push_back(other);
        other->setNumber(getTabCount() - 1);
    }
    m_tabs[index] = tab;

    // The first tab to join becomes active, and setActiveTab then shows only it.
    if (m_activeTab == -1)
        m_activeTab = number;
    if (number == m_activeTab)
        setActiveTab(number);
}

IGUITab* CGUITabControl::getTab(s32 index) const
{
    return index >= 0 && index < getTabCount() ? m_tabs[static_cast<u32>(index)] : nullptr;
}

bool CGUITabControl::setActiveTab(s32 index)
{
    if (index < 0 || index >= getTabCount())
        return false;
    // Visibility is reset on every valid call, but the event is sent only on a real change.
    const bool changed = m_activeTab != index;
    m_activeTab = index;
    for (u32 i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i])
            m_tabs[i]->setVisible(static_cast<s32>(i) == index);
    if (changed)
        sendGUIEvent(EGUI_EVENT_KIND_TAB_CHANGED);
    return true;
}

bool CGUITabControl::setActiveTab(IGUITab* tab)
{
    for (u32 i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] && m_tabs[i] == tab)
            return setActiveTab(static_cast<s32>(i));
    return false;
}

void CGUITabControl::setTabHeight(s32 height)
{
    // The height is held between 0 and MaxTabHeight, and the scroll area becomes twice the height.
    m_tabHeight = core::clamp(height, 0, MaxTabHeight);
    m_tabMaxWidth = 2 * m_tabHeight;
    recalculateScrollBar();
}

void CGUITabControl::setTabExtraWidth(s32 extraWidth)
{
    m_tabExtraWidth = core::max_(extraWidth, 0);
    recalculateScrollBar();
}

void CGUITabControl::setTabVerticalAlignment(EGUI_ALIGNMENT alignment)
{
    m_verticalAlignment = alignment;

    IGUISkin* skin = m_environment->getSkin();
    // The scroll button size is the skin's window button width, no larger than the tab height, or
    // 16 without a skin; the scroll area is 2.5 times that, so s = 15 gives 37.
    const s32 s = skin ? core::min_(skin->getSize(EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH), m_tabHeight) : 16;
    m_tabMaxWidth = static_cast<s32>(static_cast<f32>(s) * 2.5f);
    // The buttons sit side by side, 1 pixel apart, starting m_tabMaxWidth + 1 pixels from the
    // right edge; with width 300 and s = 16, up spans 259 to 275 and down spans 276 to 292.
    const s32 x = m_relativeRect.getWidth() - m_tabMaxWidth - 1;
    s32 y;
    if (alignment == EGUI_ALIGNMENT_UPPER_LEFT)
    {
        // Centers the buttons on a top row: tab height 32 and s = 16 give y = 8.
        y = m_tabHeight / 2 - s / 2;
        for (IGUIButton* button : {m_upButton, m_downButton})
            button->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                                 EGUI_ALIGNMENT_UPPER_LEFT);
    }
    else
    {
        y = m_relativeRect.getHeight() - m_tabHeight / 2 - s / 2;
        // For a bottom row, the buttons stay anchored to the lower right corner when the control
        // resizes.
        for (IGUIButton* button : {m_upButton, m_downButton})
            button->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT,
                                 EGUI_ALIGNMENT_LOWER_RIGHT);
    }
    m_upButton->setDesiredRect(core::rect<s32>(x, y, x + s, y + s));
    m_downButton->setDesiredRect(core::rect<s32>(x + s + 1, y, x + 2 * s + 1, y + s));
    recalculateScrollBar();
}

void CGUITabControl::recalculateScrollBar()
{
    // The base's position update comes here before the buttons exist.
    if (!m_upButton || !m_downButton)
        return;
    // The buttons show while the tabs from the first do not fit, and also while scrolled away from
    // the first tab.
    m_scrollControl = needScrollControl(0, false) || m_currentScrollTabIndex > 0;
    m_upButton->setVisible(m_scrollControl);
    m_downButton->setVisible(m_scrollControl);
    // Kept last among the children so they draw over the pages.
    bringToFront(m_upButton);
    bringToFront(m_downButton);
}

s32 CGUITabControl::buttonWidth(const IGUIFont* font, const CGUITab* tab) const
{
    // A null gap gets a button of the extra width alone.
    return font->getDimension(tab ? tab->getText() : L"").Width + m_tabExtraWidth;
}

bool CGUITabControl::needScrollControl(s32 startIndex, bool withScrollControl) const
{
    const s32 count = getTabCount();
    // A start at or past the count is pulled back one and then held at 0 or above.
    if (startIndex >= count)
        --startIndex;
    if (startIndex < 0)
        startIndex = 0;

    IGUISkin* skin = m_environment->getSkin();
    IGUIFont* font = skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
    if (!font || count == 0 || startIndex >= count)
        return false;

    // Button widths add up from the left edge plus 2 until they pass the right edge, less the
    // scroll area when asked. With left 0, right 300, area 40 and tabs of 90, the sum reaches 272:
    // past 260 with the scroll area, within 300 without it.
    const s64 limit = static_cast<s64>(m_absoluteRect.LowerRightCorner.X) - (withScrollControl ? m_tabMaxWidth : 0);
    s64 pos = static_cast<s64>(m_absoluteRect.UpperLeftCorner.X) + 2;
    for (s32 i = startIndex; i < count; ++i)
    {
        pos += buttonWidth(font, m_tabs[static_cast<u32>(i)]);
        if (pos > limit)
            return true;
    }
    return false;
}

bool CGUITabControl::selectTab(core::position2d<s32> point)
{
    IGUISkin* skin = m_environment->getSkin();
    IGUIFont* font = skin ? skin->getFont(EGUI_DEFAULT_FONT_DEFAULT) : nullptr;
    if (!font)
        return false;

    const bool top = m_verticalAlignment == EGUI_ALIGNMENT_UPPER_LEFT;
    // Only clicks inside the tab row count; a scroll index at or past the count selects nothing.
    const s32 rowTop = top ? m_absoluteRect.UpperLeftCorner.Y + 2 : m_absoluteRect.LowerRightCorner.Y - m_tabHeight;
    const s32 rowBottom = top ? rowTop + m_tabHeight : m_absoluteRect.LowerRightCorner.Y;
    if (point.X < m_absoluteRect.UpperLeftCorner.X || point.X > m_absoluteRect.LowerRightCorner.X || point.Y < rowTop ||
        point.Y > rowBottom || m_currentScrollTabIndex >= getTabCount())
        return false;

    s64 pos = static_cast<s64>(m_absoluteRect.UpperLeftCorner.X) + 2;
    for (s32 i = m_currentScrollTabIndex; i < getTabCount(); ++i)
    {
        // While scrolling is on, buttons that start past the right edge cannot be hit.
        if (m_scrollControl && pos > m_absoluteRect.LowerRightCorner.X)
            return false;
        const s64 end = pos + buttonWidth(font, m_tabs[static_cast<u32>(i)]);
        // An edge shared by two buttons goes to the left one, which is tested first.
        if (point.X >= pos && point.X <= end)
        {
            setActiveTab(i);
            return true;
        }
        pos = end;
    }
    return false;
}

bool CGUITabControl::OnEvent(const SEvent& event)
{
    if (isEnabled())
    {
        if (event.EventType == EET_MOUSE_INPUT_EVENT)
        {
            // The press is taken without action; the tab changes on release over its button.
            if (event.MouseInput.Kind == EMIE_LMOUSE_PRESSED_DOWN)
                return true;
            if (event.MouseInput.Kind == EMIE_LMOUSE_LEFT_UP &&
                selectTab(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
                return true;
        }
        else if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Kind == EGUI_EVENT_KIND_BUTTON_CLICKED)
        {
            if (event.GUIEvent.Caller == m_upButton)
            {
                if (m_currentScrollTabIndex > 0)
                    --m_currentScrollTabIndex;
                recalculateScrollBar();
                return true;
            }
            if (event.GUIEvent.Caller == m_downButton)
            {
                // Scrolling right stops at the last tab, and once the tabs from the current one
                // fit beside the scroll buttons.
                if (m_currentScrollTabIndex < getTabCount() - 1 && needScrollControl(m_currentScrollTabIndex, true))
                    ++m_currentScrollTabIndex;
                recalculateScrollBar();
                return true;
            }
        }
    }
    // Unhandled events, and all events while disabled, go to the base.
    return IGUIElement::OnEvent(event);
}

void CGUITabControl::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
    recalculateScrollBar();
}

void CGUITabControl::removeChild(IGUIElement* child)
{
    bool removed = false;
    // Every entry matching the child is dropped and erased; the index advances only when nothing
    // was erased.
    for (u32 i = 0; i < m_tabs.size();)
        if (m_tabs[i] && m_tabs[i] == child)
        {
            m_tabs[i]->drop();
            m_tabs.erase(i);
            removed = true;
        }
        else
            ++i;
    // The remaining tabs are renumbered to their new indexes, closing the gap.
    if (removed)
        for (u32 i = 0; i < m_tabs.size(); ++i)
            if (m_tabs[i])
                m_tabs[i]->setNumber(static_cast<s32>(i));

    // Children that are not tabs also reach the base.
    IGUIElement::removeChild(child);
    recalculateScrollBar();
}

void CGUITabControl::draw()
{
    IGUISkin* skin = m_environment->getSkin();
    if (!isVisible() || !skin)
        return;
    IGUIFont* font = skin->getFont(EGUI_DEFAULT_FONT_DEFAULT);
    const core::rect<s32>& abs = m_absoluteRect;
    const core::rect<s32>* clip = &m_absoluteClippingRect;

    // With no tabs, the whole control is filled with the highlight color.
    if (m_tabs.empty())
        skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), abs, clip);
    if (!font)
        return;

    const bool top = m_verticalAlignment == EGUI_ALIGNMENT_UPPER_LEFT;
    core::rect<s32> button;
    button.UpperLeftCorner.Y = top ? abs.UpperLeftCorner.Y + 2 : abs.LowerRightCorner.Y - m_tabHeight - 1;
    // Every button in the row shares this vertical span.
    button.LowerRightCorner.Y = top ? button.UpperLeftCorner.Y + m_tabHeight : abs.LowerRightCorner.Y - 2;

    // The active tab's button goes last, over its neighbours.
    CGUITab* active = nullptr;
    core::rect<s32> activeButton;
    s32 pos = abs.UpperLeftCorner.X + 2;
    // The row starts at the scroll index; buttons past the right edge are still drawn, limited by
    // the clip.
    for (s32 i = m_currentScrollTabIndex; i < getTabCount(); ++i)
    {
        CGUITab* tab = m_tabs[static_cast<u32>(i)];
        button.UpperLeftCorner.X = pos;
        button.LowerRightCorner.X = pos + buttonWidth(font, tab);
        pos = button.LowerRightCorner.X;
        // The active tab is remembered and drawn raised after the rest.
        if (tab && i == m_activeTab)
        {
            active = tab;
            activeButton = button;
            continue;
        }
        skin->draw3DTabButton(this, false, button, clip, m_verticalAlignment);
        if (tab)
            font->draw(tab->getText(), button, tab->getTextColor(), true, true, clip);
    }

    // The line runs along the row's inner edge on both sides of the active button, so the active
    // tab looks joined to its page.
    const s32 lineTop = top ? button.LowerRightCorner.Y - 1 : button.UpperLeftCorner.Y - 1;
    const video::SColor lineColor =
        skin->getColor(top ? EGUI_DEFAULT_COLOR_3D_HIGHLIGHT : EGUI_DEFAULT_COLOR_3D_DARK_SHADOW);
    if (active)
    {
        // The active button grows 2 pixels on each side and 2 pixels away from the page.
        core::rect<s32> raised = activeButton;
        raised.UpperLeftCorner.X -= 2;
        raised.LowerRightCorner.X += 2;
        if (top)
            raised.UpperLeftCorner.Y -= 2;
        else
            raised.LowerRightCorner.Y += 2;
        skin->draw3DTabButton(this, true, raised, clip, m_verticalAlignment);
        font->draw(active->getText(), raised, active->getTextColor(), true, true, clip);

        skin->draw2DRectangle(
            this, lineColor,
            core::rect<s32>(abs.UpperLeftCorner.X, lineTop, activeButton.UpperLeftCorner.X - 1, lineTop + 1), clip);
        skin->draw2DRectangle(
            this, lineColor,
            core::rect<s32>(activeButton.LowerRightCorner.X, lineTop, abs.LowerRightCorner.X, lineTop + 1), clip);
    }
    else
    {
        // Under a bottom row the line runs to x = 1000, whatever the control's width.
        const s32 right = top ? abs.LowerRightCorner.X : 1000;
        skin->draw2DRectangle(this, lineColor, core::rect<s32>(abs.UpperLeftCorner.X, lineTop, right, lineTop + 1),
                              clip);
    }

    // The body comes after the buttons; then the children draw, among them the active page and the
    // scroll buttons.
    skin->draw3DTabBody(this, m_border, m_fillBackground, abs, clip, m_tabHeight, m_verticalAlignment);
    IGUIElement::draw();
}

void CGUITabControl::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    // Written as an index, -1 when no tab exists.
    out->addInt("ActiveTab", m_activeTab);
    out->addBool("Border", m_border);
    out->addBool("FillBackground", m_fillBackground);
    out->addInt("TabHeight", m_tabHeight);
    out->addEnum("TabVerticalAlignment", m_verticalAlignment, GUIAlignmentNames);
}

void CGUITabControl::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    m_border = in->getAttributeAsBool("Border");
    m_fillBackground = in->getAttributeAsBool("FillBackground");
    // Cleared so the next tab that joins through addTab becomes active; setActiveTab below applies
    // the stored index only if a tab exists there.
    m_activeTab = -1;
    // Read through setTabHeight, so a file's height is clamped.
    setTabHeight(in->getAttributeAsInt("TabHeight"));
    IGUIElement::deserializeAttributes(in, options);
    setActiveTab(in->getAttributeAsInt("ActiveTab"));
    // Done last, so the scroll buttons are placed using the height and rectangle just read.
    setTabVerticalAlignment(
        static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("TabVerticalAlignment", GUIAlignmentNames)));
}
} // namespace gui
} // namespace irr
