// Services of the operating system that the engine asks for.
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{

class IOSOperator : public virtual IReferenceCounted
{
public:
    virtual ~IOSOperator() {}

    //! The operating system's version text.
    virtual const wchar_t* getOperationSystemVersion() const = 0;

    virtual void copyToClipboard(const c8* text) const = 0;

    //! Null when there is no clipboard text.
    virtual const c8* getTextFromClipboard() const = 0;

    //! Writes the processor speed to mhz (when not null) and returns true when it is known.
    virtual bool getProcessorSpeedMHz(u32* mhz) const = 0;

    //! Writes the memory sizes in kilobytes and returns true when they are known.
    virtual bool getSystemMemory(u32* total, u32* avail) const = 0;
};

} // namespace irr
