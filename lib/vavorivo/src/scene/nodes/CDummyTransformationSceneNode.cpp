// The transformation-only node.
#include "scene/nodes/CDummyTransformationSceneNode.h"

#include "MemHint.h"

namespace irr
{
namespace scene
{
CDummyTransformationSceneNode::CDummyTransformationSceneNode(s32 id) : IDummyTransformationSceneNode(id)
{
    setAutomaticCulling(EAC_OFF);
}

void CDummyTransformationSceneNode::setRelativeTransformationMatrix(const core::matrix4& mat)
{
    m_matrix = mat;
    // The change marks stay set: the next update rebuilds the relative and absolute transformations.
    setTransformFromMatrix(mat);
}

ISceneNode* CDummyTransformationSceneNode::clone()
{
    CDummyTransformationSceneNode* copy = new (MemHint(0)) CDummyTransformationSceneNode(m_id);
    copy->m_matrix = m_matrix;
    copy->m_box = m_box;
    return completeClone(copy, nullptr);
}
} // namespace scene
} // namespace irr
