// Base of the objects that write their state into an attribute list and read it back.
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{
class IAttributes;

//! Bits of SAttributeReadWriteOptions::Flags.
enum E_ATTRIBUTE_READ_WRITE_FLAGS
{
    //! Written for an editor: nodes add editor-only values, lists add an empty slot to fill.
    EARWF_FOR_EDITOR = 2
};

//! Options handed to serializeAttributes and deserializeAttributes.
struct SAttributeReadWriteOptions
{
    SAttributeReadWriteOptions() : Flags(0), Filename(nullptr) {}

    //! E_ATTRIBUTE_READ_WRITE_FLAGS bits; readers compare the whole word (the editor case is exactly 2).
    s32 Flags;
    //! The file being read or written, or null.
    const c8* Filename;
};

class IAttributeExchangingObject : public virtual IReferenceCounted
{
public:
    virtual ~IAttributeExchangingObject() {}

    //! Writes the object's state into out; the base writes nothing.
    virtual void serializeAttributes(IAttributes* /*out*/, SAttributeReadWriteOptions* /*options*/ = nullptr) const {}

    //! Reads the object's state from in; the base reads nothing.
    virtual void deserializeAttributes(IAttributes* /*in*/, SAttributeReadWriteOptions* /*options*/ = nullptr) {}
};
} // namespace io
} // namespace irr
