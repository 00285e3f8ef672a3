// A reference-counted run of 16-bit or 32-bit indices whose width can be changed at run time.
#pragma once

#include "EHardwareBufferFlags.h"
#include "EPrimitiveTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace scene
{

class IIndexBuffer : public virtual IReferenceCounted
{
public:
    virtual void* getData() = 0;
    virtual video::E_INDEX_TYPE getType() const = 0;
    //! Rebuilds the list with the given width; narrowing keeps the low 16 bits of each value.
    virtual void setType(video::E_INDEX_TYPE indexType) = 0;
    //! Bytes per index.
    virtual u32 stride() const = 0;
    virtual u32 size() const = 0;
    //! Appends the value converted to the buffer's width.
    virtual void push_back(const u32& element) = 0;
    //! The value at an index below size(), widened to 32 bits.
    virtual u32 operator[](u32 index) const = 0;
    //! The last value of a non-empty buffer, widened to 32 bits.
    virtual u32 getLast() = 0;
    //! Stores the value, converted to the buffer's width, at a position below size().
    virtual void setValue(u32 index, u32 value) = 0;
    virtual void set_used(u32 usedNow) = 0;
    virtual void reallocate(u32 new_size) = 0;
    virtual u32 allocated_size() const = 0;
    virtual void* pointer() = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint() const = 0;
    virtual void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint) = 0;
    //! Tells the driver that the data changed.
    virtual void setDirty() = 0;
    virtual u32 getChangedID() const = 0;

    virtual ~IIndexBuffer() {}
};

} // namespace scene
} // namespace irr
