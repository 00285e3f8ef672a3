/*
 * Helpers for dialogs that want a window's look and behaviour: a centred rectangle, a set of
 * close, OK and cancel buttons with click handling, dragging with the mouse, and framed drawing
 * with a caption. A dialog fills SDialogButtons with add, routes clicks to onClick and mouse input
 * to SDialogDrag::onMouse, and calls drawDialog from its draw. Because add takes an extra
 * reference on each button, the dialog must release them with SDialogButtons::drop. Confirming or
 * cancelling tells the dialog's parent and then removes the dialog.
 */
#include "gui/GUIDialogParts.h"

#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "gui/CGUISkin.h"
#include "gui/GUIButtonIcon.h"

#include <initializer_list>

namespace irr
{
namespace gui
{
namespace
{
// Makes a sub-element button anchored to the dialog's right edge and top; it carries an extra
// reference that the caller must release.
IGUIButton* addRightButton(IGUIEnvironment* environment, IGUIElement* dialog, const core::rect<s32>& rectangle,
                           const wchar_t* text, const wchar_t* toolTip)
{
    IGUIButton* button = environment->addButton(rectangle, dialog, -1, text, toolTip);
    button->setSubElement(true);
    button->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                         EGUI_ALIGNMENT_UPPER_LEFT);
    button->grab();
    return button;
}

//! Tells the dialog's parent the kind (caller the dialog, no element) and removes the dialog.
void closeDialog(IGUIElement* dialog, EGUI_EVENT_KIND kind)
{
    // The grab keeps the dialog alive through the parent's handler and the remove, until the final
    // drop.
    dialog->grab();
    if (IGUIElement* parent = dialog->getParent())
    {
        // The event is zeroed first, so fields not set here hold no leftover values.
        SEvent event = {};
        event.EventType = EET_GUI_EVENT;
        event.GUIEvent.Caller = dialog;
        event.GUIEvent.Element = nullptr;
        event.GUIEvent.Kind = kind;
        // The parent's return value is ignored; the dialog is removed whatever the parent does.
        parent->OnEvent(event);
    }
    dialog->remove();
    dialog->drop();
}
} // namespace

core::rect<s32> centredDialogRect(const IGUIElement* parent, s32 width, s32 height)
{
    s32 left = 0;
    s32 top = 0;
    if (parent)
    {
        const core::rect<s32>& area = parent->getAbsoluteRect();
        // Offsets are relative to the parent's own rectangle, so a dialog larger than the parent
        // gets negative ones: width 400 in a parent 300 wide gives left -50. Without a parent, the
        // rectangle starts at (0,0).
        left = (area.getWidth() - width) / 2;
        top = (area.getHeight() - height) / 2;
    }
    return core::rect<s32>(left, top, left + width, top + height);
}

void SDialogButtons::add(IGUIEnvironment* environment, IGUIElement* dialog, s32 width)
{
    const IGUISkin* skin = environment->getSkin();
    const s32 w = CGUISkin::sizeOf(skin, EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH);
    // The close button is w pixels square, 4 pixels from the right at the top. OK and Cancel are
    // 70 by 20, 10 pixels from the right, at y 30 and 55; a width of 300 puts both at 220..290.
    close = addRightButton(environment, dialog, core::rect<s32>(width - w - 4, 3, width - 4, w + 3), L"",
                           CGUISkin::textOf(skin, EGUI_DEFAULT_TEXT_WINDOW_BUTTON_CLOSE));
    // Only the close button is taken out of the tab order.
    close->setTabStop(false);
    setButtonIcon(close, skin, EGUI_DEFAULT_ICON_WINDOW_CLOSE);
    ok = addRightButton(environment, dialog, core::rect<s32>(width - 80, 30, width - 10, 50),
                        CGUISkin::textOf(skin, EGUI_DEFAULT_TEXT_MESSAGE_BOX_OKAY), nullptr);
    cancel = addRightButton(environment, dialog, core::rect<s32>(width - 80, 55, width - 10, 75),
                            CGUISkin::textOf(skin, EGUI_DEFAULT_TEXT_MESSAGE_BOX_CANCEL), nullptr);
}

void SDialogButtons::drop()
{
    // Nulling each pointer makes a second drop, or a drop before add, do nothing.
    for (IGUIButton** button : {&close, &ok, &cancel})
    {
        if (*button)
            (*button)->drop();
        *button = nullptr;
    }
}

bool SDialogButtons::onClick(IGUIElement* dialog, const IGUIElement* caller, bool mayConfirm) const
{
    // Close and cancel always cancel. OK confirms only when mayConfirm is set; otherwise the click
    // is reported as unhandled, like any other caller.
    if (caller == close || caller == cancel)
        closeDialog(dialog, EGUI_EVENT_KIND_DIALOG_CANCELLED);
    else if (caller == ok && mayConfirm)
        closeDialog(dialog, EGUI_EVENT_KIND_DIALOG_CONFIRMED);
    else
        return false;
    return true;
}

bool SDialogDrag::onMouse(IGUIElement* dialog, IGUIEnvironment* environment, const SEvent::SMouseInput& input,
                          bool dropFocusOnRelease)
{
    const core::position2d<s32> at(input.X, input.Y);
    switch (input.Kind)
    {
    case EMIE_LMOUSE_PRESSED_DOWN:
        // A press starts a drag from the pointer and gives the dialog focus.
        start = at;
        dragging = true;
        environment->setFocus(dialog);
        return true;
    case EMIE_LMOUSE_LEFT_UP:
        dragging = false;
        // dropFocusOnRelease lets the dialog give up focus as soon as the button is released.
        if (dropFocusOnRelease)
            environment->removeFocus(dialog);
        return true;
    case EMIE_MOUSE_MOVED:
        // Moves without a drag are reported as unhandled, so the dialog's own handler can pass
        // them on.
        if (!dragging)
            return false;
        if (const IGUIElement* parent = dialog->getParent())
        {
            // The pointer must stay inside the parent, one pixel in from its edges.
            const core::rect<s32>& area = parent->getAbsoluteRect();
            // Outside the parent's inner margin the move is swallowed and start is kept, so
            // dragging resumes from the last accepted point.
            if (at.X < area.UpperLeftCorner.X + 1 || at.X > area.LowerRightCorner.X - 1 ||
                at.Y < area.UpperLeftCorner.Y + 1 || at.Y > area.LowerRightCorner.Y - 1)
                return true;
        }
        // The dialog moves by the step since the last accepted point, which then becomes the new
        // start.
        dialog->move(at - start);
        start = at;
        return true;
    default:
        // Every other mouse input, such as the wheel or the right button, is reported as
        // unhandled.
        return false;
    }
}

void drawDialog(IGUIElement* dialog, IGUIEnvironment* environment)
{
    if (!dialog->isVisible())
        return;
    if (IGUISkin* skin = environment->getSkin())
    {
        const core::rect<s32>& clip = dialog->getAbsoluteClippingRect();
        core::rect<s32> title = skin->draw3DWindowBackground(
            dialog, true, skin->getColor(EGUI_DEFAULT_COLOR_ACTIVE_BORDER), dialog->getAbsoluteRect(), &clip);
        const wchar_t* caption = dialog->getText();
        IGUIFont* font = skin->getFont(EGUI_DEFAULT_FONT_WINDOW);
        // A null or empty caption, or a missing window font, skips the text but still draws the
        // frame.
        if (caption && *caption && font)
        {
            // The caption is inset by a fixed 2 pixels, not by the skin's text distances as in
            // CGUIWindow, and stops one button width plus 5 pixels short of the right.
            title.UpperLeftCorner.X += 2;
            title.LowerRightCorner.X -= skin->getSize(EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH) + 5;
            font->draw(caption, title, skin->getColor(EGUI_DEFAULT_COLOR_ACTIVE_CAPTION), false, true, &clip);
        }
    }
    // The qualified call draws the children through the base element; a plain draw() would go back
    // to the dialog's own override.
    dialog->IGUIElement::draw();
}
} // namespace gui
} // namespace irr
