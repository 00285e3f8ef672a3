// An axis-aligned cube of a given edge length centred on the node's origin, drawn as one mesh
// buffer in the automatic pass.
#pragma once

#include "IMeshSceneNode.h"
#include "SMesh.h"

namespace irr
{
namespace scene
{
class CCubeSceneNode : public IMeshSceneNode
{
public:
    //! The rotation is Euler angles in radians.
    CCubeSceneNode(f32 size, s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                   const core::vector3df& rotation = core::vector3df(0, 0, 0),
                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    //! Writes the node's attributes, then "Size".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! Reads "Size" (at least 0.0001) and rebuilds the cube, then the node's attributes.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void OnRegisterSceneNode() override;
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override;

    //! The one material, whatever i.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return 1; }

    ESCENE_NODE_TYPE getType() const override { return ESNT_CUBE; }

    //! A cube of the same size with the node's members and a copy of its material; no parent.
    ISceneNode* clone() override;

    //! The cube's mesh cannot be replaced.
    void setMesh(IMesh* /*mesh*/) override {}
    IMesh* getMesh() override { return &m_mesh; }
    void setReadOnlyMaterials(bool /*readonly*/) override {}
    bool isReadOnlyMaterials() const override { return false; }

private:
    //! Rebuilds the twelve vertices and the box for the current size.
    void setSize();

    IMeshBuffer* buffer() const { return m_mesh.getMeshBuffer(0); }

    SMesh m_mesh;
    f32 m_size;
};
} // namespace scene
} // namespace irr
