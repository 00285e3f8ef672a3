// Input events and the interface of everything that takes them.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace gui
{
class IGUIElement;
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
