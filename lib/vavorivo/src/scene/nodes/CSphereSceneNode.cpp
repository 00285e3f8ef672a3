// The sphere scene node.
#include "scene/nodes/CSphereSceneNode.h"

#include "IAttributes.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "scene/CGeometryCreator.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
// Lower bound for a deserialized radius; smaller values, 0 included, are raised to it.
const f32 MIN_RADIUS = 0.0001f;

//! The render data the sphere registers with and receives back when it is drawn.
void* const DRAW_ENTRY = reinterpret_cast<void*>(1);
} // namespace

// The rotation is turned into a quaternion for the base class. m_box is only the fallback box for
// when no mesh exists.
CSphereSceneNode::CSphereSceneNode(f32 radius, u32 polyCountX, u32 polyCountY, ISceneNode* /*parent*/,
                                   ISceneManager* /*mgr*/, s32 id, const core::vector3df& position,
                                   const core::vector3df& rotation, const core::vector3df& scale)
    : IMeshSceneNode(id, position, core::quaternion(rotation), scale), m_mesh(nullptr),
      m_box(core::vector3df(-1, -1, -1), core::vector3df(1, 1, 1)), m_radius(radius), m_polyCountX(polyCountX),
      m_polyCountY(polyCountY)
{
    m_mesh = CGeometryCreator::createSphereMesh(radius, polyCountX, polyCountY);
}

CSphereSceneNode::~CSphereSceneNode()
{
    if (m_mesh)
        m_mesh->drop();
}

// Null when there is no mesh, the mesh has no buffers, or buffer 0 is null.
video::SMaterial* CSphereSceneNode::firstMaterial() const
{
    if (!m_mesh || m_mesh->getMeshBufferCount() == 0)
        return nullptr;
    IMeshBuffer* buffer = m_mesh->getMeshBuffer(0);
    return buffer ? &buffer->getMaterial() : nullptr;
}

void CSphereSceneNode::render(void* renderData)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!m_mesh || !driver)
        return;
    // The world transformation is set even when nothing is drawn afterwards. Only buffer 0 is
    // drawn.
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
    video::SMaterial* material = firstMaterial();
    if (!renderData || !material)
        return;
    driver->setMaterial(*material);
    driver->drawMeshBuffer(m_mesh->getMeshBuffer(0));
}

const core::aabbox3df& CSphereSceneNode::getBoundingBox() const
{
    return m_mesh ? m_mesh->getBoundingBox() : m_box;
}

void CSphereSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, firstMaterial(), DRAW_ENTRY, ESNRP_AUTOMATIC, nullptr,
                                                 SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

video::SMaterial& CSphereSceneNode::getMaterial(u32 i)
{
    video::SMaterial* material = i == 0 ? firstMaterial() : nullptr;
    // Index 0 with a first buffer gives that buffer's material; anything else falls back to the
    // base class.
    return material ? *material : ISceneNode::getMaterial(i);
}

void CSphereSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("Radius", m_radius);
    out->addInt("PolyCountX", static_cast<s32>(m_polyCountX));
    out->addInt("PolyCountY", static_cast<s32>(m_polyCountY));
}

void CSphereSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    const f32 oldRadius = m_radius;
    const u32 oldPolyCountX = m_polyCountX;
    const u32 oldPolyCountY = m_polyCountY;

    m_radius = in->getAttributeAsFloat("Radius");
    m_polyCountX = static_cast<u32>(in->getAttributeAsInt("PolyCountX"));
    m_polyCountY = static_cast<u32>(in->getAttributeAsInt("PolyCountY"));
    // Files that store one count for both directions.
    if (m_polyCountX == 0 && m_polyCountY == 0)
        m_polyCountX = m_polyCountY = static_cast<u32>(in->getAttributeAsInt("PolyCount"));
    if (m_radius < MIN_RADIUS)
        m_radius = MIN_RADIUS;

    // The mesh is rebuilt only when the radius moved by more than ROUNDING_ERROR_32 or a count
    // differs. The old mesh is dropped before its replacement is made.
    if (std::fabs(m_radius - oldRadius) > core::ROUNDING_ERROR_32 || m_polyCountX != oldPolyCountX ||
        m_polyCountY != oldPolyCountY)
    {
        if (m_mesh)
            m_mesh->drop();
        m_mesh = CGeometryCreator::createSphereMesh(m_radius, m_polyCountX, m_polyCountY);
    }
    // The node's own attributes are read last, after any new mesh exists.
    ISceneNode::deserializeAttributes(in, options);
}
} // namespace scene
} // namespace irr
