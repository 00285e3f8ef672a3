// One held reference in a pointer field, for the elements' fonts, textures and sprite banks.
#pragma once

namespace irr
{
namespace gui
{
//! Holds value (null allowed) in slot and releases what slot held; the same object stays held once.
template <class T> void holdReference(T*& slot, T* value)
{
    if (value)
        value->grab();
    if (slot)
        slot->drop();
    slot = value;
}
} // namespace gui
} // namespace irr
