// The static mesh node: shows one mesh with the node's own copies of its materials (or, read-only,
// with the materials of the mesh buffers), in the solid pass, the transparent pass or both.
#pragma once

#include "IMeshSceneNode.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class IMesh;
class IMeshBuffer;

class CMeshSceneNode : public IMeshSceneNode
{
public:
    //! Without parent or scene manager. A mesh, when given, is held and its materials copied.
    CMeshSceneNode(IMesh* mesh, s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                   const core::quaternion& rotation = core::quaternion(),
                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    ~CMeshSceneNode() override;

    //! Registers in the solid pass when a material is solid and in the transparent pass when one is
    //! transparent, then registers the children. An invisible node registers nothing.
    void OnRegisterSceneNode() override;

    //! Draws the buffers whose material belongs to the current pass, and the debug data in the first
    //! pass of the frame.
    void render(void* renderData) override;

    //! The mesh's box, or the node's own box without a mesh.
    const core::aabbox3df& getBoundingBox() const override;

    //! Read-only: a copy of buffer i's material in a scratch material that the next call overwrites
    //! and that drawing never reads. Otherwise the node's material i.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override;

    ESCENE_NODE_TYPE getType() const override { return ESNT_MESH; }

    //! Writes the node's attributes, then "Mesh" (the mesh's name in the mesh cache) and
    //! "ReadOnlyMaterials".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! Reads "Mesh" (loading a mesh of another name through the scene manager) and
    //! "ReadOnlyMaterials", then the node's attributes.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! A copy with the same mesh and materials, no parent and no scene manager; the caller holds it.
    ISceneNode* clone() override;

    void setMesh(IMesh* mesh) override;
    IMesh* getMesh() override { return m_mesh; }
    void setReadOnlyMaterials(bool readonly) override { m_readOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return m_readOnlyMaterials; }

protected:
    //! One copy of each buffer's material, in buffer order; a missing buffer repeats the material
    //! before it (the default material when it comes first).
    void copyMaterials();

    core::array<video::SMaterial> m_materials;
    core::aabbox3df m_box;
    video::SMaterial m_readOnlyMaterial;
    IMesh* m_mesh;
    //! Calls of render since the last registration: debug data is drawn only in the first.
    s32 m_passCount;
    bool m_readOnlyMaterials;

private:
    //! The material buffer i is drawn with, or null when there is none to draw with.
    const video::SMaterial* drawMaterial(u32 i, const IMeshBuffer* buffer) const;

    void drawHalfTransparent(video::IVideoDriver* driver);
    void drawDebugData(video::IVideoDriver* driver);
    void drawNormals(video::IVideoDriver* driver);
};
} // namespace scene
} // namespace irr
