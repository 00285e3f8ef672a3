// The water surface node.
#include "scene/nodes/CWaterSurfaceSceneNode.h"

#include "IAttributes.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "IMeshManipulator.h"
#include "ISceneManager.h"
#include "OsServices.h"
#include "SMesh.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
core::quaternion unitRotation(const core::vector3df& euler)
{
    core::quaternion q(euler);
    // The exact comparison means any rounding in the Euler conversion leads to normalising.
    if (q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W != 1.f)
        q.normalize();
    return q;
}
} // namespace

CWaterSurfaceSceneNode::CWaterSurfaceSceneNode(f32 waveHeight, f32 waveSpeed, f32 waveLength, IMesh* mesh,
                                               ISceneNode* parent, ISceneManager* manager, s32 id,
                                               const core::vector3df& position, const core::vector3df& rotation,
                                               const core::vector3df& scale)
    : CMeshSceneNode(mesh, id, position, unitRotation(rotation), scale), m_waveLength(waveLength),
      m_waveSpeed(waveSpeed), m_waveHeight(waveHeight), m_originalMesh(nullptr)
{
    // The copy in takeSourceFromMesh needs the scene manager's mesh manipulator, so the node is
    // attached or given the manager before that runs.
    if (parent)
        parent->addChild(this);
    else
        setSceneManager(manager);
    // Without a mesh, or when no manipulator is found, there is no source, and animateSurface
    // leaves the mesh untouched.
    if (m_mesh)
        takeSourceFromMesh();
}

CWaterSurfaceSceneNode::~CWaterSurfaceSceneNode()
{
    if (m_originalMesh)
        m_originalMesh->drop();
}

void CWaterSurfaceSceneNode::takeSourceFromMesh()
{
    IMeshManipulator* manipulator = m_sceneManager ? m_sceneManager->getMeshManipulator() : nullptr;
    if (!manipulator)
        return;
    // The source reference is kept separately from the copy that the node draws.
    m_originalMesh = m_mesh;
    m_originalMesh->grab();
    SMesh* copy = manipulator->createMeshCopy(m_originalMesh);
    setMesh(copy);
    // The caller's reference from createMeshCopy is released once setMesh has the copy.
    copy->drop();
}

void CWaterSurfaceSceneNode::OnRegisterSceneNode()
{
    // An invisible node neither animates nor registers its children here.
    if (!isVisible())
        return;
    if (m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_AUTOMATIC, nullptr,
                                                 SCENE_NODE_OWN_LAYER);
    animateSurface();
    CMeshSceneNode::OnRegisterSceneNode();
}

void CWaterSurfaceSceneNode::animateSurface()
{
    if (!m_mesh || !m_originalMesh)
        return;
    // A speed or length of 0 has no wave: the copy keeps the source heights.
    const bool still = m_waveSpeed == 0.f || m_waveLength == 0.f;
    // A larger speed slows the wave, because time is divided by it.
    const f32 t = still ? 0.f : static_cast<f32>(os::Timer::getTime()) / m_waveSpeed;
    const u32 buffers = m_mesh->getMeshBufferCount();
    for (u32 b = 0; b < buffers; ++b)
    {
        IMeshBuffer* target = m_mesh->getMeshBuffer(b);
        // The copy came from this source, so buffer b and its vertex count match between the two.
        const IMeshBuffer* source = m_originalMesh->getMeshBuffer(b);
        const u32 count = target->getVertexCount();
        for (u32 i = 0; i < count; ++i)
        {
            const core::vector3df& p = source->getPosition(i);
            f32 y = p.Y;
            if (!still)
                y += m_waveHeight * std::sin(t + p.X / m_waveLength) + m_waveHeight * std::cos(t + p.Z / m_waveLength);
            target->getPosition(i).Y = y;
        }
    }
    // The moved vertices tilt their faces, so the normals are rebuilt from the new positions.
    if (IMeshManipulator* manipulator = m_sceneManager ? m_sceneManager->getMeshManipulator() : nullptr)
        manipulator->recalculateNormals(m_mesh, false, false);
}

void CWaterSurfaceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    out->addFloat("WaveLength", m_waveLength);
    out->addFloat("WaveSpeed", m_waveSpeed);
    out->addFloat("WaveHeight", m_waveHeight);
    CMeshSceneNode::serializeAttributes(out, options);

    IMeshCache* cache = m_sceneManager ? m_sceneManager->getMeshCache() : nullptr;
    const c8* name = (cache && m_originalMesh) ? cache->getMeshFilename(m_originalMesh) : nullptr;
    // An empty name is written when there is no cache or no source mesh.
    out->setAttribute("Mesh", name ? name : "");
}

void CWaterSurfaceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    m_waveLength = in->getAttributeAsFloat("WaveLength");
    m_waveSpeed = in->getAttributeAsFloat("WaveSpeed");
    m_waveHeight = in->getAttributeAsFloat("WaveHeight");

    // The source goes back in as the node's mesh and the copy is let go, so the base class reads
    // its attributes against the source.
    if (m_originalMesh)
    {
        setMesh(m_originalMesh);
        m_originalMesh->drop();
        m_originalMesh = nullptr;
    }
    CMeshSceneNode::deserializeAttributes(in, options);
    // Whatever mesh the base class left in place becomes the new source, and a fresh copy is
    // drawn.
    if (m_mesh)
        takeSourceFromMesh();
}

} // namespace scene
} // namespace irr
