// The skinned mesh: construction, queries and finalising (roots, weights, keys, bind pose, box).
#include "scene/CSkinnedMesh.h"

#include "MemHint.h"
#include "OsServices.h"

#include <cmath>
#include <unordered_set>

namespace irr
{
namespace scene
{
namespace
{
//! Positions and scales count as the same within this distance per component.
const f32 KEY_VALUE_TOLERANCE = 0.000001f;

// Position keys compare per component within the tolerance, so X, Y and Z values that differ by
// less than 0.000001 count as a repeat.
bool sameKeyValue(const ISkinnedMesh::SJointPositionKey& a, const ISkinnedMesh::SJointPositionKey& b)
{
    return a.Position.equals(b.Position, KEY_VALUE_TOLERANCE);
}

bool sameKeyValue(const ISkinnedMesh::SJointScaleKey& a, const ISkinnedMesh::SJointScaleKey& b)
{
    return a.Scale.equals(b.Scale, KEY_VALUE_TOLERANCE);
}

//! Rotations only when all four components are exactly equal.
bool sameKeyValue(const ISkinnedMesh::SJointRotationKey& a, const ISkinnedMesh::SJointRotationKey& b)
{
    return a.Rotation == b.Rotation;
}

//! Drops the middle key of three equal neighbours and every key not later than the one before it,
//! then pads the list with copies of its ends at frame 0 and at the last frame of the animation.
template <class Key> void cleanKeys(core::array<Key>& keys, f32 lastFrame)
{
    // First pass, on values only: with four keys at frames 0, 1, 2 and 3 that all hold one value,
    // the key at 1 goes, then the key at 2, which leaves 0 and 3. j stays put after an erase, so
    // the key moved into j + 2 is tested against the same first key.
    for (u32 j = 0; j + 2 < keys.size();)
    {
        if (sameKeyValue(keys[j], keys[j + 1]) && sameKeyValue(keys[j], keys[j + 2]))
            keys.erase(j + 1);
        else
            ++j;
    }
    // Second pass: with frames 0, 5, 5, 3 and 8, the second 5 goes and then the 3, which leaves 0,
    // 5 and 8. The later key always loses, and the negated test also drops a NaN frame.
    for (u32 j = 0; j + 1 < keys.size();)
    {
        if (!(keys[j].Frame < keys[j + 1].Frame))
            keys.erase(j + 1);
        else
            ++j;
    }
    // Both passes only shrink the list, so an empty list stays empty and gets no padding.
    if (keys.empty())
        return;
    // A list that starts at frame 2 gains a copy of its first key at frame 0, so frames before the
    // first real key sample that value.
    if (keys[0].Frame != 0.f)
    {
        Key first = keys[0];
        first.Frame = 0.f;
        keys.insert(first, 0);
    }
    // A list that ends at frame 7 in a 10-frame animation gains a copy of its last key at 10, so
    // every list ends at the same frame.
    if (keys.getLast().Frame != lastFrame)
    {
        Key last = keys.getLast();
        last.Frame = lastFrame;
        keys.push_back(last);
    }
}

//! A new record with its start values at the end of the list.
template <class Record> Record* appendRecord(core::array<Record>& list)
{
    list.push_back(Record());
    return &list.getLast();
}

//! The frame of a list's last key, or 0 for an empty list.
template <class Key> f32 lastKeyFrame(const core::array<Key>& keys)
{
    return keys.empty() ? 0.f : keys.getLast().Frame;
}

} // namespace

// Weights are not tested here; checkForAnimation looks at them separately.
bool CSkinnedMesh::hasKeys(const SJoint* joint)
{
    return joint && (!joint->PositionKeys.empty() || !joint->ScaleKeys.empty() || !joint->RotationKeys.empty());
}

// m_skinningBuffers points into this object's own m_localBuffers, so a copy would point at the
// source's list. m_lastAnimatedFrame starts at -1, so the first animateMesh with any other frame
// is not skipped as a repeat.
CSkinnedMesh::CSkinnedMesh()
    : m_skinningBuffers(&m_localBuffers), m_animationSourceMesh(nullptr), m_animationFrames(0.f),
      m_lastAnimatedFrame(-1.f), m_hasAnimation(false), m_preparedForSkinning(false), m_keysNormalized(false),
      m_animateNormals(false), m_hardwareSkinning(false), m_interpolationMode(EIM_LINEAR)
{
}

// The mesh owns its joints outright. It holds the first reference of each buffer from createBuffer
// and the reference useAnimationFrom took on its source mesh.
CSkinnedMesh::~CSkinnedMesh()
{
    for (u32 i = 0; i < m_allJoints.size(); ++i)
        delete m_allJoints[i];
    for (u32 i = 0; i < m_localBuffers.size(); ++i)
        m_localBuffers[i]->drop();
    if (m_animationSourceMesh)
        m_animationSourceMesh->drop();
}

// ---- Construction ----------------------------------------------------------------------------

SSkinMeshBuffer* CSkinnedMesh::createBuffer()
{
    // The reference the new buffer starts with belongs to the mesh and is dropped in the
    // destructor; the caller only borrows the pointer.
    SSkinMeshBuffer* buffer = new (MemHint(0)) SSkinMeshBuffer();
    m_localBuffers.push_back(buffer);
    return buffer;
}

// Joints are held by pointer, so a returned joint stays valid while more joints are created. The
// link is stored only in the parent's Children, and finalize works out the roots later.
ISkinnedMesh::SJoint* CSkinnedMesh::createJoint(SJoint* parent)
{
    SJoint* joint = new (MemHint(0)) SJoint;
    m_allJoints.push_back(joint);
    if (parent)
        parent->Children.push_back(joint);
    return joint;
}

// Each create function returns a pointer into an array of the joint, so it is valid only until the
// next record is added to that same list.
ISkinnedMesh::SJointWeight* CSkinnedMesh::createWeight(SJoint* joint)
{
    return joint ? appendRecord(joint->Weights) : nullptr;
}

ISkinnedMesh::SJointPositionKey* CSkinnedMesh::createPositionKey(SJoint* joint)
{
    return joint ? appendRecord(joint->PositionKeys) : nullptr;
}

ISkinnedMesh::SJointScaleKey* CSkinnedMesh::createScaleKey(SJoint* joint)
{
    return joint ? appendRecord(joint->ScaleKeys) : nullptr;
}

ISkinnedMesh::SJointRotationKey* CSkinnedMesh::createRotationKey(SJoint* joint)
{
    return joint ? appendRecord(joint->RotationKeys) : nullptr;
}

// ---- Queries ---------------------------------------------------------------------------------

IMeshBuffer* CSkinnedMesh::getMeshBuffer(u32 nr) const
{
    return nr < m_localBuffers.size() ? m_localBuffers[nr] : nullptr;
}

IMeshBuffer* CSkinnedMesh::getMeshBuffer(const video::SMaterial& material) const
{
    // The first buffer whose material compares equal is returned; later matching buffers never
    // are.
    for (u32 i = 0; i < m_localBuffers.size(); ++i)
        if (m_localBuffers[i]->Material == material)
            return m_localBuffers[i];
    return nullptr;
}

void CSkinnedMesh::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue)
{
    for (u32 i = 0; i < m_localBuffers.size(); ++i)
        m_localBuffers[i]->Material.setFlag(flag, newvalue);
}

u32 CSkinnedMesh::getFrameCount() const
{
    // Key frames come from files: a count beyond the 32-bit range is held at its end.
    const f64 frames = std::floor(static_cast<f64>(m_animationFrames));
    // The negated test maps 0, negative counts and NaN all to 0.
    if (!(frames > 0.0))
        return 0;
    // 4294967295 is the largest u32: 1e10 frames gives 0xFFFFFFFF, and 12.7 frames floors to 12.
    return frames >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<u32>(frames);
}

const c8* CSkinnedMesh::getJointName(u32 number) const
{
    return number < m_allJoints.size() ? m_allJoints[number]->Name.c_str() : nullptr;
}

s32 CSkinnedMesh::getJointNumber(const c8* name) const
{
    if (!name)
        return -1;
    // Linear search by name; when names repeat, the lowest index wins.
    for (u32 i = 0; i < m_allJoints.size(); ++i)
        if (m_allJoints[i]->Name == name)
            return static_cast<s32>(i);
    return -1;
}

// ---- Finalising ------------------------------------------------------------------------------

void CSkinnedMesh::finalize()
{
    // Reset so that the next animateMesh runs, whatever frame it is given.
    m_lastAnimatedFrame = -1.f;
    // Buffer boxes are refreshed first because the mesh box at the end is built from them.
    for (u32 i = 0; i < m_localBuffers.size(); ++i)
        m_localBuffers[i]->recalculateBoundingBox();

    // The roots are rebuilt from the joint list on every call, so that a second call leaves the
    // hierarchy as the first did.
    m_rootJoints.clear();
    // A joint is a root when no joint lists it as a child, so a joint listed by two parents is
    // still not a root.
    std::unordered_set<const SJoint*> children;
    for (u32 i = 0; i < m_allJoints.size(); ++i)
        for (u32 c = 0; c < m_allJoints[i]->Children.size(); ++c)
            children.insert(m_allJoints[i]->Children[c]);
    for (u32 i = 0; i < m_allJoints.size(); ++i)
        if (children.find(m_allJoints[i]) == children.end())
            m_rootJoints.push_back(m_allJoints[i]);

    // Every joint is pointed back at its own keys, which undoes any earlier useAnimationFrom;
    // checkForAnimation reads these sources for the frame count.
    for (u32 i = 0; i < m_allJoints.size(); ++i)
        m_allJoints[i]->UseAnimationFrom = m_allJoints[i];

    resetMovedFlags();
    checkForAnimation();
    // Once only: the padding copies are equal neighbours that a second clean-up would take away.
    if (m_hasAnimation && !m_keysNormalized)
    {
        // Uses the frame count that checkForAnimation has just computed as the end frame for
        // padding.
        normalizeKeys();
        m_keysNormalized = true;
    }

    // Called with both arguments null, the walk starts from the roots rebuilt above, so they must
    // be set before this call.
    calculateGlobalMatrices(nullptr, nullptr);
    // Runs after the matrices are built, so attached buffers take the bind-pose globals, and their
    // transformations then feed the box below.
    moveAttachedBuffers();

    if (m_localBuffers.empty())
    {
        m_boundingBox.reset(0.f, 0.f, 0.f);
        return;
    }
    for (u32 i = 0; i < m_localBuffers.size(); ++i)
    {
        // Each buffer's box is moved into mesh space through the buffer's transformation. The
        // first box sets the mesh box, so the origin is not pulled in.
        core::aabbox3df box = m_localBuffers[i]->BoundingBox;
        m_localBuffers[i]->Transformation.transformBoxEx(box);
        if (i == 0)
            m_boundingBox = box;
        else
            m_boundingBox.addInternalBox(box);
    }
    // The margin is 5% of the size on each side: a box spanning 0 to 10 on X becomes -0.5 to 10.5.
    const core::vector3df margin = (m_boundingBox.MaxEdge - m_boundingBox.MinEdge) * 0.05f;
    m_boundingBox.MinEdge -= margin;
    m_boundingBox.MaxEdge += margin;
}

void CSkinnedMesh::resetMovedFlags()
{
    // Every flag, old or new, is cleared below, because lists from an earlier call may hold set
    // flags.
    m_movedFlags.set_used(m_localBuffers.size());
    for (u32 i = 0; i < m_localBuffers.size(); ++i)
    {
        core::array<u8>& flags = m_movedFlags[i];
        flags.set_used(m_localBuffers[i]->getVertexCount());
        for (u32 v = 0; v < flags.size(); ++v)
            flags[v] = 0;
    }
}

void CSkinnedMesh::checkForAnimation()
{
    // Recomputed from scratch on each call, so a useAnimationFrom with a keyless source can turn
    // animation off again, unless there are weights.
    m_hasAnimation = false;
    for (u32 i = 0; i < m_allJoints.size() && !m_hasAnimation; ++i)
    {
        // Tests the animation source rather than the joint's own keys, so a joint that borrows
        // keys counts as animated.
        m_hasAnimation = hasKeys(m_allJoints[i]->UseAnimationFrom);
    }
    // A mesh with weights counts as animated even without keys.
    for (u32 i = 0; i < m_allJoints.size() && !m_hasAnimation; ++i)
        m_hasAnimation = !m_allJoints[i]->Weights.empty();

    if (!m_hasAnimation)
        return;

    // Recomputed only when animation is found; otherwise the old count is kept.
    m_animationFrames = 0.f;
    for (u32 i = 0; i < m_allJoints.size(); ++i)
    {
        const SJoint* source = m_allJoints[i]->UseAnimationFrom;
        // After useAnimationFrom, a joint with no match has no source and adds nothing.
        if (!source)
            continue;
        // If a joint's sources end at frames 8, 12 and 0, the count becomes at least 12.
        m_animationFrames = core::max_(m_animationFrames, lastKeyFrame(source->PositionKeys));
        m_animationFrames = core::max_(m_animationFrames, lastKeyFrame(source->ScaleKeys));
        m_animationFrames = core::max_(m_animationFrames, lastKeyFrame(source->RotationKeys));
    }

    // Weights are prepared once per mesh, so later finalize or useAnimationFrom calls keep the
    // bind pose recorded the first time.
    if (!m_preparedForSkinning)
    {
        m_preparedForSkinning = true;
        prepareWeights();
    }
}

void CSkinnedMesh::prepareWeights()
{
    // A weight naming a buffer or vertex that does not exist is dropped: it has no vertex to move,
    // and moving another one in its place would bend the mesh.
    for (u32 j = 0; j < m_allJoints.size(); ++j)
    {
        core::array<SJointWeight>& weights = m_allJoints[j]->Weights;
        // w advances only when a weight is kept, because erase shifts the next weight into slot w.
        for (u32 w = 0; w < weights.size();)
        {
            SJointWeight& weight = weights[w];
            if (weight.BufferId >= m_localBuffers.size())
            {
                os::Printer::log("Skinned Mesh: Weight buffer id too large", ELL_WARNING);
                weights.erase(w);
                continue;
            }
            const SSkinMeshBuffer* buffer = m_localBuffers[weight.BufferId];
            if (weight.VertexId >= buffer->getVertexCount())
            {
                os::Printer::log("Skinned Mesh: Weight vertex id too large", ELL_WARNING);
                weights.erase(w);
                continue;
            }
            // The bind pose comes from the vertices as they are now, before any skinning has moved
            // them.
            weight.StaticPos = buffer->getVertex(weight.VertexId)->Pos;
            weight.StaticNormal = buffer->getVertex(weight.VertexId)->Normal;
            ++w;
        }
    }
    // Done again after the weights are checked, so the flags match the current vertex counts.
    resetMovedFlags();

    // Strengths per vertex add up to 1 afterwards; weights without strength go.
    core::array<core::array<f32>> totals;
    totals.set_used(m_localBuffers.size());
    for (u32 b = 0; b < m_localBuffers.size(); ++b)
    {
        totals[b].set_used(m_localBuffers[b]->getVertexCount());
        for (u32 v = 0; v < totals[b].size(); ++v)
            totals[b][v] = 0.f;
    }
    for (u32 j = 0; j < m_allJoints.size(); ++j)
    {
        core::array<SJointWeight>& weights = m_allJoints[j]->Weights;
        for (u32 w = 0; w < weights.size();)
        {
            // The negated test drops zero, negative and NaN strengths.
            if (!(weights[w].Strength > 0.f))
            {
                weights.erase(w);
                continue;
            }
            // The indices are in range because the first pass removed every weight whose indices
            // were not.
            totals[weights[w].BufferId][weights[w].VertexId] += weights[w].Strength;
            ++w;
        }
    }
    for (u32 j = 0; j < m_allJoints.size(); ++j)
    {
        core::array<SJointWeight>& weights = m_allJoints[j]->Weights;
        for (u32 w = 0; w < weights.size(); ++w)
        {
            const f32 total = totals[weights[w].BufferId][weights[w].VertexId];
            // Two weights of 0.3 and 0.9 on one vertex total 1.2 and become 0.25 and 0.75. A lone
            // weight of 0.5 becomes 1.
            if (total != 0.f && total != 1.f)
                weights[w].Strength /= total;
        }
    }
}

void CSkinnedMesh::normalizeKeys()
{
    for (u32 i = 0; i < m_allJoints.size(); ++i)
    {
        SJoint* joint = m_allJoints[i];
        // Each joint's own lists are cleaned, and all of them are padded to the same end frame.
        cleanKeys(joint->PositionKeys, m_animationFrames);
        cleanKeys(joint->ScaleKeys, m_animationFrames);
        cleanKeys(joint->RotationKeys, m_animationFrames);
    }
}

// Returns false for a real joint, so the caller goes on with it. A null joint with a non-null
// parent is also reported as done, and nothing is walked.
bool CSkinnedMesh::startFromRoots(SJoint* joint, SJoint* parentJoint, void (CSkinnedMesh::*walk)(SJoint*, SJoint*))
{
    if (joint)
        return false;
    if (!parentJoint)
        for (u32 i = 0; i < m_rootJoints.size(); ++i)
            (this->*walk)(m_rootJoints[i], nullptr);
    return true;
}

void CSkinnedMesh::calculateGlobalMatrices(SJoint* joint, SJoint* parentJoint)
{
    if (startFromRoots(joint, parentJoint, &CSkinnedMesh::calculateGlobalMatrices))
        return;

    // A root's global matrix is its local matrix. A child's is its parent's global times its own
    // local, so parents must be done before their children.
    if (!parentJoint)
        joint->GlobalMatrix = joint->LocalMatrix;
    else
        joint->GlobalMatrix = parentJoint->GlobalMatrix * joint->LocalMatrix;

    // The animated matrices start equal to the bind pose until animation overwrites them.
    joint->LocalAnimatedMatrix = joint->LocalMatrix;
    joint->GlobalAnimatedMatrix = joint->GlobalMatrix;

    // Only an identity inverse is filled in, so an inverse bind matrix set earlier, or left by an
    // earlier finalize, is kept.
    if (joint->GlobalInversedMatrix.isIdentity())
    {
        // A matrix that cannot be inverted is kept as it is.
        if (!joint->GlobalMatrix.getInverse(joint->GlobalInversedMatrix))
            joint->GlobalInversedMatrix = joint->GlobalMatrix;
    }

    for (u32 i = 0; i < joint->Children.size(); ++i)
        calculateGlobalMatrices(joint->Children[i], joint);
}

void CSkinnedMesh::moveAttachedBuffers()
{
    for (u32 i = 0; i < m_allJoints.size(); ++i)
    {
        const SJoint* joint = m_allJoints[i];
        for (u32 a = 0; a < joint->AttachedMeshes.size(); ++a)
        {
            const u32 index = joint->AttachedMeshes[a];
            // An attached index past the end of the skinning buffers is ignored.
            if (index < m_skinningBuffers->size())
                (*m_skinningBuffers)[index]->Transformation = joint->GlobalAnimatedMatrix;
        }
    }
}

} // namespace scene
} // namespace irr
