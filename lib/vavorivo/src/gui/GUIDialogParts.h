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
    //! A click on close or Cancel cancels the dialog, one on OK confirms it when confirming is
    //! allowed; each tells the parent and removes the dialog, which stays alive until the
    //! call returns whatever the parent does with it. False for other callers and an OK refused.
    bool onClick(IGUIElement* dialog, const IGUIElement* caller, bool mayConfirm) const;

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

//! Draws a visible dialog: its window background with a title bar and its caption through the
//! skin (none without a skin), then its children.
void drawDialog(IGUIElement* dialog, IGUIEnvironment* environment);
} // namespace gui
} // namespace irr
