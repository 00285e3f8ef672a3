// The shadow volume scene node.
#include "scene/nodes/CShadowVolumeSceneNode.h"

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "SLight.h"

namespace irr
{
namespace scene
{
namespace
{
//! Room per gathered index in a volume: enough for the caps and side walls of a closed mesh.
const s32 VOLUME_VERTICES_PER_INDEX = 5;
//! A group of six vertices (two triangles) is written only while it fits.
const s32 GROUP = 6;
// Per-component tolerance for nearZero. It is used to catch a light vector that is still about
// zero after scaling by m_infinity.
const f32 NEAR_ZERO = 1e-6f;

// True only when all three components lie within [-1e-6, 1e-6]. For example, (0, 5e-7, -1e-6)
// counts as zero.
bool nearZero(const core::vector3df& v)
{
    return v.X >= -NEAR_ZERO && v.X <= NEAR_ZERO && v.Y >= -NEAR_ZERO && v.Y <= NEAR_ZERO && v.Z >= -NEAR_ZERO &&
           v.Z <= NEAR_ZERO;
}

// True while a whole group of six vertices still fits. With capacity 30, count 24 passes (24 < 25)
// and the group fills slots 24 to 29, while count 25 fails. A zero capacity, which a mesh without
// indices gives, never has room.
bool hasRoom(const CShadowVolumeSceneNode::SShadowVolume& volume)
{
    return volume.capacity > 0 && volume.count < volume.capacity - (GROUP - 1);
}

//! Appends a triangle; the caller has checked the room for its group.
void appendTriangle(CShadowVolumeSceneNode::SShadowVolume& volume, const core::vector3df& a, const core::vector3df& b,
                    const core::vector3df& c)
{
    // Writes at count and advances it, with no bounds check of its own; hasRoom must come first.
    volume.vertices[volume.count++] = a;
    volume.vertices[volume.count++] = b;
    volume.vertices[volume.count++] = c;
}
} // namespace

// m_shadowMesh starts null so that setShadowMesh grabs the given mesh instead of returning early.
// Automatic culling is turned off, so the fixed unit box never hides the node.
CShadowVolumeSceneNode::CShadowVolumeSceneNode(const IMesh* shadowMesh, ISceneNode* parent, ISceneManager* mgr, s32 id,
                                               bool zfail, f32 infinity)
    : IShadowVolumeSceneNode(parent, mgr, id), m_box(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f), m_shadowMesh(nullptr),
      m_indexCount(0), m_vertexCount(0), m_volumesUsed(0), m_infinity(infinity), m_useZFailMethod(zfail),
      m_reportedTooLarge(false)
{
    setShadowMesh(shadowMesh);
    setAutomaticCulling(EAC_OFF);
}

// Releases the reference taken by setShadowMesh.
CShadowVolumeSceneNode::~CShadowVolumeSceneNode()
{
    if (m_shadowMesh)
        m_shadowMesh->drop();
}

// Setting the held mesh again does nothing. Otherwise the new mesh is grabbed before the old one
// is dropped. The warning flag is cleared so that a new oversized mesh is reported once.
void CShadowVolumeSceneNode::setShadowMesh(const IMesh* mesh)
{
    if (mesh == m_shadowMesh)
        return;
    if (mesh)
        mesh->grab();
    if (m_shadowMesh)
        m_shadowMesh->drop();
    m_shadowMesh = mesh;
    m_reportedTooLarge = false;
}

// Two passes over the buffers. The first sums vertex and index counts for the size check, and the
// second copies indices, then positions. The caller must have reset m_indexCount and m_vertexCount
// to 0, since both serve as write cursors. The arrays only grow, so a smaller mesh later reuses
// the larger storage.
bool CShadowVolumeSceneNode::gatherShadowMesh()
{
    const u32 bufferCount = m_shadowMesh->getMeshBufferCount();
    u32 totalVertices = 0;
    u32 totalIndices = 0;
    for (u32 b = 0; b < bufferCount; ++b)
    {
        const IMeshBuffer* mb = m_shadowMesh->getMeshBuffer(b);
        totalVertices += mb->getVertexCount();
        totalIndices += mb->getIndexCount();
    }
    // Gathered indices are 16-bit: a larger mesh would have its indices wrap onto wrong vertices.
    if (totalVertices > MAX_SHADOW_VERTICES)
    {
        // The warning is logged once per mesh, not on every update.
        if (!m_reportedTooLarge)
            os::Printer::log("Shadow mesh has too many vertices to cast a shadow.", ELL_WARNING);
        m_reportedTooLarge = true;
        return false;
    }

    if (m_vertices.size() < totalVertices)
    {
        m_vertices.clear();
        m_vertices.reallocate(totalVertices);
        m_vertices.set_used(totalVertices);
    }
    if (m_indices.size() < totalIndices)
    {
        m_indices.clear();
        m_indices.reallocate(totalIndices);
        m_indices.set_used(totalIndices);
    }

    for (u32 b = 0; b < bufferCount; ++b)
    {
        const IMeshBuffer* mb = m_shadowMesh->getMeshBuffer(b);
        const u16* indices = static_cast<const u16*>(mb->getIndices());
        const u32 indexCount = mb->getIndexCount();
        const u32 vertexCount = mb->getVertexCount();
        for (u32 i = 0; i < indexCount; ++i)
            m_indices[m_indexCount++] = static_cast<u16>(indices[i] + m_vertexCount);
        for (u32 i = 0; i < vertexCount; ++i)
            m_vertices[m_vertexCount++] = mb->getPosition(i);
    }
    return true;
}

// Clears the counters so the previous frame's volume slots are reused from the first one. It
// leaves zero volumes when there is no mesh, the mesh is too large, the driver has no dynamic
// lights, or there is no parent.
void CShadowVolumeSceneNode::updateShadowVolumes()
{
    m_vertexCount = 0;
    m_indexCount = 0;
    m_volumesUsed = 0;
    if (!m_shadowMesh || !gatherShadowMesh())
        return;

    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    const u32 lightCount = driver ? driver->getDynamicLightCount() : 0;
    if (!lightCount || !m_parent)
        return;

    // Lights are given in world space, while gathered vertices are in the parent's local space.
    // The inverse of the parent's transformation brings each light across; an identity needs no
    // inversion.
    core::matrix4 toLocal(m_parent->getAbsoluteTransformation());
    if (!toLocal.getDefinitelyIdentityMatrix())
        toLocal.makeInverse(); // a singular matrix stays as it is
    const core::vector3df parentPosition = m_parent->getAbsolutePosition();

    for (u32 i = 0; i < lightCount; ++i)
    {
        const video::SLight* light = driver->getDynamicLight(i);
        if (!light || !light->CastShadows)
            continue;
        // Compares squared distances against (2 × radius)², so no square root is needed. With
        // radius 10, a light farther than 20 units from the parent's position (squared distance
        // over 400) casts nothing.
        if (light->Position.getDistanceFromSQ(parentPosition) > 4.f * light->Radius * light->Radius)
            continue;
        core::vector3df local(light->Position);
        toLocal.transformVect(local);
        createShadowVolume(local);
    }
}

// Reuses the slot at m_volumesUsed if one exists, reallocating its vertices only when they are
// smaller than wanted; otherwise a new slot is appended. Capacity is five vertices per gathered
// index: 36 indices give 180.
void CShadowVolumeSceneNode::createShadowVolume(const core::vector3df& light)
{
    const s32 wanted = VOLUME_VERTICES_PER_INDEX * m_indexCount;
    if (static_cast<s32>(m_shadowVolumes.size()) > m_volumesUsed)
    {
        SShadowVolume& reused = m_shadowVolumes[m_volumesUsed];
        if (reused.capacity < wanted)
        {
            reused.vertices.clear();
            reused.vertices.reallocate(static_cast<u32>(wanted));
            reused.vertices.set_used(static_cast<u32>(wanted));
            reused.capacity = wanted;
        }
        // A reused slot still holds last frame's vertices, so writing starts again at 0.
        reused.count = 0;
    }
    else
    {
        m_shadowVolumes.push_back(SShadowVolume());
        SShadowVolume& fresh = m_shadowVolumes.getLast();
        fresh.vertices.reallocate(static_cast<u32>(wanted));
        fresh.vertices.set_used(static_cast<u32>(wanted));
        fresh.capacity = wanted;
    }
    // One reference for both branches, taken after any push_back so that it points into the
    // current storage.
    SShadowVolume& volume = m_shadowVolumes[m_volumesUsed];
    ++m_volumesUsed;

    // Each face can add three edges of two endpoints, hence six u16 entries per face.
    const s32 faceCount = m_indexCount / 3;
    if (static_cast<s32>(m_edges.size()) < faceCount * 6)
    {
        m_edges.clear();
        m_edges.reallocate(static_cast<u32>(faceCount * 6));
        m_edges.set_used(static_cast<u32>(faceCount * 6));
    }

    s32 edgeCount = 0;
    // Caps are written only in depth-fail mode.
    createZPassVolume(faceCount, edgeCount, light, &volume, m_useZFailMethod);

    // Each edge is copied and moved by minus this offset (the local light position scaled by
    // m_infinity). The original and moved edge form a quad of two triangles.
    const core::vector3df extrusion = light * m_infinity;
    for (s32 e = 0; e < edgeCount; ++e)
    {
        // Once a group of six no longer fits, this wall and every later one is dropped.
        if (!hasRoom(volume))
            continue;
        const core::vector3df& q1 = m_vertices[m_edges[2 * e]];
        const core::vector3df& q2 = m_vertices[m_edges[2 * e + 1]];
        const core::vector3df q3 = q1 - extrusion;
        const core::vector3df q4 = q2 - extrusion;
        // Wound so that the driver counts the walls facing the eye up and the others down.
        appendTriangle(volume, q2, q1, q3);
        appendTriangle(volume, q4, q2, q3);
    }
}

// The light is scaled by m_infinity here too; the scaled vector serves both for the facing test
// and as the back-cap offset. Edges are appended at edgeCount, which the caller passes in as 0 and
// reads back.
void CShadowVolumeSceneNode::createZPassVolume(s32 faceCount, s32& edgeCount, core::vector3df light,
                                               SShadowVolume* volume, bool caps)
{
    light *= m_infinity;
    // A zero vector would make every dot product zero. The small diagonal vector keeps the facing
    // test deciding.
    if (nearZero(light))
        light.set(0.0001f, 0.0001f, 0.0001f);

    for (s32 f = 0; f < faceCount; ++f)
    {
        const u16 i0 = m_indices[f * 3];
        const u16 i1 = m_indices[f * 3 + 1];
        const u16 i2 = m_indices[f * 3 + 2];
        // An index past the gathered vertices belongs to a broken buffer: its face casts nothing.
        if (i0 >= m_vertexCount || i1 >= m_vertexCount || i2 >= m_vertexCount)
            continue;
        const core::vector3df& p0 = m_vertices[i0];
        const core::vector3df& p1 = m_vertices[i1];
        const core::vector3df& p2 = m_vertices[i2];

        // The normal's sign follows the winding order of the three indices. Faces whose normal has
        // a positive dot product with the scaled light are skipped; all others count as looking
        // away.
        core::vector3df normal = (p2 - p0).crossProduct(p1 - p0);
        normal.normalize();
        if (normal.dotProduct(light) > 0.f)
            continue;

        // Every edge of a face looking away is extruded, shared ones too: the two opposite walls of
        // an inner edge cancel in the stencil count.
        m_edges[2 * edgeCount] = i0;
        m_edges[2 * edgeCount + 1] = i1;
        ++edgeCount;
        m_edges[2 * edgeCount] = i1;
        m_edges[2 * edgeCount + 1] = i2;
        ++edgeCount;
        m_edges[2 * edgeCount] = i2;
        m_edges[2 * edgeCount + 1] = i0;
        ++edgeCount;

        // The front cap is the face itself. The back cap is the face moved by minus the scaled
        // light, with its winding reversed (p0, p2, p1) so that it faces the other way.
        if (caps && hasRoom(*volume))
        {
            appendTriangle(*volume, p0, p1, p2);
            appendTriangle(*volume, p0 - light, p2 - light, p1 - light);
        }
    }
}

// A hidden node returns before the base call, so its children are not registered either.
void CShadowVolumeSceneNode::OnRegisterSceneNode()
{
    if (!isVisible())
        return;
    if (m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_SHADOW, nullptr, SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

// The volumes are in the parent's local space, so they are drawn with the parent's transformation,
// or the identity without a parent.
void CShadowVolumeSceneNode::render(void*)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!driver || !m_volumesUsed)
        return;
    driver->setTransform(video::ETS_WORLD, m_parent ? m_parent->getAbsoluteTransformation() : core::IdentityMatrix);
    for (s32 i = 0; i < m_volumesUsed; ++i)
        driver->drawStencilShadowVolume(m_shadowVolumes[i].vertices.const_pointer(), m_shadowVolumes[i].count,
                                        m_useZFailMethod);
}
} // namespace scene
} // namespace irr
