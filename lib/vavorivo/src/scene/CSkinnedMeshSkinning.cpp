// The skinned mesh's deformation: global animated matrices, software skinning, the switch to
// hardware skinning and the conversion to tangent vertices.
#include "scene/CSkinnedMesh.h"

#include "scene/CMeshManipulator.h"

namespace irr
{
namespace scene
{
namespace
{
//! Weights below this strength do not move their vertex.
const f32 MIN_SKINNING_STRENGTH = 0.01f;
} // namespace

void CSkinnedMesh::buildAll_GlobalAnimatedMatrices(SJoint* joint, SJoint* parentJoint)
{
    if (startFromRoots(joint, parentJoint, &CSkinnedMesh::buildAll_GlobalAnimatedMatrices))
        return;

    if (!parentJoint || joint->GlobalSkinningSpace)
        joint->GlobalAnimatedMatrix = joint->LocalAnimatedMatrix;
    else
        joint->GlobalAnimatedMatrix.setbyproduct(parentJoint->GlobalAnimatedMatrix, joint->LocalAnimatedMatrix);

    for (u32 i = 0; i < joint->Children.size(); ++i)
        buildAll_GlobalAnimatedMatrices(joint->Children[i], joint);
}

void CSkinnedMesh::skinMesh()
{
    if (!m_hasAnimation)
        return;

    buildAll_GlobalAnimatedMatrices();
    if (m_hardwareSkinning)
        return;

    moveAttachedBuffers();
    // Sized to the buffers as they are now, which may have changed since finalize.
    resetMovedFlags();
    for (u32 i = 0; i < m_rootJoints.size(); ++i)
        skinJoint(m_rootJoints[i]);
    for (u32 i = 0; i < m_skinningBuffers->size(); ++i)
        (*m_skinningBuffers)[i]->setDirty(EBT_VERTEX);
}

video::S3DVertex* CSkinnedMesh::weightedVertex(const SJointWeight& weight)
{
    // The indices were checked when the weights were prepared, but a buffer may have lost vertices
    // since.
    if (weight.BufferId >= m_skinningBuffers->size())
        return nullptr;
    SSkinMeshBuffer* buffer = (*m_skinningBuffers)[weight.BufferId];
    if (weight.VertexId >= buffer->getVertexCount())
        return nullptr;
    return buffer->getVertex(weight.VertexId);
}

void CSkinnedMesh::skinJoint(SJoint* joint)
{
    if (!joint->Weights.empty())
    {
        core::matrix4 pull;
        pull.setbyproduct(joint->GlobalAnimatedMatrix, joint->GlobalInversedMatrix);

        for (u32 i = 0; i < joint->Weights.size(); ++i)
        {
            const SJointWeight& weight = joint->Weights[i];
            if (!(weight.Strength >= MIN_SKINNING_STRENGTH))
                continue;
            video::S3DVertex* vertex = weightedVertex(weight);
            if (!vertex || weight.VertexId >= m_movedFlags[weight.BufferId].size())
                continue;

            core::vector3df position;
            pull.transformVect(position, weight.StaticPos);
            position *= weight.Strength;
            core::vector3df normal;
            if (m_animateNormals)
            {
                pull.rotateVect(normal, weight.StaticNormal);
                normal *= weight.Strength;
            }

            // The first weight to reach a vertex in this pass overwrites it, later ones add.
            u8& moved = m_movedFlags[weight.BufferId][weight.VertexId];
            if (!moved)
            {
                moved = 1;
                vertex->Pos = position;
                if (m_animateNormals)
                    vertex->Normal = normal;
            }
            else
            {
                vertex->Pos += position;
                if (m_animateNormals)
                    vertex->Normal += normal;
            }
        }
    }

    for (u32 i = 0; i < joint->Children.size(); ++i)
        skinJoint(joint->Children[i]);
}

bool CSkinnedMesh::setHardwareSkinning(bool on)
{
    if (m_hardwareSkinning == on)
        return on;

    // Back to the pose the vertices had when the weights were prepared; before that the weights
    // hold no pose to go back to.
    if (on && m_preparedForSkinning)
    {
        for (u32 j = 0; j < m_allJoints.size(); ++j)
        {
            const core::array<SJointWeight>& weights = m_allJoints[j]->Weights;
            for (u32 w = 0; w < weights.size(); ++w)
            {
                if (video::S3DVertex* vertex = weightedVertex(weights[w]))
                {
                    vertex->Pos = weights[w].StaticPos;
                    vertex->Normal = weights[w].StaticNormal;
                }
            }
        }
    }
    m_hardwareSkinning = on;
    return on;
}

void CSkinnedMesh::convertMeshToTangents()
{
    for (u32 b = 0; b < m_localBuffers.size(); ++b)
    {
        SSkinMeshBuffer* buffer = m_localBuffers[b];
        buffer->MoveTo_Tangents();

        core::array<video::S3DVertexTangents>& v = buffer->Vertices_Tangents;
        const core::array<u16>& idx = buffer->Indices;
        for (u32 i = 0; i + 2 < idx.size(); i += 3)
        {
            const u32 corners[3] = {idx[i], idx[i + 1], idx[i + 2]};
            // Indices come from files: a triangle naming a missing vertex is left out.
            if (corners[0] >= v.size() || corners[1] >= v.size() || corners[2] >= v.size())
                continue;
            // Each corner in turn comes first, the other two following in order.
            for (u32 c = 0; c < 3; ++c)
            {
                video::S3DVertexTangents& a = v[corners[c]];
                const video::S3DVertexTangents& b2 = v[corners[(c + 1) % 3]];
                const video::S3DVertexTangents& c3 = v[corners[(c + 2) % 3]];
                CMeshManipulator::calculateTangents(a.Normal, a.Tangent, a.Binormal, a.Pos, b2.Pos, c3.Pos, a.TCoords,
                                                    b2.TCoords, c3.TCoords);
            }
        }
    }
}

} // namespace scene
} // namespace irr
