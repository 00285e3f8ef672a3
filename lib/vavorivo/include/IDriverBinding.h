// A driver-side object attached to a mesh buffer or a batch (compiled geometry, process buffers).
// Not reference counted: its holder owns it and deletes it.
#pragma once

#include "EDriverTypes.h"

namespace irr
{
namespace video
{

class IDriverBinding
{
public:
    virtual ~IDriverBinding() {}

    //! The kind of driver that made the binding.
    virtual E_DRIVER_TYPE getDriverType() const = 0;

    //! Told when the holder's last reference goes, just before the holder is destroyed.
    virtual void onDelete() {}
};

} // namespace video
} // namespace irr
