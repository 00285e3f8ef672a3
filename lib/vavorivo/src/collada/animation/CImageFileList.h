// An image sequence: one texture word per key (the frame's texture in the file's texture table),
// never interpolated. Its own lookups wrap the time around the last key time. It has no
// stateless kind.
#pragma once

#include "collada/animation/CAnimationTrack.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

class CImageFileList : public CAnimationTrack
{
public:
    explicit CImageFileList(const SAnimationKeys& keys);

    s32 getValueSize() const override { return 4; }
    void getBlendedValue(void*, f32*, s32, void*) const override {}
    void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(s32 key, void* out) const override;
    IAnimationTrackEx* getAnimationTrackEx() const override { return nullptr; }
    using CAnimationTrack::getKeyBasedValue;
    using CAnimationTrack::getValue;

    //! The texture word of the frame at time, the time taken modulo the cycle length (a cycle of
    //! 0 shows the frame at time 0).
    void getValue(s32 time, void* out) const;
    void getValue(s32 time, void* out, s32& key) const;

    s32 getCycleLength() const { return m_cycleLength; }

private:
    s32 wrap(s32 time) const;

    s32 m_cycleLength;
};

} // namespace animation_track
} // namespace collada
} // namespace irr
