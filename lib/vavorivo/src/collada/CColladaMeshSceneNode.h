// The node that draws any mesh of the binary scene module. It turns the mesh's material bindings
// into material objects shared through the scene root, registers each buffer separately in the
// solid or transparent pass, and lets the mesh compute vertices around each draw.
#pragma once

#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "collada/CSceneNode.h"

namespace irr
{
namespace collada
{
class CMaterial;
class IRootSceneNode;
struct SNode;
} // namespace collada

namespace scene
{
class IColladaMesh;

class CColladaMeshSceneNode : public IMeshSceneNode
{
public:
    //! mesh must not be null; it is grabbed. The root is not grabbed.
    CColladaMeshSceneNode(IColladaMesh* mesh, collada::IRootSceneNode* root, collada::SNode* node, s32 id,
                          const core::vector3df& position, const core::quaternion& rotation,
                          const core::vector3df& scale);
    ~CColladaMeshSceneNode() override;

    void OnRegisterSceneNode() override;
    //! Draws buffer (data - 1).
    void render(void* data) override;
    void OnAnimate(u32 timeMs) override;
    s32 getRenderVertexCount(void* data) override;
    const core::aabbox3df& getBoundingBox() const override;
    //! The node record's UID, else the mesh's identifier.
    const c8* getUID() const override;

    //! The material buffer i draws with: the shared material after its current-texture check, the
    //! buffer's own without a material object, the default beyond the buffers.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return m_materials.size(); }
    void notifyMaterialChanged() override { m_materialsChanged = true; }
    //! Recounts which buffers draw in the transparent pass.
    void onMaterialChanged() override;
    ESCENE_NODE_TYPE getType() const override { return collada::ESNT_COLLADA_MESH; }

    void setMesh(IMesh*) override {}
    IMesh* getMesh() override;
    IMeshBuffer* getMeshBuffer(u32 i) const;
    //! Switches read-only materials on, whatever the argument.
    void setReadOnlyMaterials(bool) override { m_readOnlyMaterials = true; }
    bool isReadOnlyMaterials() const override { return m_readOnlyMaterials; }

    //! Takes one material object per buffer from the root's list, building the missing ones.
    void prepareMaterial();

    u32 getTransparentCount() const { return m_transparentCount; }
    u32 getSolidCount() const { return m_solidCount; }
    //! The shared material object of buffer i, or null.
    collada::CMaterial* getMaterialObject(u32 i) const { return i < m_materials.size() ? m_materials[i] : nullptr; }

private:
    //! The material buffer i draws with (as getMaterial), or null when there is no buffer i.
    video::SMaterial* drawMaterial(u32 i);
    void dropMaterials();

    collada::SNode* m_node;
    IColladaMesh* m_mesh;
    collada::IRootSceneNode* m_root;
    bool m_readOnlyMaterials;
    bool m_materialsChanged;
    u32 m_transparentCount;
    u32 m_solidCount;
    core::array<collada::CMaterial*> m_materials;
    core::array<u8> m_transparent;
};

} // namespace scene
} // namespace irr
