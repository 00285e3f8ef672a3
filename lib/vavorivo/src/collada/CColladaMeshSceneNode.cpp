/*
 * Draws an IColladaMesh buffer by buffer. prepareMaterial takes one shared material object per
 * buffer, and onMaterialChanged sorts the buffers into the solid and transparent passes.
 * OnRegisterSceneNode registers each drawable buffer with the scene manager, passing its index
 * plus one as the data pointer, and render turns that pointer back into the index. Around each
 * draw the mesh is asked to prepare the buffer and, when it took a process buffer, to release it
 * afterwards. Material changes are applied lazily: notifyMaterialChanged sets a flag, and the next
 * registration recounts the passes.
 */
#include "collada/CColladaMeshSceneNode.h"

#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "collada/CMaterial.h"
#include "collada/CResFile.h"
#include "collada/IColladaMesh.h"
#include "collada/IRootSceneNode.h"

#include <cstdint>
#include <cstring>

namespace irr
{
namespace scene
{

namespace
{
// Process-buffer bits of a prepare answer.
const u32 DrawsUnchanged = 16;
// render also tests this value as a bit of the answer to the draw step.
const u32 ProcessBufferTaken = 4;
const u32 KeptBufferFilled = 5;

u32 bufferOf(void* data)
{
    // Registered pointers are the buffer index plus one, so buffer 0 is passed as 1 rather than as
    // a null pointer.
    return u32(reinterpret_cast<uintptr_t>(data) - 1);
}
} // namespace

CColladaMeshSceneNode::CColladaMeshSceneNode(IColladaMesh* mesh, collada::IRootSceneNode* root, collada::SNode* node,
                                             s32 id, const core::vector3df& position, const core::quaternion& rotation,
                                             const core::vector3df& scale)
    : IMeshSceneNode(id, position, rotation, scale), m_node(node), m_mesh(mesh), m_root(root),
      m_readOnlyMaterials(false), m_materialsChanged(true), m_transparentCount(0), m_solidCount(0)
{
    // The node keeps the mesh alive until its destructor drops it.
    m_mesh->grab();
}

CColladaMeshSceneNode::~CColladaMeshSceneNode()
{
    // The material objects are released before the mesh they were built for.
    dropMaterials();
    m_mesh->drop();
}

void CColladaMeshSceneNode::dropMaterials()
{
    // Entries can be null when no material object was found or built, so each is tested before it
    // is dropped.
    for (u32 i = 0; i < m_materials.size(); ++i)
        if (m_materials[i])
            m_materials[i]->drop();
    m_materials.clear();
}

IMesh* CColladaMeshSceneNode::getMesh()
{
    return m_mesh;
}

IMeshBuffer* CColladaMeshSceneNode::getMeshBuffer(u32 i) const
{
    return m_mesh->getMeshBuffer(i);
}

const core::aabbox3df& CColladaMeshSceneNode::getBoundingBox() const
{
    return m_mesh->getBoundingBox();
}

const c8* CColladaMeshSceneNode::getUID() const
{
    const collada::CResFile* file = m_mesh->getDatabase().getResFile();
    const c8* uid = m_node && file ? file->getFile().get(m_node->UID) : nullptr;
    return m_node ? (uid ? uid : "") : m_mesh->getId();
}

void CColladaMeshSceneNode::prepareMaterial()
{
    // Releases the objects from any earlier call, then flags a recount so that the next
    // registration sorts buffers by the new materials.
    dropMaterials();
    notifyMaterialChanged();
    for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
    {
        collada::SMaterial* binding = m_mesh->getMaterialBinding(i);
        const collada::CResFile* file = m_mesh->getDatabase().getResFile();
        const c8* id = binding && file ? file->getFile().get(binding->Id) : nullptr;
        // The result, null or not, is pushed for every buffer, so entry i always belongs to buffer
        // i.
        collada::CMaterial* material = collada::CMaterial::findOrConstruct(m_mesh->getDatabase(), id, m_root);
        m_materials.push_back(material);
    }
}

video::SMaterial* CColladaMeshSceneNode::drawMaterial(u32 i)
{
    IMeshBuffer* buffer = m_mesh->getMeshBuffer(i);
    // Read-only materials bypass the shared objects and draw with the buffer's own material.
    collada::CMaterial* material = m_readOnlyMaterials ? nullptr : getMaterialObject(i);
    if (material)
        return &material->getCurrentMaterial();
    return buffer ? &buffer->getMaterial() : nullptr;
}

video::SMaterial& CColladaMeshSceneNode::getMaterial(u32 i)
{
    // Unlike drawMaterial, this returns the shared material even while materials are read-only.
    if (collada::CMaterial* material = getMaterialObject(i))
        return material->getCurrentMaterial();
    IMeshBuffer* buffer = m_mesh->getMeshBuffer(i);
    return buffer ? buffer->getMaterial() : ISceneNode::getMaterial(i);
}

void CColladaMeshSceneNode::onMaterialChanged()
{
    // Without a scene manager the driver is null and each material is judged without it.
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    m_transparentCount = 0;
    m_solidCount = 0;
    const u32 count = m_mesh->getMeshBufferCount();
    m_transparent.set_used(count);
    for (u32 i = 0; i < count; ++i)
    {
        const video::SMaterial* material = drawMaterial(i);
        // A buffer with no material, because its slot is empty, counts as solid.
        const bool transparent = material && video::isTransparentMaterial(driver, *material);
        m_transparent[i] = transparent ? 1 : 0;
        ++(transparent ? m_transparentCount : m_solidCount);
    }
}

void CColladaMeshSceneNode::OnRegisterSceneNode()
{
    if (!isVisible())
        return;
    if (m_materialsChanged)
    {
        onMaterialChanged();
        m_materialsChanged = false;
    }
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    // A culled node registers none of its buffers but still lets the base class register its
    // children.
    if (m_sceneManager->isCulled(this))
    {
        ISceneNode::OnRegisterSceneNode();
        return;
    }

    // The node was tested as a whole; its buffers are not tested again one by one.
    const u32 culling = getAutomaticCulling();
    // Switched off only while buffers are registered, and restored after the loop.
    setAutomaticCulling(0);
    for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
    {
        if (!m_mesh->getMeshBuffer(i))
            continue;
        video::SMaterial* material = drawMaterial(i);
        const u32 answer = m_mesh->onPrepareBufferForRendering(IColladaMesh::EPBS_REGISTER, driver, i);
        // Only these two answers register the buffer for drawing.
        if (answer == DrawsUnchanged || answer == ProcessBufferTaken)
        {
            const bool transparent = i < m_transparent.size() && m_transparent[i];
            // A buffer beyond the counted flags, possible before the next recount, draws in the
            // solid pass.
            m_sceneManager->registerNodeForRendering(this, material, reinterpret_cast<void*>(uintptr_t(i) + 1),
                                                     transparent ? ESNRP_TRANSPARENT : ESNRP_SOLID, nullptr,
                                                     SCENE_NODE_OWN_LAYER);
        }
        else if (answer == KeptBufferFilled)
            m_mesh->getBoundingBox();
    }
    setAutomaticCulling(culling);
    ISceneNode::OnRegisterSceneNode();
}

void CColladaMeshSceneNode::render(void* data)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    driver->setTransform(video::ETS_WORLD, getWorldTransform());
    const u32 i = bufferOf(data);
    IMeshBuffer* buffer = m_mesh->getMeshBuffer(i);
    if (!buffer)
        return;
    bool release = false;
    // A mesh that is already prepared is not asked again; otherwise the draw step may hand over a
    // process buffer that must be released after the draw.
    if (!m_mesh->isPrepared())
        release = (m_mesh->onPrepareBufferForRendering(IColladaMesh::EPBS_DRAW, driver, i) & ProcessBufferTaken) != 0;
    // Not null here, because buffer i exists.
    driver->setMaterial(*drawMaterial(i));
    driver->drawMeshBuffer(buffer);
    if (release)
        m_mesh->releaseProcessBuffer(driver, i);
}

s32 CColladaMeshSceneNode::getRenderVertexCount(void* data)
{
    const IMeshBuffer* buffer = m_mesh->getMeshBuffer(bufferOf(data));
    // One less than the buffer's vertex count, or -1 when the buffer is missing.
    return buffer ? s32(buffer->getVertexCount()) - 1 : -1;
}

void CColladaMeshSceneNode::OnAnimate(u32 timeMs)
{
    if (!isVisible())
        return;
    // A hidden node animates neither its children nor its mesh.
    ISceneNode::OnAnimate(timeMs);
    m_mesh->onAnimate(timeMs);
}

} // namespace scene
} // namespace irr
