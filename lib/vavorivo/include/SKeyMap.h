// One binding of the first-person camera: an action and the key that triggers it.
#pragma once

#include "BaseTypes.h"

namespace irr
{
//! What a key does to a first-person camera.
enum EKEY_ACTION : s32
{
    EKA_MOVE_FORWARD = 0,
    EKA_MOVE_BACKWARD,
    EKA_STRAFE_LEFT,
    EKA_STRAFE_RIGHT,
    EKA_JUMP_UP,
    EKA_COUNT
};

struct SKeyMap
{
    //! An EKEY_ACTION; entries with other values are ignored.
    s32 Action;
    //! The key code of SEvent::SKeyInput::Key (Windows virtual-key numbers).
    s32 KeyCode;
};
} // namespace irr
