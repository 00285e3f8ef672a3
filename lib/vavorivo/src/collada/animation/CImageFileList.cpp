#include "collada/animation/CImageFileList.h"

#include <cstring>

namespace irr
{
namespace collada
{
namespace animation_track
{

CImageFileList::CImageFileList(const SAnimationKeys& keys)
    : CAnimationTrack(keys), m_cycleLength(keys.keys().Times[keys.keys().KeyCount - 1])
{
}

void CImageFileList::getKeyBasedValue(s32 key0, s32, f32, void* out) const
{
    getKeyBasedValue(key0, out);
}

void CImageFileList::getKeyBasedValue(s32 key, void* out) const
{
    std::memcpy(out, m_keys.keys().Values + 4 * size_t(key), 4);
}

s32 CImageFileList::wrap(s32 time) const
{
    // A signed remainder, computed wide so that no cycle length can overflow it.
    return m_cycleLength == 0 ? 0 : s32(s64(time) % s64(m_cycleLength));
}

void CImageFileList::getValue(s32 time, void* out) const
{
    CAnimationTrack::getValue(wrap(time), out, true);
}

void CImageFileList::getValue(s32 time, void* out, s32& key) const
{
    CAnimationTrack::getValue(wrap(time), out, key, true);
}

} // namespace animation_track
} // namespace collada
} // namespace irr
