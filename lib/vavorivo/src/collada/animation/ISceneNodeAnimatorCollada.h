// The animator of a binary scene as the engine sees it: binding each track to its target inside
// the scene it is bound to, the time update and the triggered events. The tracks themselves are
// the derived class's.
#pragma once

#include "ISceneNodeAnimator.h"
#include "collada/animation/CEventsManager.h"

namespace irr
{
namespace collada
{
struct SChannel;
class IAnimationTrackEx;
class IRootSceneNode;

class ISceneNodeAnimator : public scene::ISceneNodeAnimator
{
public:
    ISceneNodeAnimator();
    ~ISceneNodeAnimator() override;

    //! Advances the timeline and fires the events it passed; nothing without a controller.
    void updateTime(u32 timeMs) override;
    scene::ISceneNodeAnimator* createClone() override { return nullptr; }
    void animateNode(scene::ISceneNode* node, u32 timeMs) override;
    scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override { return scene::ESNAT_UNKNOWN; }
    //! Records the node and binds every track below it; nothing when already bound to it.
    void onBind(scene::ISceneNode* node) override;
    //! Clears the targets keyed by the node's UID.
    void onUnbind(scene::ISceneNode* node) override;
    s32 getLength() const override { return m_length; }

    //! The channel of track i.
    virtual const SChannel* getAnimationTrack(s32 i) const = 0;
    virtual IAnimationTrackEx* getAnimationTrackEx(s32 i) const = 0;
    //! Whether a track has the channel's bind URI and type (for morph weights: target index).
    virtual bool hasCompatibleTarget(const SChannel& channel) const;
    //! Sets the target of the first such track; false when there is none.
    virtual bool setCompatibleTarget(const SChannel& channel, void* target);
    //! Sets the target of the first track with that bind URI (case-sensitive).
    virtual void setTarget(const c8* bindURI, void* target);
    virtual void setTarget(s32 i, void* target) = 0;
    virtual const c8* getBindURI(s32 i) const = 0;
    virtual s32 getTargetCount() const = 0;
    virtual s32 getTargetSize(s32 i) const = 0;
    virtual s32 getTargetsSize() const = 0;
    virtual void onUnbindAll() { forceUnbindAll(); }

    //! Binds every track to its target below the bound node; nothing when not bound.
    void forceBind();
    //! Unregisters the animator from every bound node, clears all targets and forgets the node.
    void forceUnbindAll();

    //! Sets the callback (null: events are not dispatched) for this animator and its events manager.
    void setEventsCallback(EventsCallback callback, void* userData);
    EventsCallback getEventsCallback() const { return m_eventsCallback; }
    void* getEventsUserData() const { return m_eventsUserData; }
    //! Takes over one reference of the manager (may be null), dropping the one held.
    void setEventsManager(CEventsManager* manager);
    CEventsManager* getEventsManager() const { return m_eventsManager; }

    //! 1 turns key interpolation off; any other value interpolates.
    void setInterpolationMode(s32 mode) { m_interpolationMode = mode; }
    s32 getInterpolationMode() const { return m_interpolationMode; }
    scene::ISceneNode* getBoundNode() const { return m_boundNode; }

protected:
    //! The bind URI of a channel record of this animator's file.
    virtual const c8* getChannelURI(const SChannel& channel) const = 0;
    //! The target of a channel below the root, or null; registers the animator with bound nodes.
    void* findTarget(const SChannel& channel, const c8* bindURI, IRootSceneNode* root);
    //! The index of the first track matching the channel, or -1.
    s32 findCompatible(const SChannel& channel) const;

    s32 m_interpolationMode;
    scene::ISceneNode* m_boundNode;
    s32 m_length;
    CEventsManager* m_eventsManager;
    EventsCallback m_eventsCallback;
    void* m_eventsUserData;
};

} // namespace collada
} // namespace irr
