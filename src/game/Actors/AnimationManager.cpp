/*
 * Forwards clip selection and timeline queries to one animator and its timeline controller. Each
 * call checks for null, so a model without an animator yields 0 and false. m_currentAnim records
 * the clip chosen here, while GetCurrentAnim asks the timeline. A frame position is the timeline's
 * current time minus the chosen clip's start.
 */
#include "Actors/AnimationManager.h"

#include "CVavorivo.h"
#include "GlobalServices.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"

AnimationManager::AnimationManager(irr::scene::ISceneNodeAnimator* animator)
    : m_timeline(animator ? animator->getTimelineCtrl() : nullptr), m_animator(animator), m_currentAnim(0)
{
}

void AnimationManager::SetCurrentAnim(int clip, bool randomStart)
{
    // Asking again for the chosen clip keeps its position instead of restarting it. Since clip 0
    // counts as chosen from the start, a first request for clip 0 sets nothing on the animator.
    if (clip == m_currentAnim || !m_animator || !m_timeline)
        return;
    if (clip < 0 || clip >= m_timeline->getClipCount())
    {
        CVavorivo::Log("AnimationManager: the model has no clip %d", clip);
        return;
    }
    m_animator->setAnimationClip(clip);
    m_currentAnim = clip;
    // The start is read after setAnimationClip, so the jump lands inside the new clip.
    const int offset = randomStart ? getRand(0, m_timeline->getClipLength(clip)) : 0;
    m_timeline->jumpTo(m_timeline->getCurrentClipStart() + offset);
}

void AnimationManager::SetCurrentAnim(const char* name, bool randomStart)
{
    if (!m_animator)
        return;
    const int clip = m_animator->getAnimationClipIndex(name);
    if (clip < 0)
    {
        CVavorivo::Log("AnimationManager: the model has no clip \"%s\"", name ? name : "");
        return;
    }
    SetCurrentAnim(clip, randomStart);
}

void AnimationManager::PlayCurrentAnim()
{
    if (m_animator)
        m_animator->setAnimationClip(m_currentAnim);
}

void AnimationManager::SetCurrentAnimFrame(int frame)
{
    if (m_timeline)
        m_timeline->jumpTo(m_timeline->getCurrentClipStart() + frame);
}

int AnimationManager::GetCurrentAnim() const
{
    return m_timeline ? m_timeline->getCurrentClipIndex() : 0;
}

int AnimationManager::GetCurrentAnimFrame() const
{
    return m_timeline ? m_timeline->getCurrentTime() - m_timeline->getClipStart(m_currentAnim) : 0;
}

int AnimationManager::GetCurrentAnimLength() const
{
    return GetAnimLength(m_currentAnim);
}

int AnimationManager::GetAnimLength(int clip) const
{
    return m_timeline ? m_timeline->getClipLength(clip) : 0;
}

int AnimationManager::GetAnimsCount() const
{
    return m_timeline ? m_timeline->getClipCount() : 0;
}

void AnimationManager::SetLoop(bool loop)
{
    if (m_timeline)
        m_timeline->setLoop(loop);
}

bool AnimationManager::GetLoop() const
{
    return m_timeline && m_timeline->getLoop();
}

void AnimationManager::SetScale(float scale)
{
    if (m_timeline)
        m_timeline->setScale(scale);
}

bool AnimationManager::IsCurrentAnim(const char* name) const
{
    // An unknown name gives -1, which never equals m_currentAnim, because SetCurrentAnim rejects
    // -1.
    return m_animator && m_animator->getAnimationClipIndex(name) == m_currentAnim;
}

bool AnimationManager::IsAnimFinished(int clip) const
{
    if (!m_timeline)
        return false;
    const int position = m_timeline->getCurrentTime() - m_timeline->getClipStart(clip);
    const int length = m_timeline->getClipLength(clip);
    // Both positions count, so a timeline stopping at either length or length - 1 reports the clip
    // finished; a 1000 ms clip is finished at 999 or 1000.
    return position == length || position == length - 1;
}

bool AnimationManager::IsCurrentAnimFinished(int clip) const
{
    return clip == m_currentAnim && IsAnimFinished(clip);
}

bool AnimationManager::IsCurrentAnimFinished() const
{
    return IsAnimFinished(m_currentAnim);
}
