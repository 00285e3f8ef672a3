// The static mesh node.
#include "scene/nodes/CMeshSceneNode.h"

#include "IAnimatedMesh.h"
#include "IAttributes.h"
#include "IMaterialRenderer.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "scene/nodes/MeshNodeSupport.h"

namespace irr
{
namespace scene
{
namespace
{
//! Calls f(position, normal) for every vertex of a buffer whose vertices are of kind T.
template <class T, class F> void forEachVertexAs(const IMeshBuffer* buffer, F&& f)
{
    // The cast relies on the caller choosing T to match the buffer's vertex type, as forEachVertex
    // does.
    const T* v = static_cast<const T*>(buffer->getVertices());
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        f(v[i].Pos, v[i].Normal);
}

template <class F> void forEachVertex(const IMeshBuffer* buffer, F&& f)
{
    switch (buffer->getVertexType())
    {
    case video::EVT_2TCOORDS:
        forEachVertexAs<video::S3DVertex2TCoords>(buffer, f);
        break;
    case video::EVT_TANGENTS:
        forEachVertexAs<video::S3DVertexTangents>(buffer, f);
        break;
    default:
        // EVT_STANDARD and any other vertex type are read as plain S3DVertex.
        forEachVertexAs<video::S3DVertex>(buffer, f);
        break;
    }
}
} // namespace

CMeshSceneNode::CMeshSceneNode(IMesh* mesh, s32 id, const core::vector3df& position, const core::quaternion& rotation,
                               const core::vector3df& scale)
    : IMeshSceneNode(id, position, rotation, scale), m_mesh(nullptr), m_passCount(0), m_readOnlyMaterials(false)
{
    // setMesh ignores null, so a node built without a mesh keeps m_mesh null and has no materials.
    setMesh(mesh);
}

CMeshSceneNode::~CMeshSceneNode()
{
    // Releases the reference that setMesh took.
    if (m_mesh)
        m_mesh->drop();
}

void CMeshSceneNode::setMesh(IMesh* mesh)
{
    // A null mesh leaves the current mesh and materials unchanged.
    if (!mesh)
        return;
    // Grab first: the new mesh may be the one held now.
    mesh->grab();
    if (m_mesh)
        m_mesh->drop();
    m_mesh = mesh;
    // The materials are copied again on every successful call, even with the same mesh, so edits
    // to the node's materials are lost.
    copyMaterials();
}

void CMeshSceneNode::copyMaterials()
{
    m_materials.clear();
    if (!m_mesh)
        return;

    // The material is declared outside the loop so a null buffer repeats the previous material.
    // For example, buffers A, null, B give materials A, A, B.
    video::SMaterial material;
    for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
    {
        if (const IMeshBuffer* buffer = m_mesh->getMeshBuffer(i))
            material = buffer->getMaterial();
        m_materials.push_back(material);
    }
}

void CMeshSceneNode::OnRegisterSceneNode()
{
    // This return comes before the base call, so the children are not registered either.
    if (!isVisible())
        return;

    if (m_sceneManager)
    {
        // The count is reset so that the first render after this registration draws the debug
        // data.
        m_passCount = 0;
        // With read-only materials the buffers' own materials decide the passes, and a null buffer
        // yields no material. Otherwise the node's copies decide.
        if (m_readOnlyMaterials && m_mesh)
            meshnode::registerForPasses(m_sceneManager, this, m_mesh->getMeshBufferCount(),
                                        [this](u32 i) -> const video::SMaterial*
                                        {
                                            const IMeshBuffer* buffer = m_mesh->getMeshBuffer(i);
                                            return buffer ? &buffer->getMaterial() : nullptr;
                                        });
        else
            meshnode::registerForPasses(m_sceneManager, this, m_materials.size(),
                                        [this](u32 i) { return &m_materials[i]; });
    }

    ISceneNode::OnRegisterSceneNode();
}

const video::SMaterial* CMeshSceneNode::drawMaterial(u32 i, const IMeshBuffer* buffer) const
{
    // The caller passes only non-null buffers, so the buffer's material can be read directly.
    if (m_readOnlyMaterials)
        return &buffer->getMaterial();
    // A mesh that gained buffers after setMesh has no node material for them.
    return i < m_materials.size() ? &m_materials[i] : nullptr;
}

void CMeshSceneNode::render(void*)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!driver || !m_mesh)
        return;

    // A buffer is drawn only in the pass that matches its material's transparency. A node
    // registered in both passes therefore draws each buffer once per frame.
    const bool transparentPass = m_sceneManager->getSceneNodeRenderPass() == ESNRP_TRANSPARENT;
    ++m_passCount;

    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
    // The box is refreshed from the mesh on every render call.
    m_box = m_mesh->getBoundingBox();

    // Half transparency replaces normal drawing only in the first render of a frame; any later
    // pass in the same frame uses the normal loop below.
    if (m_debugDataVisible && m_passCount == 1 && (m_debugDataVisible & EDS_HALF_TRANSPARENCY))
    {
        drawHalfTransparent(driver);
    }
    else
    {
        for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
        {
            const IMeshBuffer* buffer = m_mesh->getMeshBuffer(i);
            if (!buffer)
                continue;
            const video::SMaterial* material = drawMaterial(i, buffer);
            // A null material (a buffer with no node material) is skipped.
            if (material && video::isTransparentMaterial(driver, *material) == transparentPass)
            {
                driver->setMaterial(*material);
                driver->drawMeshBuffer(buffer);
            }
        }
    }

    // The world transformation is set again before the debug data, so the debug data is drawn in
    // the node's space.
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);

    if (m_debugDataVisible && m_passCount == 1)
        drawDebugData(driver);
}

void CMeshSceneNode::drawHalfTransparent(video::IVideoDriver* driver)
{
    // Every buffer, whatever its pass, drawn additively.
    const u32 count = core::min_(m_mesh->getMeshBufferCount(), m_materials.size());
    for (u32 g = 0; g < count; ++g)
    {
        const IMeshBuffer* buffer = m_mesh->getMeshBuffer(g);
        if (!buffer)
            continue;
        // The node's material is copied, so changing its type here leaves the stored material as
        // it is.
        video::SMaterial material = m_materials[g];
        material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        driver->setMaterial(material);
        driver->drawMeshBuffer(buffer);
    }
}

void CMeshSceneNode::drawDebugData(video::IVideoDriver* driver)
{
    video::SMaterial debugMaterial;
    // Lighting is off so the debug lines keep their given colours.
    debugMaterial.setFlag(video::EMF_LIGHTING, false);
    driver->setMaterial(debugMaterial);

    if (m_debugDataVisible & EDS_BBOX)
        driver->draw3DBox(m_box, video::SColor(0xFFFFFFFF));

    if (m_debugDataVisible & EDS_BBOX_BUFFERS)
    {
        // Each non-null buffer's box is drawn in its own colour.
        for (u32 g = 0; g < m_mesh->getMeshBufferCount(); ++g)
            if (const IMeshBuffer* buffer = m_mesh->getMeshBuffer(g))
                driver->draw3DBox(buffer->getBoundingBox(), video::SColor(0xFF8080BE));
    }

    if (m_debugDataVisible & EDS_NORMALS)
        drawNormals(driver);

    if (m_debugDataVisible & EDS_MESH_WIRE_OVERLAY)
    {
        // The wire overlay reuses the unlit debug material with wireframe turned on and draws
        // every buffer again.
        debugMaterial.setFlag(video::EMF_WIREFRAME, true);
        driver->setMaterial(debugMaterial);
        for (u32 g = 0; g < m_mesh->getMeshBufferCount(); ++g)
            if (const IMeshBuffer* buffer = m_mesh->getMeshBuffer(g))
                driver->drawMeshBuffer(buffer);
    }
}

void CMeshSceneNode::drawNormals(video::IVideoDriver* driver)
{
    // The arrow mesh is asked for by name with its two colours and sizes. When no arrow comes
    // back, no normals are drawn.
    const IMesh* arrow = meshnode::arrowMesh(m_sceneManager, meshnode::NORMAL_ARROW_NAME, video::SColor(0xFF00ECEC),
                                             video::SColor(0xFF009999), 1.0f, 0.6f, 0.05f, 0.3f);
    if (!arrow)
        return;

    for (u32 g = 0; g < m_mesh->getMeshBufferCount(); ++g)
    {
        const IMeshBuffer* buffer = m_mesh->getMeshBuffer(g);
        if (!buffer)
            continue;
        // Draws one arrow for every vertex of every non-null buffer, so the cost grows with the
        // vertex count.
        forEachVertex(buffer,
                      [&](const core::vector3df& pos, const core::vector3df& normal)
                      {
                          // The arrow is placed in the node's space first, then moved with the node.
                          meshnode::drawArrow(driver, arrow,
                                              m_absoluteTransformation * meshnode::normalArrowMatrix(pos, normal));
                      });
    }
    // The node's transformation is restored once all arrows are drawn, so later drawing is in node
    // space again.
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
}

const core::aabbox3df& CMeshSceneNode::getBoundingBox() const
{
    // Without a mesh this is the node's own box, which keeps its default value until render runs
    // with a mesh.
    return m_mesh ? m_mesh->getBoundingBox() : m_box;
}

video::SMaterial& CMeshSceneNode::getMaterial(u32 i)
{
    // A read-only node falls back to its own materials when i is past the buffer count or the
    // buffer is null.
    if (m_mesh && m_readOnlyMaterials && i < m_mesh->getMeshBufferCount())
    {
        if (const IMeshBuffer* buffer = m_mesh->getMeshBuffer(i))
        {
            m_readOnlyMaterial = buffer->getMaterial();
            return m_readOnlyMaterial;
        }
    }
    if (i < m_materials.size())
        return m_materials[i];
    // An index past every list goes to the base class.
    return ISceneNode::getMaterial(i);
}

u32 CMeshSceneNode::getMaterialCount() const
{
    // In read-only mode null buffers are counted too.
    if (m_mesh && m_readOnlyMaterials)
        return m_mesh->getMeshBufferCount();
    return m_materials.size();
}

void CMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);

    IMeshCache* cache = m_sceneManager ? m_sceneManager->getMeshCache() : nullptr;
    // The name is present only when a scene manager, its cache and a mesh all exist; otherwise
    // null is written.
    const c8* meshName = (cache && m_mesh) ? cache->getMeshFilename(m_mesh) : nullptr;
    out->addString("Mesh", meshName, false);
    out->addBool("ReadOnlyMaterials", m_readOnlyMaterials, false);
}

void CMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;

    IMeshCache* cache = m_sceneManager ? m_sceneManager->getMeshCache() : nullptr;
    const c8* cachedName = (cache && m_mesh) ? cache->getMeshFilename(m_mesh) : nullptr;
    // An uncached mesh or a missing mesh gives an empty old name.
    const core::stringc oldName(cachedName ? cachedName : "");
    const core::stringc newName = in->getAttributeAsString("Mesh");
    // The flag is set before any mesh change; setMesh still copies the materials again, whatever
    // the flag.
    m_readOnlyMaterials = in->getAttributeAsBool("ReadOnlyMaterials");

    // An empty name, or the name already held, keeps the current mesh and the node's edited
    // materials.
    if (!newName.empty() && newName != oldName && m_sceneManager)
    {
        if (IAnimatedMesh* loaded = m_sceneManager->getMesh(newName.c_str()))
        {
            // Asks for frame 0 at full detail. If loading fails, or no mesh comes back, the old
            // mesh is kept.
            if (IMesh* mesh = loaded->getMesh(0, 255, -1, -1))
                setMesh(mesh);
        }
    }

    // The node's own attributes come last, after the mesh.
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CMeshSceneNode::clone()
{
    CMeshSceneNode* copy =
        new (MemHint(0)) CMeshSceneNode(m_mesh, m_id, m_relativeTranslation, m_relativeRotation, m_relativeScale);
    // The constructor has already taken the mesh and copied its buffer materials; cloneMembers
    // then copies the node's members.
    copy->cloneMembers(this);
    copy->m_readOnlyMaterials = m_readOnlyMaterials;
    // The materials are replaced by this node's copies, so the copy keeps any edits made to them.
    copy->m_materials = m_materials;
    // The copy is returned without completeClone, so the caller holds its only reference.
    return copy;
}
} // namespace scene
} // namespace irr
