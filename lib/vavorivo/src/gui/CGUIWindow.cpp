/*
 * Builds a draggable window with close, restore and minimise buttons at the right of its title
 * bar; only the close button is shown. The window keeps its own reference to each of the three
 * buttons from construction to destruction. OnEvent handles focus, the close click and left-button
 * dragging, and passes everything else to the base element. draw paints the skin's frame and the
 * caption before the children. Closing sends an event to the parent first, and its result decides
 * whether the window is removed.
 */
#include "gui/CGUIWindow.h"

#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "gui/CGUISkin.h"
#include "gui/GUIButtonIcon.h"

namespace irr
{
namespace gui
{
namespace
{
//! A title-bar button w wide with its left edge at x, kept at the top right when the window resizes.
IGUIButton* addTitleButton(IGUIEnvironment* environment, IGUIWindow* window, s32 x, s32 w, EGUI_DEFAULT_TEXT tip,
                           EGUI_DEFAULT_ICON icon)
{
    IGUISkin* skin = environment->getSkin();
    // The button is w pixels square, 3 pixels down from the top: x..x+w by 3..w+3.
    IGUIButton* button =
        environment->addButton(core::rect<s32>(x, 3, x + w, w + 3), window, -1, L"", CGUISkin::textOf(skin, tip));
    button->setSubElement(true);
    button->setTabStop(false);
    // Both x edges are anchored to the right and both y edges to the top, so the button follows
    // the right edge of a resized window and keeps its size.
    button->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                         EGUI_ALIGNMENT_UPPER_LEFT);
    setButtonIcon(button, skin, icon);
    // This extra reference belongs to the window and is released in its destructor.
    button->grab();
    return button;
}
} // namespace

CGUIWindow::CGUIWindow(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : IGUIWindow(environment, parent, id, rectangle), m_dragStart(0, 0), m_dragging(false)
{
    // Buttons are placed right to left, 4 pixels from the right edge with 2-pixel gaps. A width of
    // 200 and w of 15 put close at 181, restore at 164 and minimise at 147.
    const s32 w = CGUISkin::sizeOf(environment->getSkin(), EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH);
    const s32 closeX = rectangle.getWidth() - w - 4;
    const s32 restoreX = closeX - (w + 2);
    const s32 minX = restoreX - (w + 2);

    m_closeButton = addTitleButton(environment, this, closeX, w, EGUI_DEFAULT_TEXT_WINDOW_BUTTON_CLOSE,
                                   EGUI_DEFAULT_ICON_WINDOW_CLOSE);
    m_restoreButton = addTitleButton(environment, this, restoreX, w, EGUI_DEFAULT_TEXT_WINDOW_BUTTON_RESTORE,
                                     EGUI_DEFAULT_ICON_WINDOW_RESTORE);
    m_minButton = addTitleButton(environment, this, minX, w, EGUI_DEFAULT_TEXT_WINDOW_BUTTON_MINIMIZE,
                                 EGUI_DEFAULT_ICON_WINDOW_MINIMIZE);
    // Restore and minimise exist but start hidden.
    m_restoreButton->setVisible(false);
    m_minButton->setVisible(false);

    m_isTabGroup = true;
    m_isTabStop = true;
    setTabOrder(-1);
}

// Releases the references taken when the title buttons were made.
CGUIWindow::~CGUIWindow()
{
    m_minButton->drop();
    m_restoreButton->drop();
    m_closeButton->drop();
}

bool CGUIWindow::holds(const IGUIElement* element) const
{
    // Walks up the parent chain from the element, so null gives false and a descendant at any
    // depth gives true.
    for (const IGUIElement* e = element; e; e = e->getParent())
        if (e == this)
            return true;
    return false;
}

void CGUIWindow::close()
{
    // The grab keeps the window alive across remove until this call ends.
    grab();
    // Without a parent the window is removed at once. With one, a true result from sending the
    // closing event leaves it in place.
    if (!m_parent || !sendGUIEvent(EGUI_EVENT_KIND_CLOSING))
        remove();
    drop();
}

bool CGUIWindow::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    if (event.EventType == EET_GUI_EVENT)
    {
        switch (event.GUIEvent.Kind)
        {
        // Losing focus ends any drag, so a missed button release cannot leave the window following
        // the pointer.
        case EGUI_EVENT_KIND_FOCUS_LOST:
            m_dragging = false;
            break;
        case EGUI_EVENT_KIND_FOCUS_GAINED:
            // Without a parent, the focus event is reported as unhandled instead of going to the
            // base handler.
            if (!m_parent)
                return false;
            // Only focus landing on this window or something inside it raises the window.
            if (holds(event.GUIEvent.Caller))
                m_parent->bringToFront(this);
            break;
        case EGUI_EVENT_KIND_BUTTON_CLICKED:
            // Only the close button acts here; clicks on restore and minimise fall through to the
            // base handler.
            if (event.GUIEvent.Caller == m_closeButton)
            {
                close();
                return true;
            }
            break;
        default:
            break;
        }
    }
    else if (event.EventType == EET_MOUSE_INPUT_EVENT)
    {
        const core::position2d<s32> at(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Kind)
        {
        // A left press that reaches the window starts a drag from that point and raises the window
        // above its siblings.
        case EMIE_LMOUSE_PRESSED_DOWN:
            m_dragStart = at;
            m_dragging = true;
            if (m_parent)
                m_parent->bringToFront(this);
            return true;
        case EMIE_LMOUSE_LEFT_UP:
            m_dragging = false;
            return true;
        case EMIE_MOUSE_MOVED:
            // Moves without a press go to the base handler.
            if (!m_dragging)
                break;
            if (m_parent)
            {
                // The pointer must stay inside the parent, one pixel in from its edges.
                const core::rect<s32>& area = m_parent->getAbsoluteRect();
                // Outside this inner margin the move is swallowed and m_dragStart is kept, so
                // dragging resumes from the last accepted point once the pointer returns.
                if (at.X < area.UpperLeftCorner.X + 1 || at.X > area.LowerRightCorner.X - 1 ||
                    at.Y < area.UpperLeftCorner.Y + 1 || at.Y > area.LowerRightCorner.Y - 1)
                    return true;
            }
            // The window moves by the step since the last accepted point: going from (100,50) to
            // (104,47) moves it by (4,-3), and that point becomes the new start.
            move(at - m_dragStart);
            m_dragStart = at;
            return true;
        default:
            break;
        }
    }
    return IGUIElement::OnEvent(event);
}

void CGUIWindow::draw()
{
    if (!isVisible())
        return;

    // Without a skin, no frame is drawn, but the children still are.
    if (IGUISkin* skin = m_environment->getSkin())
    {
        // The skin draws the frame and returns the title bar's area, which the caption is then
        // fitted into.
        core::rect<s32> title = skin->draw3DWindowBackground(
            this, true, skin->getColor(EGUI_DEFAULT_COLOR_ACTIVE_BORDER), m_absoluteRect, &m_absoluteClippingRect);
        if (!m_text.empty())
        {
            // The caption is inset by the skin's text distances and ends one button width plus 5
            // pixels short of the right, so it does not run under the close button.
            title.UpperLeftCorner.X += skin->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_X);
            title.UpperLeftCorner.Y += skin->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_Y);
            title.LowerRightCorner.X -= skin->getSize(EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH) + 5;
            // The caption is centred vertically but not horizontally, and clipped to the window.
            if (IGUIFont* font = skin->getFont(EGUI_DEFAULT_FONT_WINDOW))
                font->draw(m_text.c_str(), title, skin->getColor(EGUI_DEFAULT_COLOR_ACTIVE_CAPTION), false, true,
                           &m_absoluteClippingRect);
        }
    }
    // Children are drawn after the frame so they appear on top of it.
    IGUIElement::draw();
}
} // namespace gui
} // namespace irr
