// A static mesh drawn through an octree of its triangles: each frame only the cells that may touch the
// camera's view frustum are drawn, with one draw call per material. The node keeps its own copy of the
// geometry and no reference to the mesh.
#pragma once

#include "CoreString.h"
#include "ISceneNode.h"
#include "S3DVertex.h"
#include "SMaterial.h"
#include "scene/nodes/OctTree.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class IMesh;

class COctTreeSceneNode : public ISceneNode
{
public:
    COctTreeSceneNode(s32 id, s32 minimalPolysPerNode);
    ~COctTreeSceneNode() override;

    //! Builds the tree from the mesh, replacing any earlier one. False for a null mesh. Buffers whose
    //! vertex kind differs from the first buffer's, whose indices are 32-bit or point past their
    //! vertices are left out, with one log line.
    bool createTree(IMesh* mesh);
    void deleteTree();

    //! Registers in the solid and/or transparent pass by its materials, then the children.
    void OnRegisterSceneNode() override;
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return m_materials.size(); }
    ESCENE_NODE_TYPE getType() const override { return ESNT_OCT_TREE; }

    //! The node's attributes, then "MinimalPolysPerNode" and "Mesh".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Rebuilds from the named mesh only when the name or the minimal count changed.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The number of cells of the current tree (0 without one).
    u32 getNodeCount() const;

    //! A mesh built before the node had a scene manager is named once the manager arrives.
    void onChangedSceneManager() override;

private:
    template <class T> u32 build(IMesh* mesh, core::array<typename OctTree<T>::SMeshChunk>& chunks, OctTree<T>*& tree);
    template <class T>
    void draw(video::IVideoDriver* driver, const SViewFrustum& frustum, bool transparentPass,
              const core::array<typename OctTree<T>::SMeshChunk>& chunks, OctTree<T>* tree);
    void drawDebugData(video::IVideoDriver* driver, const SViewFrustum& frustum);
    bool isTransparent(video::IVideoDriver* driver, u32 material) const;
    void lookUpMeshName(IMesh* mesh);

    core::aabbox3df m_box;
    OctTree<video::S3DVertex>* m_stdOctTree;
    core::array<OctTree<video::S3DVertex>::SMeshChunk> m_stdMeshes;
    OctTree<video::S3DVertex2TCoords>* m_lightMapOctTree;
    core::array<OctTree<video::S3DVertex2TCoords>::SMeshChunk> m_lightMapMeshes;
    OctTree<video::S3DVertexTangents>* m_tangentsOctTree;
    core::array<OctTree<video::S3DVertexTangents>::SMeshChunk> m_tangentsMeshes;
    s32 m_vertexType;
    core::array<video::SMaterial> m_materials;
    core::stringc m_meshName;
    s32 m_minimalPolysPerNode;
    s32 m_passCount;
    //! The mesh to name once a scene manager arrives (held until then).
    IMesh* m_unnamedMesh;
};

} // namespace scene
} // namespace irr
