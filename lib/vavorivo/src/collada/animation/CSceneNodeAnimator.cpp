/*
 * Plays a list of reference-counted tracks, each paired with a raw target pointer and a key
 * cursor. The constructor gives the animator a timeline controller on the clip library. Each
 * addAnimationTrack widens the key range, hands it to the timeline and rewinds it. Targets stay
 * null until the base class's binding calls setTarget, and unbound tracks are skipped. evaluate
 * advances the timeline, then visits the tracks in the order they were added, either writing
 * values into buffers or applying them.
 */
#include "collada/animation/CSceneNodeAnimator.h"

#include "MathUtil.h"
#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CResFile.h"
#include "collada/animation/CAnimationTrack.h"
#include "collada/animation/CTimelineController.h"

#include <algorithm>

namespace irr
{
namespace collada
{

namespace
{
// computeAnimationValues skips this channel type because its target is a scene node, not a value
// buffer.
const s32 VisibilityType = 20;
} // namespace

CSceneNodeAnimator::CSceneNodeAnimator(const CColladaDatabase& database, SLibraryAnimationClips& clips)
    : IObject(database), m_weight(1.f), m_sharedKeys(false), m_rangeStart(0), m_rangeEnd(0), m_clips(&clips)
{
    // Without a resource file the image is null, so the timeline reports zero clips.
    const res::File* image = database.getResFile() ? &database.getResFile()->getFile() : nullptr;
    const SCollada* root = database.getRoot();
    // With shared keys, evaluate makes every track use the key cursor of track 0.
    m_sharedKeys = root && root->SharedKeys != 0;

    CTimelineController* timeline = new CTimelineController(image);
    timeline->setClips(m_clips);
    // An empty library is detached so the timeline runs on the free range that setRange stores.
    if (timeline->getClipCount() > 0)
        timeline->setClip(0);
    else
        timeline->setClips(nullptr);
    setTimelineCtrl(timeline);
    // Releases the local reference once the controller has been handed to setTimelineCtrl.
    timeline->drop();
}

CSceneNodeAnimator::~CSceneNodeAnimator()
{
    // Releases the references that addAnimationTrack took.
    for (u32 i = 0; i < m_tracks.size(); ++i)
        m_tracks[i].Track->drop();
}

void CSceneNodeAnimator::addAnimationTrack(CAnimationTrack* track)
{
    if (!track)
        return;
    track->grab();
    // A binding starts with no target, so evaluate skips it until setTarget is called, and its key
    // cursor starts at 0.
    m_tracks.push_back({track, nullptr, 0});

    const SChannelKeys& keys = track->getKeys().keys();
    // A track without keys counts as the span 0..0, which can pull the range down to include 0.
    const s32 first = keys.KeyCount > 0 ? keys.Times[0] : 0;
    const s32 last = keys.KeyCount > 0 ? keys.Times[keys.KeyCount - 1] : 0;
    // For example, tracks spanning 100..500 and 0..300 give the range 0..500 but a length of 400,
    // because the length is the longest single track rather than the whole range.
    if (m_tracks.size() == 1)
    {
        m_rangeStart = first;
        m_rangeEnd = last;
        // The subtraction is done in 64 bits, so widely separated times clamp to the s32 limits
        // instead of overflowing.
        m_length = core::saturateS32(s64(last) - first);
    }
    else
    {
        m_rangeStart = std::min(m_rangeStart, first);
        m_rangeEnd = std::max(m_rangeEnd, last);
        m_length = std::max(m_length, core::saturateS32(s64(last) - first));
    }
    // setRange also jumps back to the range start, so adding a track rewinds playback.
    if (scene::ITimelineController* timeline = getTimelineCtrl())
        timeline->setRange(m_rangeStart, m_rangeEnd);
}

void CSceneNodeAnimator::updateTime(u32 timeMs)
{
    if (m_tracks.size() > 0)
        ISceneNodeAnimator::updateTime(timeMs);
}

void CSceneNodeAnimator::computeAnimationValues(u32 timeMs)
{
    evaluate(timeMs, false);
}

void CSceneNodeAnimator::applyAnimationValues(u32 timeMs)
{
    evaluate(timeMs, true);
}

void CSceneNodeAnimator::evaluate(u32 timeMs, bool apply)
{
    if (m_tracks.size() == 0)
        return;
    // Advances the timeline, and fires any events, before its time is read.
    ISceneNodeAnimator::updateTime(timeMs);

    const scene::ITimelineController* timeline = getTimelineCtrl();
    // Without a timeline the clock wraps over the length. For example, 2500 ms with a length of
    // 1000 gives 500, and a length of 0 gives time 0.
    const s32 time = timeline ? timeline->getCurrentTime() : m_length > 0 ? s32(timeMs % u32(m_length)) : 0;
    // Interpolation mode 1 asks the tracks for stepped lookups.
    const bool interpolate = m_interpolationMode != 1;
    // An exact weight of 1.0 uses the unweighted overloads, which overwrite the target instead of
    // mixing into it.
    const bool plain = m_weight == 1.f;

    for (u32 i = 0; i < m_tracks.size(); ++i)
    {
        STrackBinding& binding = m_tracks[i];
        if (!binding.Target)
            continue;
        if (!apply)
        {
            const SChannel* channel = getAnimationTrack(s32(i));
            if (channel && channel->Type == VisibilityType)
                continue;
        }
        // The cursor is passed by reference so that the track can store where it found the time,
        // ready for the next frame.
        s32& key = m_sharedKeys ? m_tracks[0].Key : binding.Key;
        const CAnimationTrack* track = binding.Track;
        if (apply && plain)
            track->applyValue(time, binding.Target, key, interpolate);
        else if (apply)
            track->applyValue(time, binding.Target, key, m_weight, interpolate);
        else if (plain)
            track->getValue(time, binding.Target, key, interpolate);
        else
            track->getValue(time, binding.Target, key, m_weight, interpolate);
    }
}

const SChannel* CSceneNodeAnimator::getAnimationTrack(s32 i) const
{
    // The channel is the first one of the track's animation record. It is null when the track has
    // no animation record, there is no resource file or the record has no channels.
    const SAnimation* animation = m_tracks[u32(i)].Track->getAnimation();
    if (!animation || !m_database.getResFile())
        return nullptr;
    const res::Span<SChannel> channels = m_database.getResFile()->getFile().items(animation->Channels);
    return channels.empty() ? nullptr : &channels[0];
}

IAnimationTrackEx* CSceneNodeAnimator::getAnimationTrackEx(s32 i) const
{
    return m_tracks[u32(i)].Track->getAnimationTrackEx();
}

const c8* CSceneNodeAnimator::getChannelURI(const SChannel& channel) const
{
    return m_database.getResFile() ? m_database.getResFile()->getFile().get(channel.BindURI) : nullptr;
}

const c8* CSceneNodeAnimator::getBindURI(s32 i) const
{
    const SChannel* channel = getAnimationTrack(i);
    return channel ? getChannelURI(*channel) : nullptr;
}

s32 CSceneNodeAnimator::getTargetSize(s32 i) const
{
    return m_tracks[u32(i)].Track->getValueSize();
}

s32 CSceneNodeAnimator::getTargetsSize() const
{
    // Sums the bytes of one value of every track, for example 4 for each scalar or visibility
    // track.
    s32 sum = 0;
    for (u32 i = 0; i < m_tracks.size(); ++i)
        sum += m_tracks[i].Track->getValueSize();
    return sum;
}

} // namespace collada
} // namespace irr
