// Base of every shared engine object: a reference count, and deletion by the last holder.
#pragma once

#include "BaseTypes.h"

namespace irr
{
//! Starts with one reference, which belongs to whoever created the object.
class IReferenceCounted
{
public:
    IReferenceCounted() : m_referenceCounter(1), m_debugName(nullptr) {}

    virtual ~IReferenceCounted() {}

    //! Takes a reference; the caller holds the object until it drops it.
    void grab() const { ++m_referenceCounter; }

    //! Gives up a reference. The last one calls onDelete and deletes the object; returns true
    //! when this call deleted it. Dropping an object that holds no reference stops at an assertion.
    bool drop() const
    {
        IRR_ASSERT(m_referenceCounter > 0);
        --m_referenceCounter;
        if (m_referenceCounter == 0)
        {
            IReferenceCounted* self = const_cast<IReferenceCounted*>(this);
            self->onDelete();
            delete self;
            return true;
        }
        return false;
    }

    s32 getReferenceCount() const { return m_referenceCounter; }

    //! Informative name for debugging; null by default.
    const c8* getDebugName() const { return m_debugName; }

protected:
    void setDebugName(const c8* newName) { m_debugName = newName; }

    //! Called once by the last drop, just before the object is deleted.
    virtual void onDelete() {}

private:
    mutable s32 m_referenceCounter;
    const c8* m_debugName;
};
} // namespace irr
