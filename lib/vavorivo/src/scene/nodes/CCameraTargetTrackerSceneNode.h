// A camera whose target follows another node.
#pragma once

#include "scene/nodes/CCameraSceneNode.h"

namespace irr
{
namespace scene
{
class CCameraTargetTrackerSceneNode : public CCameraSceneNode
{
public:
    //! Holds a reference to the target node, when one is given.
    CCameraTargetTrackerSceneNode(s32 id, const core::vector3df& position, const core::vector3df& lookat,
                                  const ISceneNode* targetNode);
    ~CCameraTargetTrackerSceneNode() override;

    //! Moves the target to the target node and turns the node towards it, then draws as a camera.
    //! The view built at this frame's registration still used the previous target.
    void render(void* renderData) override;

    ESCENE_NODE_TYPE getType() const override { return ESNT_CAMERA_TARGET_TRACKER; }

    const ISceneNode* getTargetNode() const override { return m_targetNode; }
    ISceneNode* getTargetNode() override { return m_targetNode; }

private:
    ISceneNode* m_targetNode;
};
} // namespace scene
} // namespace irr
