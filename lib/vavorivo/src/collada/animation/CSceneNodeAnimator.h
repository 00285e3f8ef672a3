// The animator of a loaded binary scene: one track per animated channel, each bound to its target
// inside the scene, evaluated every frame at the timeline's time in the order they were added.
#pragma once

#include "CoreArray.h"
#include "collada/IObject.h"
#include "collada/animation/ISceneNodeAnimatorCollada.h"

namespace irr
{
namespace collada
{
class CAnimationTrack;
struct SLibraryAnimationClips;

class CSceneNodeAnimator : public ISceneNodeAnimator, public IObject
{
public:
    //! With clips the timeline plays clip 0; without, it plays the range of the tracks.
    CSceneNodeAnimator(const CColladaDatabase& database, SLibraryAnimationClips& clips);
    ~CSceneNodeAnimator() override;

    //! Holds a reference to the track and widens the range and the length by its keys.
    void addAnimationTrack(CAnimationTrack* track);
    CAnimationTrack* getTrack(s32 i) const { return m_tracks[u32(i)].Track; }
    void* getTarget(s32 i) const { return m_tracks[u32(i)].Target; }

    //! Nothing while the animator has no tracks.
    void updateTime(u32 timeMs) override;
    //! Writes each bound track's value at the timeline's time into its target as a value buffer
    //! (visibility tracks, whose target is a node, are skipped).
    void computeAnimationValues(u32 timeMs) override;
    //! Applies each bound track's value at the timeline's time to its target.
    void applyAnimationValues(u32 timeMs) override;

    const SChannel* getAnimationTrack(s32 i) const override;
    IAnimationTrackEx* getAnimationTrackEx(s32 i) const override;
    void setTarget(s32 i, void* target) override { m_tracks[u32(i)].Target = target; }
    using ISceneNodeAnimator::setTarget;
    const c8* getBindURI(s32 i) const override;
    s32 getTargetCount() const override { return s32(m_tracks.size()); }
    s32 getTargetSize(s32 i) const override;
    s32 getTargetsSize() const override;

    //! 1.0 applies the tracks plainly; any other weight mixes their values into the targets.
    void setWeight(f32 weight) { m_weight = weight; }
    f32 getWeight() const { return m_weight; }
    s32 getRangeStart() const { return m_rangeStart; }
    s32 getRangeEnd() const { return m_rangeEnd; }

protected:
    const c8* getChannelURI(const SChannel& channel) const override;

private:
    struct STrackBinding
    {
        CAnimationTrack* Track;
        void* Target;
        s32 Key;
    };

    void evaluate(u32 timeMs, bool apply);

    f32 m_weight;
    bool m_sharedKeys;
    s32 m_rangeStart;
    s32 m_rangeEnd;
    SLibraryAnimationClips* m_clips;
    core::array<STrackBinding> m_tracks;
};

} // namespace collada
} // namespace irr
