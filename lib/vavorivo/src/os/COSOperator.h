// The operating-system services of this platform: the kernel's version text and its clock rate.
#pragma once

#include "CoreString.h"
#include "IOSOperator.h"

namespace irr
{

class COSOperator : public IOSOperator
{
public:
    //! version: the kernel's version text, widened byte by byte (null gives the empty text).
    explicit COSOperator(const c8* version);

    const wchar_t* getOperationSystemVersion() const override;

    //! There is no clipboard: nothing is copied.
    void copyToClipboard(const c8* text) const override;
    //! Always null.
    const c8* getTextFromClipboard() const override;

    //! Writes the kernel clock's tick rate, the only rate the kernel reports by name.
    bool getProcessorSpeedMHz(u32* mhz) const override;

    //! Not known here: writes nothing and returns false.
    bool getSystemMemory(u32* total, u32* avail) const override;

private:
    core::stringw m_operatingSystem;
};

} // namespace irr
