/*
 * Keeps the animation position as a double in milliseconds. update advances it by clock deltas
 * times the scale, then wraps it or holds it at the range end. The range is the current clip's
 * start and end, read from the file image's clip records, or a free range stored by setRange when
 * there is no library. Clip lookups need both the library and the image, and validClip guards
 * every one of them. The end callback runs on each looping update that passes the end, and once on
 * reaching the end without looping until jumpTo or setClip resets it.
 */
#include "collada/animation/CTimelineController.h"

#include "MathUtil.h"
#include "ResFile.h"
#include "SColladaRecords.h"

#include <cmath>
#include <strings.h>

namespace irr
{
namespace collada
{

CTimelineController::CTimelineController(const res::File* image)
    : m_image(image), m_start(0), m_end(0), m_loop(false), m_lastClock(0), m_current(0.0), m_scale(1.f),
      m_clips(nullptr), m_currentClip(0), m_ended(false), m_started(false)
{
}

void CTimelineController::update(u32 clockMs)
{
    f64 delta = 0.0;
    // The first update only records the clock, so time before the first frame or since a jump is
    // not played.
    if (!m_started)
        m_started = true;
    else
    {
        // The clock's progress modulo 2^32: a step of less than 2^31 ms either way.
        const u32 step = clockMs - m_lastClock;
        // For example, a previous clock of 0xFFFFFFF0 and a new clock of 0x10 give a step of 32
        // ms. A new clock 10 ms behind the old one gives -10. With a scale of 0.5, the 32 ms step
        // adds 16.
        delta = f64(step < 0x80000000u ? s64(step) : s64(step) - 0x100000000LL) * f64(m_scale);
    }
    m_lastClock = clockMs;

    m_current += delta;
    if (m_current > f64(m_end))
    {
        if (m_loop)
        {
            const f64 length = f64(m_end) - f64(m_start);
            // For example, start 0, end 1000 and position 3250 give 0 + fmod(2250, 1000) = 250,
            // with one callback however many loops were passed. A zero-length range pins the
            // position to its start.
            m_current = length == 0.0 ? f64(m_start) : f64(m_start) + std::fmod(m_current - f64(m_end), length);
            callEnd();
        }
        else
        {
            m_current = f64(m_end);
            // Without looping, m_ended limits the callback to one call while the position sits at
            // the end.
            if (!m_ended)
            {
                m_ended = true;
                callEnd();
            }
        }
    }
    // An endless scale leaves no position inside the range: back to its start.
    if (!std::isfinite(m_current))
        m_current = f64(m_start);
    // The integer time is clamped to the s32 range, while the double keeps the fractions that
    // small scaled steps add.
    m_currentTime = core::saturateS32(m_current);
}

void CTimelineController::callEnd()
{
    if (m_endCallback)
        m_endCallback(this, m_endCallbackData);
}

void CTimelineController::jumpTo(s32 timeMs)
{
    m_currentTime = timeMs;
    m_current = f64(timeMs);
    m_ended = false;
    // Clearing m_started makes the next update re-record the clock rather than play the gap since
    // the last update.
    m_started = false;
}

void CTimelineController::setRangeFields(s32 start, s32 end)
{
    m_start = start;
    m_end = end;
}

s32 CTimelineController::setClip(s32 index)
{
    // An invalid index returns -1 and leaves the current clip and position unchanged.
    if (!validClip(index))
        return -1;
    m_currentClip = index;
    m_ended = false;
    setRangeFields(getClipStart(index), getClipEnd(index));
    m_currentTime = m_start;
    m_current = f64(m_start);
    // Returns the clip's length, clamped to s32, after rewinding to the clip's start.
    return core::saturateS32(s64(m_end) - m_start);
}

s32 CTimelineController::setClip(const c8* name)
{
    const s32 index = getClipIndex(name);
    // Returns -1 for an unknown or null name and leaves the clip unchanged.
    if (index >= 0)
        setClip(index);
    return index;
}

s32 CTimelineController::getClipIndex(const c8* name) const
{
    if (!name)
        return -1;
    for (s32 i = 0; i < getClipCount(); ++i)
    {
        const c8* clipName = getClipName(i);
        // The comparison ignores case, clips without a name are skipped, and the first match wins.
        if (clipName && strcasecmp(clipName, name) == 0)
            return i;
    }
    return -1;
}

s32 CTimelineController::getClipCount() const
{
    // Returns zero when either the library or the image is missing, so the clip accessors then
    // give 0 or null.
    return m_clips && m_image ? s32(m_image->items(m_clips->Clips).Size) : 0;
}

s32 CTimelineController::getClipStart(s32 index) const
{
    return validClip(index) ? m_image->items(m_clips->Clips)[u32(index)].Start : 0;
}

s32 CTimelineController::getClipEnd(s32 index) const
{
    return validClip(index) ? m_image->items(m_clips->Clips)[u32(index)].End : 0;
}

s32 CTimelineController::getClipLength(s32 index) const
{
    return core::saturateS32(s64(getClipEnd(index)) - getClipStart(index));
}

const c8* CTimelineController::getClipName(s32 index) const
{
    return validClip(index) ? m_image->get(m_image->items(m_clips->Clips)[u32(index)].Name) : nullptr;
}

void CTimelineController::setRange(s32 start, s32 end)
{
    // With a library the range stays that of the current clip. Either way the position rewinds to
    // the range start.
    if (getClipCount() == 0)
        setRangeFields(start, end);
    jumpTo(m_start);
}

} // namespace collada
} // namespace irr
