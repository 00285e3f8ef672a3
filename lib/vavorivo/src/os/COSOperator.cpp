/*
 * Reports the operating-system version given at construction and the kernel's clock tick rate; the
 * clipboard and memory queries do nothing.
 */
#include "os/COSOperator.h"

#include <unistd.h>

namespace irr
{

COSOperator::COSOperator(const c8* version) : m_operatingSystem(version) {}

const wchar_t* COSOperator::getOperationSystemVersion() const
{
    return m_operatingSystem.c_str();
}

void COSOperator::copyToClipboard(const c8*) const {}

const c8* COSOperator::getTextFromClipboard() const
{
    return nullptr;
}

bool COSOperator::getProcessorSpeedMHz(u32* mhz) const
{
    const long rate = sysconf(_SC_CLK_TCK);
    // A failed query (sysconf returns −1) or a zero rate returns false and writes nothing.
    if (rate <= 0)
        return false;
    if (mhz)
        *mhz = static_cast<u32>(rate);
    return true;
}

bool COSOperator::getSystemMemory(u32*, u32*) const
{
    return false;
}

} // namespace irr
