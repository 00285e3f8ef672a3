// Base of the animators that change a scene node every frame.
#pragma once

#include "ESceneNodeAnimatorTypes.h"
#include "IAttributeExchangingObject.h"
#include "IEventReceiver.h"
#include "ITimelineController.h"

namespace irr
{
namespace scene
{
class ISceneNode;

//! A node holds one reference to each animator in its lists. Clip animators reach their timeline
//! controller through the animator, which holds one reference to it while it is set.
class ISceneNodeAnimator : public io::IAttributeExchangingObject, public IEventReceiver
{
public:
    ISceneNodeAnimator() : m_timelineCtrl(nullptr) {}
    ISceneNodeAnimator(const ISceneNodeAnimator&) = delete;
    ISceneNodeAnimator& operator=(const ISceneNodeAnimator&) = delete;

    ~ISceneNodeAnimator() override
    {
        if (m_timelineCtrl)
            m_timelineCtrl->drop();
    }

    //! Advances the animator and applies it to the node. Must not change the node's animator lists.
    virtual void animateNode(ISceneNode* node, u32 timeMs) = 0;

    //! Advances the animator's clock without touching a node.
    virtual void updateTime(u32 /*timeMs*/) {}

    //! A new animator with the same settings (one reference for the caller), or null.
    virtual ISceneNodeAnimator* createClone() = 0;

    //! Whether the animator takes input events.
    virtual bool isEventReceiverEnabled() const { return false; }

    bool OnEvent(const SEvent& /*event*/) override { return false; }

    virtual ESCENE_NODE_ANIMATOR_TYPE getType() const { return ESNAT_UNKNOWN; }

    //! Told when the animator joins a node's animator list.
    virtual void onBind(ISceneNode* /*node*/) {}

    //! Told when the animator leaves one of a node's animator lists.
    virtual void onUnbind(ISceneNode* /*node*/) {}

    // Clip selection through the timeline controller. Without a controller they do nothing and
    // return -1.

    //! Makes clip index current; the clip's length in milliseconds.
    virtual s32 setAnimationClip(s32 index) { return m_timelineCtrl ? m_timelineCtrl->setClip(index) : -1; }

    //! Selects the clip of that name; its index, or -1 when there is none.
    virtual s32 setAnimationClip(const c8* name) { return m_timelineCtrl ? m_timelineCtrl->setClip(name) : -1; }

    //! The index of the clip of that name, or -1.
    virtual s32 getAnimationClipIndex(const c8* name)
    {
        return m_timelineCtrl ? m_timelineCtrl->getClipIndex(name) : -1;
    }

    //! Holds a reference to the new controller and releases the previous one; null clears the link.
    virtual void setTimelineCtrl(ITimelineController* controller)
    {
        // Grab first: the new controller may be the one held now.
        if (controller)
            controller->grab();
        if (m_timelineCtrl)
            m_timelineCtrl->drop();
        m_timelineCtrl = controller;
    }

    virtual const ITimelineController* getTimelineCtrl() const { return m_timelineCtrl; }
    virtual ITimelineController* getTimelineCtrl() { return m_timelineCtrl; }

    //! The animation's length in milliseconds; 0 for animators without one.
    virtual s32 getLength() const { return 0; }

    //! Evaluates the animation at a time without applying it.
    virtual void computeAnimationValues(u32 /*timeMs*/) {}

    //! Applies values computed for a time.
    virtual void applyAnimationValues(u32 /*timeMs*/) {}

private:
    ITimelineController* m_timelineCtrl;
};
} // namespace scene
} // namespace irr
