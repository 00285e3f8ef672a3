/*
 * Answers video-mode queries from a stored list of modes and one desktop mode.
 */
#include "os/CVideoModeList.h"

namespace irr
{
namespace video
{

s32 CVideoModeList::getVideoModeCount() const
{
    return static_cast<s32>(m_videoModes.size());
}

bool CVideoModeList::isMode(s32 modeNumber) const
{
    return modeNumber >= 0 && modeNumber < getVideoModeCount();
}

core::dimension2d<s32> CVideoModeList::getVideoModeResolution(s32 modeNumber) const
{
    // A number outside 0 … count − 1 gives 0 × 0 here and depth 0 below, so an empty list answers
    // every query with zeros.
    return isMode(modeNumber) ? m_videoModes[modeNumber].size : core::dimension2d<s32>(0, 0);
}

s32 CVideoModeList::getVideoModeDepth(s32 modeNumber) const
{
    return isMode(modeNumber) ? m_videoModes[modeNumber].depth : 0;
}

core::dimension2d<s32> CVideoModeList::getDesktopResolution() const
{
    return m_desktop.size;
}

s32 CVideoModeList::getDesktopDepth() const
{
    return m_desktop.depth;
}

} // namespace video
} // namespace irr
