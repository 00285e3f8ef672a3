// The animated mesh node's mesh families: bone children of skinned meshes with their transitions,
// tags of tagged meshes, named animations of morph meshes, and the shadow volume child.
#include "scene/nodes/CAnimatedMeshSceneNode.h"

#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "MemHint.h"
#include "scene/CSkinnedMesh.h"
#include "scene/nodes/CShadowVolumeSceneNode.h"

#include <cmath>

namespace irr
{
namespace scene
{

// ---- Mesh families ---------------------------------------------------------------------------

ISkinnedMesh* CAnimatedMeshSceneNode::skinnedMesh() const
{
    // Checks the mesh's type tag before the dynamic_cast, so a mesh of any other type, or no mesh
    // at all, gives null. md2Mesh and md3Mesh below work the same way for their own tags.
    return (m_mesh && m_mesh->getMeshType() == EAMT_SKINNED) ? dynamic_cast<ISkinnedMesh*>(m_mesh) : nullptr;
}

IAnimatedMeshMD2* CAnimatedMeshSceneNode::md2Mesh() const
{
    return (m_mesh && m_mesh->getMeshType() == EAMT_MD2) ? dynamic_cast<IAnimatedMeshMD2*>(m_mesh) : nullptr;
}

IAnimatedMeshMD3* CAnimatedMeshSceneNode::md3Mesh() const
{
    return (m_mesh && m_mesh->getMeshType() == EAMT_MD3) ? dynamic_cast<IAnimatedMeshMD3*>(m_mesh) : nullptr;
}

// ---- Joints ----------------------------------------------------------------------------------

void CAnimatedMeshSceneNode::checkJoints()
{
    // Runs its body at most once per node, because m_jointsUsed latches it, and only for a skinned
    // mesh. Other mesh types never get bone children.
    ISkinnedMesh* skinned = skinnedMesh();
    if (!skinned || m_jointsUsed)
        return;

    // Records the count before creation so that only the nodes createJoints adds are grabbed. That
    // node-held reference is the one removeChild releases.
    const u32 first = m_jointChildSceneNodes.size();
    skinned->createJoints(m_jointChildSceneNodes, this, m_sceneManager);
    for (u32 i = first; i < m_jointChildSceneNodes.size(); ++i)
        m_jointChildSceneNodes[i]->grab();
    // Loads the mesh's current joint transforms into the new bone nodes so they start in the
    // mesh's pose.
    skinned->recoverJointsFromMesh(m_jointChildSceneNodes);
    m_jointsUsed = true;
    m_jointMode = EJUOR_READ;
}

void CAnimatedMeshSceneNode::setJointMode(E_JOINT_UPDATE_ON_RENDER mode)
{
    // Joints are created first because checkJoints resets the mode to EJUOR_READ. Calling it
    // afterwards would overwrite the requested mode.
    checkJoints();
    m_jointMode = mode;
}

void CAnimatedMeshSceneNode::setTransitionTime(f32 time)
{
    // A zero time returns at once and leaves the previous transition time and joint mode as they
    // were.
    if (time == 0.f)
        return;
    checkJoints();
    // Blending needs the bone nodes to drive the mesh, so the node switches to control mode.
    setJointMode(EJUOR_CONTROL);
    // Converts seconds to whole milliseconds, so 0.25 gives 250. Anything under a millisecond, or
    // negative, gives 0, and results above the u32 range are clamped.
    const f64 ms = std::floor(static_cast<f64>(time) * 1000.0);
    m_transitionTime = ms > 0.0 ? static_cast<u32>(core::min_(ms, 4294967295.0)) : 0u;
}

IBoneSceneNode* CAnimatedMeshSceneNode::getJointNode(u32 jointID)
{
    // Entries that removeChild has cleared are still in range and come back as null without a
    // warning.
    if (jointID >= m_jointChildSceneNodes.size())
    {
        os::Printer::log("Joint not loaded into node", ELL_WARNING);
        return nullptr;
    }
    return m_jointChildSceneNodes[jointID];
}

IBoneSceneNode* CAnimatedMeshSceneNode::getJointNode(const c8* jointName)
{
    ISkinnedMesh* skinned = skinnedMesh();
    if (!skinned)
        return nullptr;
    checkJoints();

    // The mesh returns -1 for an unknown name. A found joint may still have no bone node when the
    // mesh has more joints than were loaded into the node.
    const s32 number = skinned->getJointNumber(jointName);
    if (number == -1)
    {
        os::Printer::log("Joint with specified name not found in skinned mesh.", jointName ? jointName : "",
                         ELL_WARNING);
        return nullptr;
    }
    if (static_cast<u32>(number) >= m_jointChildSceneNodes.size())
    {
        os::Printer::log("Joint was found in mesh, but is not loaded into node", jointName, ELL_WARNING);
        return nullptr;
    }
    return getJointNode(static_cast<u32>(number));
}

u32 CAnimatedMeshSceneNode::getJointCount() const
{
    const ISkinnedMesh* skinned = skinnedMesh();
    // Counts the mesh's joints, not the node's bone nodes, so getJointNode can reject some of
    // these indices.
    return skinned ? skinned->getJointCount() : 0;
}

void CAnimatedMeshSceneNode::growTransitionSaves()
{
    // New entries are identity matrices.
    if (m_pretransitingSave.size() < m_jointChildSceneNodes.size())
        m_pretransitingSave.set_used(m_jointChildSceneNodes.size());
}

void CAnimatedMeshSceneNode::beginTransition()
{
    // The saved pose is taken only when a transition time is set. The blend restarts at 0 either
    // way.
    if (!m_jointsUsed)
        return;
    if (m_transitionTime != 0)
    {
        growTransitionSaves();
        for (u32 i = 0; i < m_jointChildSceneNodes.size(); ++i)
            if (m_jointChildSceneNodes[i])
                m_pretransitingSave[i] = m_jointChildSceneNodes[i]->getRelativeTransformation();
        // The blend step per millisecond: 250 ms gives 0.004.
        m_transiting = 1.f / static_cast<f32>(m_transitionTime);
    }
    m_transitingBlend = 0.f;
}

void CAnimatedMeshSceneNode::animateJoints(bool calculateAbsolutePositions)
{
    ISkinnedMesh* skinned = skinnedMesh();
    if (!skinned)
        return;
    checkJoints();
    const f32 frame = getFrameNr();

    // Order matters: bone hints go into the mesh, the mesh is animated at the node's frame with
    // full weight, and the result is read back into the bone nodes before blending.
    skinned->transferOnlyJointsHintsToMesh(m_jointChildSceneNodes);
    skinned->animateMesh(frame, 1.f);
    skinned->recoverJointsFromMesh(m_jointChildSceneNodes);

    if (m_transiting != 0.f)
    {
        growTransitionSaves();
        for (u32 i = 0; i < m_jointChildSceneNodes.size(); ++i)
        {
            IBoneSceneNode* node = m_jointChildSceneNodes[i];
            if (!node)
                continue;
            const core::matrix4& saved = m_pretransitingSave[i];
            const core::vector3df from = saved.getTranslation();
            // Position moves linearly from the saved pose toward the animated one. From (0,0,0) to
            // (10,0,0) at blend 0.25 gives (2.5,0,0).
            node->setPosition(from + (node->getPosition() - from) * m_transitingBlend);

            core::quaternion rotation;
            // Rotation is a slerp from the saved rotation to the animated one, normalised so the
            // blend does not drift from unit length.
            rotation.slerp(CSkinnedMesh::rotationOf(saved), node->getRotation(), m_transitingBlend);
            rotation.normalize();
            node->setRotation(rotation);
        }
    }

    // Only bones still parented to this node update their subtrees. Bones moved under another
    // parent are skipped.
    if (calculateAbsolutePositions)
        for (u32 i = 0; i < m_jointChildSceneNodes.size(); ++i)
            if (m_jointChildSceneNodes[i] && m_jointChildSceneNodes[i]->getParent() == this)
                m_jointChildSceneNodes[i]->updateAbsolutePositionOfAllChildren();
}

bool CAnimatedMeshSceneNode::removeChild(ISceneNode* child)
{
    // The shadow's node-held reference from addShadowVolumeSceneNode is dropped, and m_shadow is
    // cleared whatever the base removal returned.
    if (child && child == m_shadow)
    {
        const bool removed = ISceneNode::removeChild(child);
        m_shadow->drop();
        m_shadow = nullptr;
        return removed;
    }

    if (!ISceneNode::removeChild(child))
        return false;
    if (m_jointsUsed)
    {
        // Matching bone entries are set to null rather than erased, so the remaining indices keep
        // lining up with the mesh's joint numbers. Each match releases the reference taken in
        // checkJoints.
        for (u32 i = 0; i < m_jointChildSceneNodes.size(); ++i)
        {
            if (m_jointChildSceneNodes[i] == child)
            {
                m_jointChildSceneNodes[i] = nullptr;
                child->drop();
            }
        }
    }
    return true;
}

// ---- Tags ------------------------------------------------------------------------------------

void CAnimatedMeshSceneNode::updateAbsolutePosition(bool recursive)
{
    // The base update runs first, and the tag list is rebuilt only for an MD3 mesh.
    IAnimatedMeshSceneNode::updateAbsolutePosition(recursive);

    IAnimatedMeshMD3* md3 = md3Mesh();
    if (!md3)
        return;

    // Stays default-constructed unless the parent is an animated mesh node that has a tag named
    // m_md3TagName.
    SMD3TagTransform parentTag;
    if (m_parent && m_parent->getType() == ESNT_ANIMATED_MESH)
        if (IAnimatedMeshSceneNode* parent = dynamic_cast<IAnimatedMeshSceneNode*>(m_parent))
            if (const SMD3TagTransform* tag = parent->getMD3TagTransformation(m_md3TagName))
                parentTag = *tag;

    SMD3QuaterionTagList* tags = md3->getTagList(static_cast<s32>(getFrameNr()), 255, m_startFrame, m_endFrame);
    if (!tags)
        return;

    // The list takes the mesh's tag count, so entries added by getMD3TagTransformation beyond that
    // count do not survive the next update.
    m_md3TagList.set_used(tags->size());
    for (u32 i = 0; i < tags->size(); ++i)
    {
        const SMD3TagTransform& tag = (*tags)[i];
        SMD3TagTransform& absolute = m_md3TagList[i];
        // The name goes along, so that the absolute tags are found by the mesh's tag names.
        absolute.Name = tag.Name;
        // Positions add and rotations multiply in the order parent tag, mesh tag, node.
        absolute.Position = parentTag.Position + tag.Position + m_relativeTranslation;
        absolute.Rotation = parentTag.Rotation * tag.Rotation * m_relativeRotation;
    }
}

SMD3TagTransform* CAnimatedMeshSceneNode::getMD3TagTransformation(const core::stringc& tagName)
{
    // An unknown name gets a new entry at the end, built from the node's absolute translation and
    // rotation. The returned pointer points into the list, so it is valid only until the list next
    // grows or is resized.
    if (SMD3TagTransform* tag = m_md3TagList.get(tagName))
        return tag;
    m_md3TagList.push_back(SMD3TagTransform(tagName, m_absoluteTransformation.getTranslation(),
                                            CSkinnedMesh::rotationOf(m_absoluteTransformation)));
    return &m_md3TagList[m_md3TagList.size() - 1];
}

// ---- Morph animations ------------------------------------------------------------------------

bool CAnimatedMeshSceneNode::setMD2Animation(EMD2_ANIMATION_TYPE anim)
{
    IAnimatedMeshMD2* md2 = md2Mesh();
    // A type outside the table gives no range to play.
    if (!md2 || anim < 0 || anim >= EMD2AT_COUNT)
        return false;
    // The type's frame range and rate from the mesh become the node's loop and its speed in frames
    // per second.
    s32 begin = 0, end = 0, fps = 0;
    md2->getFrameLoop(anim, begin, end, fps);
    setAnimationSpeed(static_cast<f32>(fps));
    setFrameLoop(begin, end);
    return true;
}

bool CAnimatedMeshSceneNode::setMD2Animation(const c8* animationName)
{
    IAnimatedMeshMD2* md2 = md2Mesh();
    s32 begin = 0, end = 0, fps = 0;
    // An unknown name returns false and leaves the current loop and speed unchanged.
    if (!md2 || !md2->getFrameLoop(animationName, begin, end, fps))
        return false;
    setAnimationSpeed(static_cast<f32>(fps));
    setFrameLoop(begin, end);
    return true;
}

// ---- Shadow ----------------------------------------------------------------------------------

ISceneNode* CAnimatedMeshSceneNode::addShadowVolumeSceneNode(const IMesh* shadowMesh, s32 id, bool zfailmethod,
                                                             f32 infinity)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    // Shadow volumes need a stencil buffer, and a node holds at most one shadow.
    if (!driver || !driver->queryFeature(video::EVDF_STENCIL_BUFFER))
        return nullptr;
    if (m_shadow)
    {
        os::Printer::log("This node already has a shadow.", ELL_WARNING);
        return nullptr;
    }
    // With no shadow mesh given, the volume is built from the node's own animated mesh.
    if (!shadowMesh)
        shadowMesh = m_mesh;
    // The creation reference is the node's own, besides the child list's.
    m_shadow = new (MemHint(0)) CShadowVolumeSceneNode(shadowMesh, this, m_sceneManager, id, zfailmethod, infinity);
    return m_shadow;
}

} // namespace scene
} // namespace irr
