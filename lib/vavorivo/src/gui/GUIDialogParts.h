// What the file-open and colour-select dialogs share: their placement, their title-bar close,
// OK and Cancel buttons, their dragging, their frame and how they close.
#pragma once

#include "IEventReceiver.h"
#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIButton;

//! A dialog of the size centred in the parent's absolute rectangle, in the parent's coordinates
//! (at the origin without a parent).
core::rect<s32> centredDialogRect(const IGUIElement* parent, s32 width, s32 height);

//! The close, OK and Cancel buttons of a dialog; each holds one reference of the dialog's.
struct SDialogButtons
{
    //! Makes the three buttons along the right edge of a dialog width wide, as sub-elements that
    //! keep to the right when the dialog is resized.
    void add(IGUIEnvironment* environment, IGUIElement* dialog, s32 width);
    //! Releases the three references.
    void drop();

    IGUIButton* close = nullptr;
    IGUIButton* ok = nullptr;
    IGUIButton* cancel = nullptr;
};

//! Follows a dialog dragged by the left button.
struct SDialogDrag
{
    //! Handles a press, a release and a move while dragging; false for every other mouse event,
    //! which the dialog handles itself or passes on. A press focuses the dialog; a release drops
    //! its focus when dropFocusOnRelease is set.
    bool onMouse(IGUIElement* dialog, IGUIEnvironment* environment, const SEvent::SMouseInput& input,
                 bool dropFocusOnRelease);

    core::position2d<s32> start{0, 0};
    bool dragging = false;
};

//! Tells the dialog's parent the kind (caller the dialog, no element) and removes the dialog; the
//! dialog stays alive until the call returns, whatever the parent does with it.
void closeDialog(IGUIElement* dialog, EGUI_EVENT_KIND kind);

//! The dialog's window background with a title bar and its caption, through the skin; nothing
//! without a skin.
void drawDialogFrame(IGUIElement* dialog, IGUIEnvironment* environment);
} // namespace gui
} // namespace irr
