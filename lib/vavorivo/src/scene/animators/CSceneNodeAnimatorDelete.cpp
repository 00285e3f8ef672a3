// The deletion animator.
#include "scene/animators/CSceneNodeAnimatorDelete.h"

#include "IAttributes.h"
#include "ISceneManager.h"
#include "MemHint.h"

namespace irr
{
namespace scene
{
CSceneNodeAnimatorDelete::CSceneNodeAnimatorDelete(ISceneManager* manager, u32 deletionTime)
    : m_deleteTime(deletionTime), m_sceneManager(manager)
{
}

void CSceneNodeAnimatorDelete::animateNode(ISceneNode* node, u32 timeMs)
{
    // The deletion time must be strictly passed. For example, with 5000, time 5000 keeps the node
    // and 5001 queues it.
    if (!node || timeMs <= m_deleteTime || !m_sceneManager)
        return;
    io::IAttributes* parameters = m_sceneManager->getParameters();
    // When the manager's parameters set IRR_Editor, nodes are never queued for deletion.
    if (parameters && parameters->getAttributeAsBool("IRR_Editor"))
        return;
    m_sceneManager->addToDeletionQueue(node);
}

ISceneNodeAnimator* CSceneNodeAnimatorDelete::createClone()
{
    // Shares the same non-owning manager pointer and deletion time.
    return new (MemHint(0)) CSceneNodeAnimatorDelete(m_sceneManager, m_deleteTime);
}
} // namespace scene
} // namespace irr
