/*
 * Acts as the root element of the GUI tree. It sends user mouse and key input to the hovered or
 * focused element and tracks both of them with reference counts. It shows a tool tip once the
 * pointer has rested long enough, and owns the skin, fonts, sprite banks and element factories.
 * Each drawAll first resizes the root to the screen, then draws the tree, then runs OnPostRender
 * with the current time, which is where a due tool tip gets created.
 */
#include "gui/CGUIEnvironment.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IGUIElementFactory.h"
#include "IGUIFont.h"
#include "IGUISpriteBank.h"
#include "IGUIStaticText.h"
#include "IOSOperator.h"
#include "IVideoDriver.h"
#include "MathUtil.h"
#include "OsServices.h"
#include "gui/CDefaultGUIElementFactory.h"

#include <cstring>

namespace irr
{
namespace gui
{
namespace
{
//! Tells an element about something that concerns it (focus, hovering); true when it objects.
//! The element is kept alive across its handler.
bool notify(IGUIElement* target, EGUI_EVENT_KIND kind, IGUIElement* other)
{
    // The event is zero-filled so that fields the handler does not expect are not left undefined.
    SEvent event = {};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.Caller = target;
    event.GUIEvent.Element = other;
    event.GUIEvent.Kind = kind;
    // The extra reference keeps the element alive even when its own handler removes it from the
    // tree.
    target->grab();
    const bool taken = target->OnEvent(event);
    target->drop();
    return taken;
}

//! Hands an input event to an element, kept alive across its handler.
bool deliver(IGUIElement* target, const SEvent& event)
{
    target->grab();
    const bool taken = target->OnEvent(event);
    target->drop();
    return taken;
}

//! Depth first from start, start included: the first element the test accepts.
template <class Test> IGUIElement* findDepthFirst(IGUIElement* start, const Test& test)
{
    // Start is tested before its children, so a matching start is returned even if a descendant
    // also matches.
    if (test(start))
        return start;
    for (IGUIElement* child : start->getChildren())
        if (IGUIElement* found = findDepthFirst(child, test))
            return found;
    return nullptr;
}

//! Drops a counted pointer and clears it.
template <class T> void release(T*& p)
{
    if (p)
        p->drop();
    p = nullptr;
}
} // namespace

// Without a driver the root starts as an empty rectangle; drawAll grows it to the screen once a
// driver is present.
CGUIEnvironment::CGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* op)
    : IGUIElement(EGUI_ELEMENT_TYPE_ROOT, nullptr, nullptr, 0, screenRect(driver)), m_toolTipLastTime(0),
      m_toolTipDelay(1000), m_toolTipElement(nullptr), m_builtInFont(nullptr), m_driver(driver), m_hovered(nullptr),
      m_focus(nullptr), m_lastHoveredMousePos(0, 0), m_currentSkin(nullptr), m_fileSystem(fileSystem),
      m_userReceiver(nullptr), m_operator(op)
{
    // Each shared service is grabbed here and released in the destructor.
    if (m_fileSystem)
        m_fileSystem->grab();
    if (m_driver)
        m_driver->grab();
    if (m_operator)
        m_operator->grab();

    m_environment = this;
    m_isTabGroup = true;

    // The factory list takes its own reference, so dropping the creation reference leaves the
    // environment as the only holder.
    IGUIElementFactory* factory = new CDefaultGUIElementFactory(this);
    registerGUIElementFactory(factory);
    factory->drop();

    loadBuiltInFont();
    IGUISkin* skin = createSkin(EGUI_SKIN_TYPE_WINDOWS_METALLIC);
    setSkin(skin);
    skin->drop();
}

CGUIEnvironment::~CGUIEnvironment()
{
    // The root can be its own hovered element but is never grabbed for that (see
    // updateHoveredElement), so it must not be dropped.
    if (m_hovered != this)
        release(m_hovered);
    m_hovered = nullptr;
    release(m_driver);
    release(m_focus);
    release(m_toolTipElement);
    release(m_fileSystem);
    release(m_operator);
    release(m_currentSkin);
    release(m_builtInFont);
    // Each font and bank entry is dropped without a null check, so every stored entry must hold a
    // reference.
    for (u32 i = 0; i < m_fonts.size(); ++i)
        m_fonts[i].font->drop();
    m_fonts.clear();
    for (u32 i = 0; i < m_banks.size(); ++i)
        m_banks[i].bank->drop();
    m_banks.clear();
    for (u32 i = 0; i < m_factories.size(); ++i)
        m_factories[i]->drop();
    m_factories.clear();
}

core::rect<s32> CGUIEnvironment::screenRect(const video::IVideoDriver* driver)
{
    if (!driver)
        return core::rect<s32>(0, 0, 0, 0);
    const core::dimension2d<s32>& size = driver->getScreenSize();
    return core::rect<s32>(0, 0, size.Width, size.Height);
}

void CGUIEnvironment::drawAll()
{
    if (m_driver)
    {
        core::dimension2d<s32> size = m_driver->getScreenSize();
        // A picture turned a quarter is as wide as the screen is high.
        const video::E_ORTHO_ORIENTATION orientation = m_driver->getOrthoOrientation();
        if (orientation == video::EOO_90 || orientation == video::EOO_270)
            size = core::dimension2d<s32>(size.Height, size.Width);

        core::position2d<s32>& corner = m_absoluteRect.LowerRightCorner;
        // Only a size change resizes the root, and updateAbsolutePosition then passes the new
        // rectangle down to the children.
        if (corner.X != size.Width || corner.Y != size.Height)
        {
            m_desiredRect.LowerRightCorner = core::position2d<s32>(size.Width, size.Height);
            m_absoluteRect = m_desiredRect;
            m_absoluteClippingRect = m_desiredRect;
            updateAbsolutePosition();
        }
    }

    // The tool tip is moved to the top so that elements added after it do not draw over it.
    if (m_toolTipElement)
        bringToFront(m_toolTipElement);

    draw();
    OnPostRender(os::Timer::getTime());
}

// Returns false and keeps the old focus when the element is already focused or when either side
// objects. If the old element answers true to FOCUS_LOST, focus stays where it was. Passing the
// root clears the focus.
bool CGUIEnvironment::setFocus(IGUIElement* element)
{
    if (m_focus == element)
        return false;
    if (element == this)
        element = nullptr;

    // The grab is made before notifying because a handler may drop the element. When focus is
    // refused, this reference is given back.
    if (element)
        element->grab();
    if (m_focus && notify(m_focus, EGUI_EVENT_KIND_FOCUS_LOST, element))
    {
        release(element);
        return false;
    }
    if (element && notify(element, EGUI_EVENT_KIND_FOCUS_GAINED, m_focus))
    {
        release(element);
        return false;
    }

    release(m_focus);
    m_focus = element;
    return true;
}

// The focused element is asked only when it is the one named. Any other call drops the focus with
// no notice.
bool CGUIEnvironment::removeFocus(IGUIElement* element)
{
    if (!m_focus)
        return true;
    if (m_focus == element && notify(m_focus, EGUI_EVENT_KIND_FOCUS_LOST, nullptr))
        return false;
    release(m_focus);
    return true;
}

void CGUIEnvironment::clear()
{
    release(m_focus);
    if (m_hovered != this)
        release(m_hovered);
    m_hovered = nullptr;
    // The loop ends only once each removal has taken the child out of the list.
    while (!m_children.empty())
        (*m_children.begin())->remove();
}

void CGUIEnvironment::updateHoveredElement(core::position2d<s32> mousePos)
{
    m_lastHoveredMousePos = mousePos;
    IGUIElement* last = m_hovered;

    m_hovered = nullptr;
    if (isVisible())
    {
        // Children are searched from the last to the first. The root counts as hovered only when
        // no child claims the point.
        for (auto it = m_children.getLast(); it != m_children.end() && !m_hovered; --it)
            m_hovered = (*it)->getElementFromPoint(mousePos);
        if (!m_hovered && isPointInside(mousePos))
            m_hovered = this;
    }

    if (m_hovered)
    {
        // The new element is grabbed before the old one is dropped at the end, so an element that
        // stays hovered never reaches a zero count in between.
        if (m_hovered != this)
            m_hovered->grab();
        if (m_hovered != last)
        {
            IGUIElement* const entered = m_hovered;
            if (last)
                notify(last, EGUI_EVENT_KIND_HOVER_LEFT, nullptr);
            // The handler may have changed the tree (a clear() drops the hovered element): then the
            // element found above is no longer the one to enter.
            if (m_hovered != entered)
            {
                if (last && last != this)
                    last->drop();
                return;
            }

            // Entering a new element removes any open tool tip and pushes the stamp 500 ms later.
            if (m_toolTipElement)
            {
                m_toolTipElement->remove();
                release(m_toolTipElement);
                m_toolTipLastTime += 500;
            }
            else
            {
                // A quick move on keeps the shortened delay of a tool tip that was just left.
                const u32 now = os::Timer::getTime();
                // Unsigned arithmetic. Example: stamp 3000, now 4000 gives 1000 < 3000, so the
                // stamp becomes 3500 and with the 1000 ms delay the tip shows at 4500. With now
                // 10000, 7000 is not below 3000, so the stamp becomes 10000 and the tip waits
                // until 11000.
                if (now - m_toolTipLastTime < m_toolTipLastTime)
                    m_toolTipLastTime += 500;
                else
                    m_toolTipLastTime = now;
            }

            notify(m_hovered, EGUI_EVENT_KIND_HOVER_ENTERED, nullptr);
        }
    }

    if (last && last != this)
        last->drop();
}

bool CGUIEnvironment::postEventFromUser(const SEvent& event)
{
    switch (event.EventType)
    {
    case EET_MOUSE_INPUT_EVENT:
        updateHoveredElement(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y));
        // Hovering is updated first, so a left press focuses what is under the pointer. A press
        // over bare root calls setFocus(this), which clears the focus unless the focused element
        // objects.
        if (event.MouseInput.Kind == EMIE_LMOUSE_PRESSED_DOWN && ((m_hovered && m_hovered != m_focus) || !m_focus))
            setFocus(m_hovered);
        // While an element has the focus it gets every mouse event, wherever the pointer is.
        if (m_focus && deliver(m_focus, event))
            return true;
        // The hovered element sees mouse events only when nothing has focus.
        if (!m_focus && m_hovered)
            return deliver(m_hovered, event);
        return false;

    case EET_KEY_INPUT_EVENT:
        // Shift reverses the direction and Control moves between tab groups. If no element is
        // found or focus is refused, the Tab key goes to the focused element like any other key.
        if (event.KeyInput.PressedDown && event.KeyInput.Key == KEY_TAB)
        {
            IGUIElement* next = getNextTabElement(event.KeyInput.Shift, event.KeyInput.Control);
            if (next && next != m_focus && setFocus(next))
                return true;
        }
        return m_focus ? deliver(m_focus, event) : false;

    default:
        return false;
    }
}

IGUIElement* CGUIEnvironment::getNextTabElement(bool reverse, bool group)
{
    // In group mode the search starts at the root from the focused group's order. Otherwise it
    // starts inside the focused element's tab group.
    IGUIElement* startPos = m_focus ? m_focus->getTabGroup() : nullptr;
    s32 startOrder = -1;
    if (group && startPos)
        startOrder = startPos->getTabOrder();
    else if (!group && m_focus && !m_focus->isTabGroup())
    {
        // An element without an order of its own goes by its nearest ordered ancestor.
        for (IGUIElement* e = m_focus; e && startOrder == -1; e = e->getParent())
            startOrder = e->getTabOrder();
    }
    // Without focus the whole tree is searched from order -1.
    if (group || !startPos)
        startPos = this;

    IGUIElement* first = nullptr;
    IGUIElement* closest = nullptr;
    startPos->getNextElement(startOrder, reverse, group, first, closest);
    // A closest match wins, then first. If neither exists, a group move falls back to the root and
    // a plain move returns null.
    if (closest)
        return closest;
    if (first)
        return first;
    return group ? this : nullptr;
}

bool CGUIEnvironment::OnEvent(const SEvent& event)
{
    // Only non-input events reach the user receiver, and GUI events raised by the root itself are
    // held back. Without a receiver nothing is taken.
    if (!m_userReceiver || event.EventType == EET_MOUSE_INPUT_EVENT || event.EventType == EET_KEY_INPUT_EVENT)
        return false;
    if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Caller == this)
        return false;
    return m_userReceiver->OnEvent(event);
}

void CGUIEnvironment::OnPostRender(u32 timeMs)
{
    showToolTip(timeMs);
    IGUIElement::OnPostRender(timeMs);
}

void CGUIEnvironment::showToolTip(u32 timeMs)
{
    // A tip is made only once the delay has passed since the stamp, over a real element with tool
    // tip text, with a skin set and no tip already open.
    if (timeMs - m_toolTipLastTime < m_toolTipDelay || !m_hovered || m_hovered == this || m_toolTipElement ||
        m_hovered->getToolTipText().empty() || !m_currentSkin)
        return;
    IGUIFont* font = m_currentSkin->getFont(EGUI_DEFAULT_FONT_TOOLTIP);
    if (!font)
        return;

    // Above the pointer, moved inside the screen when it fits there.
    const core::stringw text = m_hovered->getToolTipText();
    const core::dimension2d<s32> size = font->getDimension(text.c_str());
    const s32 dx = m_currentSkin->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_X);
    const s32 dy = m_currentSkin->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_Y);
    const core::position2d<s32> pos = m_lastHoveredMousePos;
    // Example: text 100x20, distances 4 and 4, pointer at (50,200) gives the area
    // (50,171)-(158,198), just above the pointer.
    core::rect<s32> area(pos.X, pos.Y - 1 - (size.Height + 2 * dy), pos.X + size.Width + 2 * dx, pos.Y - 2);
    const core::rect<s32>& screen = m_absoluteRect;
    // An area larger than the screen is left unmoved. Otherwise it is pushed left and up by any
    // overshoot at the lower right, then right and down by any overshoot at the upper left, so a
    // pointer at Y=10 moves the area down 19.
    if (area.getWidth() <= screen.getWidth() && area.getHeight() <= screen.getHeight())
    {
        core::position2d<s32> shift(0, 0);
        shift.X -= core::max_(0, area.LowerRightCorner.X - screen.LowerRightCorner.X);
        shift.Y -= core::max_(0, area.LowerRightCorner.Y - screen.LowerRightCorner.Y);
        area += shift;
        shift = core::position2d<s32>(core::max_(0, screen.UpperLeftCorner.X - area.UpperLeftCorner.X),
                                      core::max_(0, screen.UpperLeftCorner.Y - area.UpperLeftCorner.Y));
        area += shift;
    }

    IGUIStaticText* tip = addStaticText(text.c_str(), area, true, true, this, -1, true);
    tip->setOverrideColor(m_currentSkin->getColor(EGUI_DEFAULT_COLOR_TOOL_TIP));
    tip->setBackgroundColor(m_currentSkin->getColor(EGUI_DEFAULT_COLOR_TOOL_TIP_BACKGROUND));
    tip->setOverrideFont(font);
    tip->setSubElement(true);
    // This reference, beyond the parent's, keeps the tip alive until updateHoveredElement removes
    // and releases it.
    tip->grab();
    m_toolTipElement = tip;

    core::rect<s32> fitted = tip->getRelativeRect();
    // The height is cut to the text's real height, so the box ends where the text does.
    fitted.LowerRightCorner.Y = fitted.UpperLeftCorner.Y + tip->getTextHeight();
    tip->setDesiredRect(fitted);
}

void CGUIEnvironment::setSkin(IGUISkin* skin)
{
    if (m_currentSkin == skin)
        return;
    // A null skin is allowed and leaves the environment without one.
    if (skin)
        skin->grab();
    release(m_currentSkin);
    m_currentSkin = skin;
}

IGUIElement* CGUIEnvironment::getElementById(s32 id, IGUIElement* start)
{
    // The start element is tested too. With duplicate ids the first one found depth first is
    // returned.
    return findDepthFirst(start ? start : this, [id](const IGUIElement* e) { return e->getID() == id; });
}

IGUIElement* CGUIEnvironment::getElementByName(const c8* name, IGUIElement* start)
{
    if (!name)
        return nullptr;
    // Elements are matched on the exact bytes of the name.
    return findDepthFirst(start ? start : this,
                          [name](const IGUIElement* e) { return std::strcmp(e->getName(), name) == 0; });
}

void CGUIEnvironment::registerGUIElementFactory(IGUIElementFactory* factory)
{
    // A null factory is ignored, while a repeated one is stored again with a second reference.
    if (!factory)
        return;
    factory->grab();
    m_factories.push_back(factory);
}

IGUIElementFactory* CGUIEnvironment::getGUIElementFactory(u32 index) const
{
    return index < m_factories.size() ? m_factories[index] : nullptr;
}

IGUIElement* CGUIEnvironment::addGUIElement(const c8* typeName, IGUIElement* parent)
{
    if (!parent)
        parent = this;
    // Factories are asked in registration order, so the default one from the constructor is tried
    // first. The first element created is returned.
    for (u32 i = 0; i < m_factories.size(); ++i)
        if (IGUIElement* element = m_factories[i]->addGUIElement(typeName, parent))
            return element;
    return nullptr;
}

void CGUIEnvironment::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    // Without a skin no attributes are written at all.
    if (!m_currentSkin)
        return;
    out->addEnum("Skin", m_currentSkin->getType(), GUISkinTypeNames);
    m_currentSkin->serializeAttributes(out, options);
}

void CGUIEnvironment::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (in->existsAttribute("Skin"))
    {
        const s32 type = in->getAttributeAsEnumeration("Skin", GUISkinTypeNames);
        // A new skin is made only when the type differs, and the attributes are then read into
        // whichever skin is current.
        if (!m_currentSkin || type != m_currentSkin->getType())
            if (IGUISkin* skin = createSkin(static_cast<EGUI_SKIN_TYPE>(type)))
            {
                setSkin(skin);
                skin->drop();
            }
        if (m_currentSkin)
            m_currentSkin->deserializeAttributes(in, options);
    }

    // The root is reset to the screen size, whatever the attributes held.
    m_relativeRect = screenRect(m_driver);
    m_absoluteRect = m_relativeRect;
}

} // namespace gui
} // namespace irr
