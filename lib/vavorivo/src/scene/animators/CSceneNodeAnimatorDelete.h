// Removes its node from the scene once the scene time passes a deletion time.
#pragma once

#include "ISceneNodeAnimator.h"

namespace irr
{
namespace scene
{
class ISceneManager;

class CSceneNodeAnimatorDelete : public ISceneNodeAnimator
{
public:
    //! The manager is not held.
    CSceneNodeAnimatorDelete(ISceneManager* manager, u32 deletionTime);

    //! Queues the node for deletion after the deletion time, unless the scene is being edited.
    void animateNode(ISceneNode* node, u32 timeMs) override;
    ISceneNodeAnimator* createClone() override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_DELETION; }

private:
    u32 m_deleteTime;
    ISceneManager* m_sceneManager;
};
} // namespace scene
} // namespace irr
