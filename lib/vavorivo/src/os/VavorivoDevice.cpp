#include "VavorivoDevice.h"

#include "os/CProcessBufferHeap.h"

namespace irr
{

// The first device makes the process-buffer heap, the last one gives it back.
VavorivoDevice::VavorivoDevice()
{
    addProcessBufferHeapUser();
}

VavorivoDevice::~VavorivoDevice()
{
    removeProcessBufferHeapUser();
}

} // namespace irr
