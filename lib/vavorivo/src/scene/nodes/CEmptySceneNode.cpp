// The grouping node.
#include "scene/nodes/CEmptySceneNode.h"

#include "MemHint.h"

namespace irr
{
namespace scene
{
// Only the id is passed on: the node starts with no parent, no scene manager and the default box.
CEmptySceneNode::CEmptySceneNode(s32 id) : ISceneNode(id) {}

CEmptySceneNode::CEmptySceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id) : ISceneNode(parent, mgr, id) {}

ISceneNode* CEmptySceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    resolveCloneTarget(newParent, newManager);
    // This constructor attaches the copy to newParent at once; the box is then copied over the
    // copy's default.
    CEmptySceneNode* copy = new (MemHint(0)) CEmptySceneNode(newParent, newManager, m_id);
    copy->m_box = m_box;
    // completeClone finishes the copy.
    return completeClone(copy, newParent);
}
} // namespace scene
} // namespace irr
