// The octree scene node.
#include "scene/nodes/COctTreeSceneNode.h"

#include "IAnimatedMesh.h"
#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "OsServices.h"

#include <cstdio>

namespace irr
{
namespace scene
{
// The box starts at -1 to 1. A vertex type of -1 marks that no tree has been built, which makes
// render return early.
COctTreeSceneNode::COctTreeSceneNode(s32 id, s32 minimalPolysPerNode)
    : ISceneNode(id), m_box(-1, -1, -1, 1, 1, 1), m_stdOctTree(nullptr), m_lightMapOctTree(nullptr),
      m_tangentsOctTree(nullptr), m_vertexType(-1), m_minimalPolysPerNode(minimalPolysPerNode), m_passCount(0),
      m_unnamedMesh(nullptr)
{
}

COctTreeSceneNode::~COctTreeSceneNode()
{
    // deleteTree frees the trees and chunks; the mesh held while the node had no manager is
    // released as well.
    deleteTree();
    if (m_unnamedMesh)
        m_unnamedMesh->drop();
}

void COctTreeSceneNode::deleteTree()
{
    // All three trees are deleted, although createTree builds at most one at a time.
    delete m_stdOctTree;
    delete m_lightMapOctTree;
    delete m_tangentsOctTree;
    m_stdOctTree = nullptr;
    m_lightMapOctTree = nullptr;
    m_tangentsOctTree = nullptr;
    m_stdMeshes.clear();
    m_lightMapMeshes.clear();
    m_tangentsMeshes.clear();
    // The materials are cleared with the chunks, because chunk j and material j are paired by
    // index.
    m_materials.clear();
}

u32 COctTreeSceneNode::getNodeCount() const
{
    if (m_stdOctTree)
        return m_stdOctTree->getNodeCount();
    if (m_lightMapOctTree)
        return m_lightMapOctTree->getNodeCount();
    // Returns the count of the first tree that exists, or 0 when none has been built.
    return m_tangentsOctTree ? m_tangentsOctTree->getNodeCount() : 0;
}

void COctTreeSceneNode::lookUpMeshName(IMesh* mesh)
{
    IMeshCache* cache = m_sceneManager ? m_sceneManager->getMeshCache() : nullptr;
    const c8* name = cache ? cache->getMeshFilename(mesh) : nullptr;
    // The name is empty without a scene manager or cache, or when the cache has no name for the
    // mesh.
    m_meshName = name ? name : "";
}

void COctTreeSceneNode::onChangedSceneManager()
{
    // A mesh kept while the node had no scene manager is looked up now that one exists, and then
    // released. The name can still be empty if the cache does not know the mesh.
    if (m_unnamedMesh && m_sceneManager)
    {
        lookUpMeshName(m_unnamedMesh);
        m_unnamedMesh->drop();
        m_unnamedMesh = nullptr;
    }
}

bool COctTreeSceneNode::createTree(IMesh* mesh)
{
    if (!mesh)
        return false;

    // A mesh held from an earlier call is released first, so at most one is ever held.
    if (m_unnamedMesh)
    {
        m_unnamedMesh->drop();
        m_unnamedMesh = nullptr;
    }
    lookUpMeshName(mesh);
    if (!m_sceneManager)
    {
        // Without a scene manager the name cannot be looked up yet, so the mesh is held until
        // onChangedSceneManager runs.
        m_unnamedMesh = mesh;
        mesh->grab();
    }

    // The old tree, chunks and materials are removed before building.
    deleteTree();
    const u32 start = os::Timer::getRealTime();
    m_box = mesh->getBoundingBox();

    u32 polys = 0;
    // An empty mesh builds no tree and leaves m_vertexType as it was; the log then reports 0 nodes
    // and 0 polys.
    if (mesh->getMeshBufferCount() > 0)
    {
        // The first buffer's vertex type picks the tree kind; build leaves out buffers of any
        // other kind.
        m_vertexType = mesh->getMeshBuffer(0)->getVertexType();
        switch (m_vertexType)
        {
        case video::EVT_STANDARD:
            polys = build(mesh, m_stdMeshes, m_stdOctTree);
            break;
        case video::EVT_2TCOORDS:
            polys = build(mesh, m_lightMapMeshes, m_lightMapOctTree);
            break;
        case video::EVT_TANGENTS:
            polys = build(mesh, m_tangentsMeshes, m_tangentsOctTree);
            break;
        default:
            break;
        }
    }

    c8 line[160];
    // The elapsed milliseconds, node count and polygon count go to the log at information level.
    std::snprintf(line, sizeof(line), "Needed %ums to create OctTree SceneNode.(%u nodes, %u polys)",
                  os::Timer::getRealTime() - start, getNodeCount(), polys);
    os::Printer::log(line, ELL_INFORMATION);
    // True for any non-null mesh, even when no tree was built.
    return true;
}

template <class T>
u32 COctTreeSceneNode::build(IMesh* mesh, core::array<typename OctTree<T>::SMeshChunk>& chunks, OctTree<T>*& tree)
{
    u32 indexCount = 0;
    u32 skipped = 0;
    // The kind is taken from buffer 0 to match the choice made in createTree.
    const video::E_VERTEX_TYPE kind = mesh->getMeshBuffer(0)->getVertexType();
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u32 vertexCount = buffer->getVertexCount();
        const u32 count = buffer->getIndexCount();
        // Buffers with no vertices or no indices are skipped without being counted in the warning.
        if (vertexCount == 0 || count == 0)
            continue;
        const u16* indices = static_cast<const u16*>(buffer->getIndices());
        // A buffer is used only if it has the same vertex kind, 16-bit indices and every index
        // below its vertex count. For example, a buffer of 4 vertices that uses index 4 is left
        // out.
        bool usable = buffer->getVertexType() == kind && buffer->getIndexType() == video::EIT_16BIT;
        for (u32 i = 0; usable && i < count; ++i)
            usable = indices[i] < vertexCount;
        if (!usable)
        {
            ++skipped;
            continue;
        }

        m_materials.push_back(buffer->getMaterial());
        typename OctTree<T>::SMeshChunk chunk;
        // MaterialId equals the material's position, so chunk j and m_materials[j] stay paired.
        // Both draw and isTransparent rely on this pairing.
        chunk.MaterialId = static_cast<s32>(m_materials.size()) - 1;
        const T* vertices = static_cast<const T*>(buffer->getVertices());
        // Space is reserved up front so the copy loops do not grow the arrays step by step.
        chunk.Vertices.reallocate(vertexCount);
        for (u32 v = 0; v < vertexCount; ++v)
            chunk.Vertices.push_back(vertices[v]);
        chunk.Indices.reallocate(count);
        for (u32 i = 0; i < count; ++i)
            chunk.Indices.push_back(indices[i]);
        chunks.push_back(chunk);
        indexCount += count;
    }
    // One warning reports how many non-empty buffers were left out.
    if (skipped)
    {
        c8 line[128];
        std::snprintf(line, sizeof(line),
                      "OctTree SceneNode left out %u mesh buffers of another vertex kind or index type", skipped);
        os::Printer::log(line, ELL_WARNING);
    }
    tree = new OctTree<T>(chunks, m_minimalPolysPerNode);
    // Returns the triangle count. For example, 36 and 6 indices give 42 / 3 = 14.
    return indexCount / 3;
}

bool COctTreeSceneNode::isTransparent(video::IVideoDriver* driver, u32 material) const
{
    // material must be below m_materials.size(); callers bound it by that size.
    return video::isTransparentMaterial(driver, m_materials[material]);
}

void COctTreeSceneNode::OnRegisterSceneNode()
{
    if (!isVisible())
        return;
    // Reset so that debug data is drawn only in the first render after registration.
    m_passCount = 0;
    if (m_sceneManager)
    {
        video::IVideoDriver* driver = m_sceneManager->getVideoDriver();
        bool solid = false, transparent = false;
        // The scan stops once both a solid and a transparent material have been found.
        for (u32 i = 0; i < m_materials.size() && !(solid && transparent); ++i)
            (isTransparent(driver, i) ? transparent : solid) = true;
        if (solid)
            m_sceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_SOLID, nullptr,
                                                     SCENE_NODE_OWN_LAYER);
        if (transparent)
            m_sceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_TRANSPARENT, nullptr,
                                                     SCENE_NODE_OWN_LAYER);
    }
    // The children are registered only when the node is visible, because the return above skips
    // this call.
    ISceneNode::OnRegisterSceneNode();
}

void COctTreeSceneNode::render(void*)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = m_sceneManager ? m_sceneManager->getActiveCamera() : nullptr;
    // The node does nothing while no tree has been built (-1) or while the driver or active camera
    // is missing.
    if (m_vertexType == -1 || !driver || !camera)
        return;

    const bool transparentPass = m_sceneManager->getSceneNodeRenderPass() == ESNRP_TRANSPARENT;
    ++m_passCount;
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);

    // The frustum is copied so that moving it into object space leaves the camera's own frustum
    // unchanged.
    SViewFrustum frustum = *camera->getViewFrustum();
    core::matrix4 toObject;
    // When the world matrix has no inverse, the matrix itself is used instead.
    if (!m_absoluteTransformation.getInverse(toObject))
        toObject = m_absoluteTransformation;
    // The camera position and planes are moved into the mesh's own space, where the tree was
    // built. An identity matrix skips this work.
    if (!toObject.getDefinitelyIdentityMatrix())
    {
        toObject.transformVect(frustum.CameraPosition);
        for (u32 p = 0; p < SViewFrustum::VF_PLANE_COUNT; ++p)
            toObject.transformPlane(frustum.Planes[p]);
        // The frustum's box is recalculated after the planes move, because the tree query and the
        // debug boxes use it.
        frustum.recalculateBoundingBox();
    }

    switch (m_vertexType)
    {
    case video::EVT_STANDARD:
        draw(driver, frustum, transparentPass, m_stdMeshes, m_stdOctTree);
        break;
    case video::EVT_2TCOORDS:
        draw(driver, frustum, transparentPass, m_lightMapMeshes, m_lightMapOctTree);
        break;
    case video::EVT_TANGENTS:
        draw(driver, frustum, transparentPass, m_tangentsMeshes, m_tangentsOctTree);
        break;
    default:
        // An unknown vertex type returns before the debug data.
        return;
    }
    drawDebugData(driver, frustum);
}

template <class T>
void COctTreeSceneNode::draw(video::IVideoDriver* driver, const SViewFrustum& frustum, bool transparentPass,
                             const core::array<typename OctTree<T>::SMeshChunk>& chunks, OctTree<T>* tree)
{
    if (!tree)
        return;
    // calculatePolys fills the index data with the triangles inside the frustum, one list per
    // chunk.
    tree->calculatePolys(frustum);
    const typename OctTree<T>::SIndexData* data = tree->getIndexData();
    // j runs over both the materials and the tree's index lists, and stops at the shorter of the
    // two.
    for (u32 j = 0; j < m_materials.size() && j < tree->getIndexDataCount(); ++j)
    {
        // A chunk with no visible triangles, or whose material belongs to the other pass, is
        // skipped.
        if (data[j].CurrentSize == 0 || isTransparent(driver, j) != transparentPass)
            continue;
        driver->setMaterial(m_materials[j]);
        // The whole chunk's vertex range is passed, with only the visible indices, as CurrentSize
        // / 3 triangles of 16-bit indices.
        driver->drawVertexPrimitiveList(
            chunks[j].Vertices.const_pointer(), data[j].Indices, 0, chunks[j].Vertices.size(), data[j].CurrentSize / 3,
            static_cast<video::E_VERTEX_TYPE>(m_vertexType), EPT_TRIANGLES, video::EIT_16BIT, nullptr);
    }
}

void COctTreeSceneNode::drawDebugData(video::IVideoDriver* driver, const SViewFrustum& frustum)
{
    // Nothing is drawn without debug bits, without materials, or after the first render of the
    // frame.
    if (!m_debugDataVisible || m_materials.empty() || m_passCount != 1)
        return;
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    driver->setMaterial(material);

    if (m_debugDataVisible & EDS_BBOX_BUFFERS)
    {
        core::array<const core::aabbox3df*> boxes;
        // Only the tree nodes whose boxes fall inside the frustum's box are collected, from the
        // first tree that exists.
        if (m_stdOctTree)
            m_stdOctTree->getBoundingBoxes(frustum.getBoundingBox(), boxes);
        else if (m_lightMapOctTree)
            m_lightMapOctTree->getBoundingBoxes(frustum.getBoundingBox(), boxes);
        else if (m_tangentsOctTree)
            m_tangentsOctTree->getBoundingBoxes(frustum.getBoundingBox(), boxes);
        for (u32 i = 0; i < boxes.size(); ++i)
            driver->draw3DBox(*boxes[i], video::SColor(255, 255, 255, 255));
    }
    if (m_debugDataVisible & EDS_BBOX)
        driver->draw3DBox(m_box, video::SColor(0, 255, 0, 0));
}

video::SMaterial& COctTreeSceneNode::getMaterial(u32 i)
{
    if (i < m_materials.size())
        return m_materials[i];
    // An index past the materials goes to the base class.
    return ISceneNode::getMaterial(i);
}

void COctTreeSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addInt("MinimalPolysPerNode", m_minimalPolysPerNode);
    // The name is empty when the mesh was never found in the cache.
    out->addString("Mesh", m_meshName.c_str());
}

void COctTreeSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    const s32 oldMinimal = m_minimalPolysPerNode;
    m_minimalPolysPerNode = in->getAttributeAsInt("MinimalPolysPerNode");
    core::stringc newName = in->getAttributeAsString("Mesh");
    // An empty name falls back to the current name, so a new minimal value can still rebuild the
    // tree.
    if (newName.empty())
        newName = m_meshName;

    if (m_sceneManager && !newName.empty())
    {
        IAnimatedMesh* animated = m_sceneManager->getMesh(newName.c_str());
        IMesh* mesh = animated ? animated->getMesh(0, 255, -1, -1) : nullptr;
        // The tree is rebuilt only when the name or the minimal polygon count changed. For
        // example, the same name with the minimum changed from 256 to 128 rebuilds it. If the mesh
        // cannot be loaded, the old tree stays, but the new minimum is already stored.
        if (mesh && (newName != m_meshName || m_minimalPolysPerNode != oldMinimal))
            createTree(mesh);
    }
    // The node's own attributes are read last, after any rebuild.
    ISceneNode::deserializeAttributes(in, options);
}

} // namespace scene
} // namespace irr
