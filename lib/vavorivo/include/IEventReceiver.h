// Input events and the interface of everything that takes them.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace gui
{
class IGUIElement;

//! What a GUI event reports; the value is the Kind of SEvent::SGUIEvent.
enum EGUI_EVENT_KIND : s32
{
    //! To the element losing the focus; Element is the one to get it. True keeps the focus.
    EGUI_EVENT_KIND_FOCUS_LOST = 0,
    //! To the element about to get the focus; Element is the one that had it. True refuses it.
    EGUI_EVENT_KIND_FOCUS_GAINED,
    //! To the element now under the mouse.
    EGUI_EVENT_KIND_HOVER_ENTERED,
    //! To the element the mouse left.
    EGUI_EVENT_KIND_HOVER_LEFT,
    //! A window is about to close; false from the parent lets it remove itself.
    EGUI_EVENT_KIND_CLOSING,
    EGUI_EVENT_KIND_BUTTON_CLICKED,
    EGUI_EVENT_KIND_SCROLL_BAR_CHANGED,
    EGUI_EVENT_KIND_CHECK_BOX_CHANGED,
    EGUI_EVENT_KIND_LIST_BOX_CHANGED,
    EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN,
    EGUI_EVENT_KIND_DIALOG_CONFIRMED,
    EGUI_EVENT_KIND_DIALOG_CANCELLED,
    EGUI_EVENT_KIND_MESSAGE_BOX_YES,
    EGUI_EVENT_KIND_MESSAGE_BOX_NO,
    EGUI_EVENT_KIND_MESSAGE_BOX_OK,
    EGUI_EVENT_KIND_MESSAGE_BOX_CANCEL,
    EGUI_EVENT_KIND_EDIT_BOX_ENTER,
    EGUI_EVENT_KIND_TAB_CHANGED,
    EGUI_EVENT_KIND_MENU_ITEM_SELECTED,
    EGUI_EVENT_KIND_COMBO_BOX_CHANGED,
    EGUI_EVENT_KIND_SPIN_BOX_CHANGED,
    EGUI_EVENT_KIND_TABLE_CHANGED,
    EGUI_EVENT_KIND_TABLE_HEADER_CHANGED,
    EGUI_EVENT_KIND_TABLE_SELECTED_AGAIN
};
} // namespace gui

//! What an SEvent carries; other values exist and are passed on unread.
enum EEVENT_TYPE : s32
{
    EET_GUI_EVENT = 0,
    EET_MOUSE_INPUT_EVENT = 1,
    EET_KEY_INPUT_EVENT = 2
};

//! Kinds of mouse input.
enum EMOUSE_INPUT_EVENT : s32
{
    EMIE_LMOUSE_PRESSED_DOWN = 0,
    EMIE_RMOUSE_PRESSED_DOWN,
    EMIE_MMOUSE_PRESSED_DOWN,
    EMIE_LMOUSE_LEFT_UP,
    EMIE_RMOUSE_LEFT_UP,
    EMIE_MMOUSE_LEFT_UP,
    EMIE_MOUSE_MOVED,
    EMIE_MOUSE_WHEEL
};

//! Key codes of SKeyInput::Key (Windows virtual-key numbers) that the GUI acts on.
enum EKEY_CODE : s32
{
    KEY_BACKSPACE = 0x08,
    KEY_TAB = 0x09,
    KEY_RETURN = 0x0D,
    KEY_SHIFT = 0x10,
    KEY_ESCAPE = 0x1B,
    KEY_SPACE = 0x20,
    KEY_PAGE_UP = 0x21,
    KEY_PAGE_DOWN = 0x22,
    KEY_END = 0x23,
    KEY_HOME = 0x24,
    KEY_LEFT = 0x25,
    KEY_UP = 0x26,
    KEY_RIGHT = 0x27,
    KEY_DOWN = 0x28,
    KEY_DELETE = 0x2E,
    KEY_KEY_A = 0x41,
    KEY_KEY_C = 0x43,
    KEY_KEY_N = 0x4E,
    KEY_KEY_V = 0x56,
    KEY_KEY_X = 0x58,
    KEY_KEY_Y = 0x59,
    KEY_F1 = 0x70,
    KEY_F2 = 0x71,
    KEY_F3 = 0x72,
    KEY_F4 = 0x73,
    KEY_F5 = 0x74,
    KEY_F6 = 0x75,
    KEY_F7 = 0x76,
    KEY_F8 = 0x77,
    KEY_F9 = 0x78,
    KEY_F10 = 0x79,
    KEY_F11 = 0x7A,
    KEY_F12 = 0x7B,
    KEY_F13 = 0x7C,
    KEY_F14 = 0x7D,
    KEY_F15 = 0x7E,
    KEY_F16 = 0x7F,
    KEY_F17 = 0x80,
    KEY_F18 = 0x81,
    KEY_F19 = 0x82,
    KEY_F20 = 0x83,
    KEY_F21 = 0x84,
    KEY_F22 = 0x85,
    KEY_F23 = 0x86,
    KEY_F24 = 0x87
};

//! An input event: the type, then the part for that type.
struct SEvent
{
    //! Sent by GUI elements. Kind holds an EGUI_EVENT_KIND of the GUI toolkit.
    struct SGUIEvent
    {
        gui::IGUIElement* Caller;
        gui::IGUIElement* Element;
        s32 Kind;
    };

    //! Mouse input at a position on the screen.
    struct SMouseInput
    {
        s32 X;
        s32 Y;
        f32 Wheel;
        EMOUSE_INPUT_EVENT Kind;
    };

    //! A key, with Windows virtual-key numbers; Char is 0 for keys without a character.
    struct SKeyInput
    {
        wchar_t Char;
        s32 Key;
        u8 PressedDown;
        u8 Shift;
        u8 Control;
    };

    EEVENT_TYPE EventType;
    union
    {
        SGUIEvent GUIEvent;
        SMouseInput MouseInput;
        SKeyInput KeyInput;
    };
};

class IEventReceiver
{
public:
    virtual ~IEventReceiver() {}

    //! True when the receiver used the event.
    virtual bool OnEvent(const SEvent& event) = 0;
};
} // namespace irr
