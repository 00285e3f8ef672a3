// Base of the animators that change a scene node every frame.
#pragma once

#include "ESceneNodeAnimatorTypes.h"
#include "IAttributeExchangingObject.h"
#include "IEventReceiver.h"

namespace irr
{
namespace scene
{
class ISceneNode;

//! A node holds one reference to each animator in its lists. The link to a timeline controller that
//! clip animators use is added after onUnbind by the binary scene work.
class ISceneNodeAnimator : public io::IAttributeExchangingObject, public IEventReceiver
{
public:
    ~ISceneNodeAnimator() override {}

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
};
} // namespace scene
} // namespace irr
