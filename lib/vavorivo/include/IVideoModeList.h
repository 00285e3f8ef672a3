// The screen modes a device offers.
#pragma once

#include "BaseTypes.h"
#include "Dimension2d.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace video
{

class IVideoModeList : public virtual IReferenceCounted
{
public:
    virtual s32 getVideoModeCount() const = 0;

    //! The size of mode i, or 0 × 0 when there is no such mode.
    virtual core::dimension2d<s32> getVideoModeResolution(s32 modeNumber) const = 0;

    //! The colour depth of mode i, or 0 when there is no such mode.
    virtual s32 getVideoModeDepth(s32 modeNumber) const = 0;

    virtual core::dimension2d<s32> getDesktopResolution() const = 0;
    virtual s32 getDesktopDepth() const = 0;

    virtual ~IVideoModeList() {}
};

} // namespace video
} // namespace irr
