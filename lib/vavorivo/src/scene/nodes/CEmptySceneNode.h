// A node that draws nothing: it groups children under a transformation.
#pragma once

#include "ISceneNode.h"

namespace irr
{
namespace scene
{
class CEmptySceneNode : public ISceneNode
{
public:
    //! Without parent or scene manager, at the origin.
    explicit CEmptySceneNode(s32 id);

    //! Attached to the parent at once; for copies and derived nodes.
    CEmptySceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id);

    void render(void* /*renderData*/) override {}
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_EMPTY; }

    using ISceneNode::clone;

    //! A copy under newParent (this node's parent when null). With a parent the parent holds the copy;
    //! without one the caller receives its reference. The copy has no scene manager until attached.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);

protected:
    core::aabbox3df m_box;
};
} // namespace scene
} // namespace irr
