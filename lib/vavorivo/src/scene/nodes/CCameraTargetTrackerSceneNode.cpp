// The target-tracking camera.
#include "scene/nodes/CCameraTargetTrackerSceneNode.h"

namespace irr
{
namespace scene
{
CCameraTargetTrackerSceneNode::CCameraTargetTrackerSceneNode(s32 id, const core::vector3df& position,
                                                             const core::vector3df& lookat,
                                                             const ISceneNode* targetNode)
    : CCameraSceneNode(id, position, lookat), m_targetNode(const_cast<ISceneNode*>(targetNode))
{
    if (m_targetNode)
        m_targetNode->grab();
}

CCameraTargetTrackerSceneNode::~CCameraTargetTrackerSceneNode()
{
    if (m_targetNode)
        m_targetNode->drop();
}

void CCameraTargetTrackerSceneNode::render(void* renderData)
{
    if (m_targetNode)
    {
        m_target = m_targetNode->getAbsolutePosition();
        updateAbsolutePosition(false);
        const core::vector3df toTarget = m_target - getAbsolutePosition();
        // The difference is taken as Euler angles, as the tracker always has; no change mark is set.
        m_relativeRotation.set(toTarget.X, toTarget.Y, toTarget.Z);
    }
    CCameraSceneNode::render(renderData);
}
} // namespace scene
} // namespace irr
