// The skinned mesh's key-frame animation: key search and interpolation, the local animated
// matrices, borrowed animations and the exchange with bone scene nodes.
#include "scene/CSkinnedMesh.h"

#include "MemHint.h"
#include "scene/nodes/CBoneSceneNode.h"

namespace irr
{
namespace scene
{
namespace
{
//! The index of the key that closes the interval holding the frame (0 when the frame is at or before
//! the first key), trying the hint and its successor first; -1 when no key reaches the frame. The
//! hint follows the index found.
template <class Key> s32 findKey(const core::array<Key>& keys, f32 frame, s32& hint)
{
    const s32 count = static_cast<s32>(keys.size());
    if (hint >= 0 && hint < count)
    {
        if (hint > 0 && keys[hint - 1].Frame < frame && frame <= keys[hint].Frame)
            return hint;
        if (hint + 1 < count && keys[hint].Frame < frame && frame <= keys[hint + 1].Frame)
            return ++hint;
    }
    if (frame <= keys[0].Frame)
        return hint = 0;
    for (s32 i = 1; i < count; ++i)
        if (frame <= keys[i].Frame)
            return hint = i;
    return -1;
}

core::vector3df keyValue(const ISkinnedMesh::SJointPositionKey& key)
{
    return key.Position;
}

core::vector3df keyValue(const ISkinnedMesh::SJointScaleKey& key)
{
    return key.Scale;
}

core::quaternion keyValue(const ISkinnedMesh::SJointRotationKey& key)
{
    return key.Rotation;
}

core::vector3df interpolate(const core::vector3df& a, const core::vector3df& b, f32 t)
{
    return a + (b - a) * t;
}

core::quaternion interpolate(const core::quaternion& a, const core::quaternion& b, f32 t)
{
    core::quaternion result;
    result.slerp(a, b, t);
    return result;
}

//! The list's value at the frame: the key found, or between it (A) and the key before (B) when
//! interpolating. Without keys, or when no key reaches the frame, value stays as it was.
template <class Key, class Value>
void sampleKeys(const core::array<Key>& keys, f32 frame, E_INTERPOLATION_MODE mode, Value& value, s32& hint)
{
    if (keys.empty())
        return;
    const s32 i = findKey(keys, frame, hint);
    if (i < 0)
        return;
    if (mode == EIM_CONSTANT || i == 0)
    {
        value = keyValue(keys[i]);
        return;
    }
    if (mode != EIM_LINEAR)
        return;
    const Key& a = keys[i];
    const Key& b = keys[i - 1];
    // The keys are strictly rising here, so the interval is never empty.
    const f32 d1 = frame - a.Frame;
    const f32 d2 = b.Frame - frame;
    value = interpolate(keyValue(a), keyValue(b), d1 / (d1 + d2));
}

//! Calls f(joint, node) for every joint that has a node in the list.
template <class F>
void forEachPaired(const core::array<ISkinnedMesh::SJoint*>& joints, const core::array<IBoneSceneNode*>& nodes, F&& f)
{
    const u32 count = core::min_(joints.size(), nodes.size());
    for (u32 i = 0; i < count; ++i)
        if (nodes[i])
            f(joints[i], nodes[i]);
}

//! The joint takes the node's key search hints.
void takeHints(ISkinnedMesh::SJoint* joint, const IBoneSceneNode* node)
{
    joint->PositionHint = node->PositionHint;
    joint->ScaleHint = node->ScaleHint;
    joint->RotationHint = node->RotationHint;
}
} // namespace

void CSkinnedMesh::getFrameData(f32 frame, SJoint* joint, core::vector3df& position, s32& positionHint,
                                core::vector3df& scale, s32& scaleHint, core::quaternion& rotation,
                                s32& rotationHint) const
{
    const SJoint* source = joint->UseAnimationFrom;
    if (!source)
        return;
    sampleKeys(source->PositionKeys, frame, m_interpolationMode, position, positionHint);
    sampleKeys(source->ScaleKeys, frame, m_interpolationMode, scale, scaleHint);
    sampleKeys(source->RotationKeys, frame, m_interpolationMode, rotation, rotationHint);
}

void CSkinnedMesh::animateMesh(f32 frame, f32 blend)
{
    if (!m_hasAnimation || frame == m_lastAnimatedFrame)
        return;
    m_lastAnimatedFrame = frame;
    if (blend <= 0.f)
        return;

    for (u32 i = 0; i < m_allJoints.size(); ++i)
    {
        SJoint* joint = m_allJoints[i];
        core::vector3df position = joint->AnimatedPosition;
        core::vector3df scale = joint->AnimatedScale;
        core::quaternion rotation = joint->AnimatedRotation;
        getFrameData(frame, joint, position, joint->PositionHint, scale, joint->ScaleHint, rotation,
                     joint->RotationHint);

        if (blend == 1.f)
        {
            joint->AnimatedPosition = position;
            joint->AnimatedScale = scale;
            joint->AnimatedRotation = rotation;
        }
        else
        {
            joint->AnimatedPosition = interpolate(joint->AnimatedPosition, position, blend);
            joint->AnimatedScale = interpolate(joint->AnimatedScale, scale, blend);
            joint->AnimatedRotation = interpolate(joint->AnimatedRotation, rotation, blend);
        }
    }
    buildAll_LocalAnimatedMatrices();
}

void CSkinnedMesh::buildRotationTranslation(const core::quaternion& rotation, const core::vector3df& position,
                                            core::matrix4& out)
{
    rotation.getMatrix(out);
    out.setTranslation(position);
}

core::quaternion CSkinnedMesh::rotationOf(const core::matrix4& m)
{
    core::matrix4 unscaled(m);
    const core::vector3df scale = m.getScale();
    const f32 lengths[3] = {scale.X, scale.Y, scale.Z};
    f32* e = unscaled.pointer();
    for (u32 axis = 0; axis < 3; ++axis)
        if (lengths[axis] != 0.f)
            for (u32 k = 0; k < 3; ++k)
                e[4 * axis + k] /= lengths[axis];
    return core::quaternion(unscaled);
}

void CSkinnedMesh::buildAll_LocalAnimatedMatrices()
{
    for (u32 i = 0; i < m_allJoints.size(); ++i)
    {
        SJoint* joint = m_allJoints[i];
        if (!hasKeys(joint->UseAnimationFrom))
        {
            joint->LocalAnimatedMatrix = joint->LocalMatrix;
            continue;
        }
        buildRotationTranslation(joint->AnimatedRotation, joint->AnimatedPosition, joint->LocalAnimatedMatrix);
        joint->GlobalSkinningSpace = false;
        if (!joint->ScaleKeys.empty())
        {
            f32* m = joint->LocalAnimatedMatrix.pointer();
            const f32 s[3] = {joint->AnimatedScale.X, joint->AnimatedScale.Y, joint->AnimatedScale.Z};
            for (u32 axis = 0; axis < 3; ++axis)
                for (u32 k = 0; k < 3; ++k)
                    m[4 * axis + k] *= s[axis];
        }
    }
}

IMesh* CSkinnedMesh::getMesh(s32 frame, s32, s32, s32)
{
    if (frame == -1)
        return this;
    animateMesh(static_cast<f32>(frame), 1.f);
    buildAll_LocalAnimatedMatrices();
    buildAll_GlobalAnimatedMatrices();
    skinMesh();
    return this;
}

bool CSkinnedMesh::useAnimationFrom(const ISkinnedMesh* mesh)
{
    if (!mesh)
        return false;

    const core::array<SJoint*>& others = mesh->getAllJoints();
    bool unmatched = false;
    for (u32 i = 0; i < m_allJoints.size(); ++i)
    {
        SJoint* joint = m_allJoints[i];
        joint->UseAnimationFrom = nullptr;
        if (!joint->Name.empty())
            for (u32 j = 0; j < others.size(); ++j)
                if (others[j]->Name == joint->Name)
                    joint->UseAnimationFrom = others[j];
        unmatched = unmatched || !joint->UseAnimationFrom;
    }

    // Our joints now point into the other mesh: keep it alive while they do (not ourselves, which
    // would never be freed).
    const ISkinnedMesh* keep = mesh != this ? mesh : nullptr;
    if (keep)
        keep->grab();
    if (m_animationSourceMesh)
        m_animationSourceMesh->drop();
    m_animationSourceMesh = keep;

    checkForAnimation();
    return !unmatched;
}

// ---- Bone scene nodes ------------------------------------------------------------------------

void CSkinnedMesh::createJoints(core::array<IBoneSceneNode*>& jointChildSceneNodes, ISceneNode* meshNode,
                                ISceneManager* sceneManager)
{
    // The nodes need a holder: without the mesh node the bones at the top would have none.
    if (!meshNode)
        return;

    const u32 first = jointChildSceneNodes.size();
    for (u32 i = 0; i < m_allJoints.size(); ++i)
        jointChildSceneNodes.push_back(new (MemHint(0))
                                           CBoneSceneNode(nullptr, sceneManager, 0, i, m_allJoints[i]->Name.c_str()));

    for (u32 i = 0; i < m_allJoints.size(); ++i)
    {
        IBoneSceneNode* node = jointChildSceneNodes[first + i];
        ISceneNode* parent = meshNode;
        for (u32 j = 0; j < m_allJoints.size() && parent == meshNode; ++j)
        {
            if (j == i)
                continue;
            const core::array<SJoint*>& children = m_allJoints[j]->Children;
            for (u32 c = 0; c < children.size(); ++c)
            {
                if (children[c] == m_allJoints[i])
                {
                    parent = jointChildSceneNodes[first + j];
                    break;
                }
            }
        }
        parent->addChild(node);
        node->drop();
    }
}

void CSkinnedMesh::recoverJointsFromMesh(core::array<IBoneSceneNode*>& jointChildSceneNodes)
{
    forEachPaired(m_allJoints, jointChildSceneNodes,
                  [](const SJoint* joint, IBoneSceneNode* node)
                  {
                      node->setPosition(joint->LocalAnimatedMatrix.getTranslation());
                      // The node's rotation reads back as the joint's: the node builds its matrix the way
                      // the joint's was built.
                      node->setRotation(rotationOf(joint->LocalAnimatedMatrix));
                      node->PositionHint = joint->PositionHint;
                      node->ScaleHint = joint->ScaleHint;
                      node->RotationHint = joint->RotationHint;
                  });
}

void CSkinnedMesh::transferJointsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes)
{
    forEachPaired(m_allJoints, jointChildSceneNodes,
                  [](SJoint* joint, const IBoneSceneNode* node)
                  {
                      buildRotationTranslation(node->getRotation(), node->getPosition(), joint->LocalAnimatedMatrix);
                      takeHints(joint, node);
                      joint->GlobalSkinningSpace = node->getSkinningSpace() == EBSS_GLOBAL;
                  });
    // The next animateMesh works again, whatever frame it is given.
    m_lastAnimatedFrame = -1.f;
}

void CSkinnedMesh::transferOnlyJointsHintsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes)
{
    forEachPaired(m_allJoints, jointChildSceneNodes, takeHints);
}

} // namespace scene
} // namespace irr
