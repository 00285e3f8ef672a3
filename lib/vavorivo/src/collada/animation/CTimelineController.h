// The timeline of a scene's animator: turns the scene clock into an animation time inside one clip
// of the file's clip library or a free range, with looping, a speed scale and jumps.
#pragma once

#include "ITimelineController.h"

namespace irr
{
namespace res
{
class File;
} // namespace res

namespace collada
{
struct SLibraryAnimationClips;

class CTimelineController : public scene::ITimelineController
{
public:
    //! Clip names are read through the image that holds the library (may be null without one).
    explicit CTimelineController(const res::File* image = nullptr);

    //! Advances by the clock's progress since the previous update, times the scale. The first
    //! update after construction or a jump only records the clock.
    void update(u32 clockMs) override;

    void jumpTo(s32 timeMs) override;
    s32 setClip(s32 index) override;
    s32 setClip(const c8* name) override;
    s32 getClipIndex(const c8* name) const override;
    s32 getClipCount() const override;
    s32 getClipStart(s32 index) const override;
    s32 getClipEnd(s32 index) const override;
    s32 getClipLength(s32 index) const override;
    s32 getCurrentClipStart() const override { return getClipStart(m_currentClip); }
    s32 getCurrentClipEnd() const override { return getClipEnd(m_currentClip); }
    s32 getCurrentClipLength() const override { return getClipLength(m_currentClip); }
    s32 getCurrentClipIndex() const override { return m_currentClip; }
    const c8* getClipName(s32 index) const override;
    void setLoop(bool loop) override { m_loop = loop; }
    bool getLoop() const override { return m_loop; }
    void setScale(f32 scale) override { m_scale = scale; }
    f32 getScale() const override { return m_scale; }
    //! Kept only without a clip library; rewinds to the range start in both cases.
    void setRange(s32 start, s32 end) override;

    //! The clip library, not owned; null for a free range.
    void setClips(SLibraryAnimationClips* clips) { m_clips = clips; }
    SLibraryAnimationClips* getClips() const { return m_clips; }
    s32 getRangeStart() const { return m_start; }
    s32 getRangeEnd() const { return m_end; }
    bool hasEnded() const { return m_ended; }

private:
    bool validClip(s32 index) const { return index >= 0 && index < getClipCount(); }
    void setRangeFields(s32 start, s32 end);
    void callEnd();

    const res::File* m_image;
    s32 m_start;
    s32 m_end;
    bool m_loop;
    //! The clock of the previous update. Deltas are taken between integer clocks (modulo 2^32, so
    //! passing 2^31 or wrapping is one more millisecond) and the position is kept in milliseconds as
    //! a double, so a clock days from its origin and a loop's overshoot keep whole milliseconds.
    u32 m_lastClock;
    f64 m_current;
    f32 m_scale;
    SLibraryAnimationClips* m_clips;
    s32 m_currentClip;
    bool m_ended;
    bool m_started;
};

} // namespace collada
} // namespace irr
