// The video modes of the device; nothing adds modes on this platform, so the list stays empty.
#pragma once

#include "CoreArray.h"
#include "IVideoModeList.h"

namespace irr
{
namespace video
{

class CVideoModeList : public IVideoModeList
{
public:
    s32 getVideoModeCount() const override;
    core::dimension2d<s32> getVideoModeResolution(s32 modeNumber) const override;
    s32 getVideoModeDepth(s32 modeNumber) const override;
    core::dimension2d<s32> getDesktopResolution() const override;
    s32 getDesktopDepth() const override;

private:
    struct SVideoMode
    {
        core::dimension2d<s32> size;
        s32 depth = 0;
    };

    bool isMode(s32 modeNumber) const;

    core::array<SVideoMode> m_videoModes;
    SVideoMode m_desktop;
};

} // namespace video
} // namespace irr
