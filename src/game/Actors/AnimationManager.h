// A thin controller over the clips of one animated model: chooses clips by index or name, jumps
// inside the current clip, sets looping and playback scale, and tells whether a clip reached its
// end. Positions inside a clip ("frames") are milliseconds from the clip's start.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{
class ISceneNodeAnimator;
class ITimelineController;
} // namespace scene
} // namespace irr

class AnimationManager
{
public:
    //! Keeps the animator (no reference taken) and its timeline; clip 0 counts as current.
    explicit AnimationManager(irr::scene::ISceneNodeAnimator* animator);
    //! Leaves the animator and timeline untouched.
    ~AnimationManager() {}

    //! Switches to the clip unless it is already the chosen one; randomStart starts it at a random
    //! position from 0 to its length, both included. A clip the model lacks (-1) is logged and
    //! ignored.
    void SetCurrentAnim(int clip, bool randomStart);
    void SetCurrentAnim(const char* name, bool randomStart);
    //! Sets the chosen clip again on the animator, back at its start.
    void PlayCurrentAnim();
    void SetCurrentAnimFrame(int frame);
    //! The timeline's current clip (which someone may have changed on the animator directly).
    int GetCurrentAnim() const;
    int GetCurrentAnimFrame() const;
    int GetCurrentAnimLength() const;
    int GetAnimLength(int clip) const;
    int GetAnimsCount() const;
    void SetLoop(bool loop);
    bool GetLoop() const;
    void SetScale(float scale);
    bool IsCurrentAnim(const char* name) const;
    //! A clip is finished at its length or one millisecond before, and at no other position.
    bool IsAnimFinished(int clip) const;
    //! False for any clip other than the chosen one.
    bool IsCurrentAnimFinished(int clip) const;
    bool IsCurrentAnimFinished() const;

    irr::scene::ITimelineController* m_timeline;
    irr::scene::ISceneNodeAnimator* m_animator;
    irr::s32 m_currentAnim;
};
