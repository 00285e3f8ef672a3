// The bone scene node.
#include "scene/nodes/CBoneSceneNode.h"

#include "IAttributes.h"
#include "MemHint.h"

namespace irr
{
namespace scene
{

// The bone name is stored through setName, so getBoneName, which returns getName, and the node's
// "Name" attribute are the same string.
CBoneSceneNode::CBoneSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, u32 boneIndex, const c8* boneName)
    : IBoneSceneNode(parent, mgr, id), m_boneIndex(boneIndex), m_animationMode(EBAM_AUTOMATIC),
      m_skinningSpace(EBSS_LOCAL)
{
    setName(boneName);
}

bool CBoneSceneNode::setAnimationMode(E_BONE_ANIMATION_MODE mode)
{
    m_animationMode = mode;
    return true;
}

void CBoneSceneNode::OnAnimate(u32 timeMs)
{
    // An invisible bone skips its own animators and its whole subtree, so none of its children are
    // animated either.
    if (!isVisible())
        return;
    for (ISceneNodeAnimatorList::Iterator it = m_animators.begin(); it != m_animators.end(); ++it)
        (*it)->animateNode(this, timeMs);
    for (ISceneNodeList::Iterator it = m_children.begin(); it != m_children.end(); ++it)
        (*it)->OnAnimate(timeMs);
}

// Depth first and parent before children: each node's absolute transformation is rebuilt before
// its children's, so every child builds on its parent's fresh result.
void CBoneSceneNode::updateSubtree(ISceneNode* node)
{
    node->updateAbsolutePosition(false);
    const ISceneNodeList& children = node->getChildren();
    for (ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
        updateSubtree(*it);
}

void CBoneSceneNode::updateAbsolutePositionOfAllChildren()
{
    updateSubtree(this);
}

void CBoneSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    IBoneSceneNode::serializeAttributes(out, options);
    // The index is written as a signed int and cast back to u32 on reading.
    out->addInt("BoneIndex", static_cast<s32>(m_boneIndex));
    out->addEnum("AnimationMode", m_animationMode, BoneAnimationModeNames);
}

void CBoneSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    m_boneIndex = static_cast<u32>(in->getAttributeAsInt("BoneIndex"));
    // A missing or unknown mode keeps the current one.
    const s32 mode = in->getAttributeAsEnumeration("AnimationMode", BoneAnimationModeNames);
    if (mode >= 0)
        m_animationMode = static_cast<E_BONE_ANIMATION_MODE>(mode);
    // The bone name is set before the base attributes are read, so a "Name" attribute read there
    // replaces it.
    setName(in->getAttributeAsString("BoneName"));
    IBoneSceneNode::deserializeAttributes(in, options);
}

ISceneNode* CBoneSceneNode::clone()
{
    CBoneSceneNode* copy = new (MemHint(0)) CBoneSceneNode(nullptr, nullptr, m_id, m_boneIndex, getName());
    copy->cloneMembers(this);
    // The constructor resets these to automatic animation and local skinning space, so they are
    // copied after cloneMembers.
    copy->m_animationMode = m_animationMode;
    copy->m_skinningSpace = m_skinningSpace;
    copy->PositionHint = PositionHint;
    copy->ScaleHint = ScaleHint;
    copy->RotationHint = RotationHint;
    return copy;
}

} // namespace scene
} // namespace irr
