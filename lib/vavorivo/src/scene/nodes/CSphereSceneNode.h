// A sphere of a given radius and polygon counts, drawn as the first buffer of its mesh in the
// automatic pass. A sphere is not copied by clone.
#pragma once

#include "IMeshSceneNode.h"

namespace irr
{
namespace scene
{
class CSphereSceneNode : public IMeshSceneNode
{
public:
    //! The parent and manager are not used here: attaching is the scene manager's job. The rotation
    //! is Euler angles in radians.
    CSphereSceneNode(f32 radius, u32 polyCountX, u32 polyCountY, ISceneNode* parent, ISceneManager* mgr, s32 id = -1,
                     const core::vector3df& position = core::vector3df(0, 0, 0),
                     const core::vector3df& rotation = core::vector3df(0, 0, 0),
                     const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    ~CSphereSceneNode() override;

    //! Writes the node's attributes, then "Radius", "PolyCountX" and "PolyCountY".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! Reads the radius and the counts ("PolyCount" for both when both counts are 0) and makes a new
    //! mesh only when they changed, then the node's attributes.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void OnRegisterSceneNode() override;

    //! Sets the world transformation; draws only for the registered entry (non-null renderData).
    void render(void* renderData) override;

    //! The mesh's box, or (-1, -1, -1)-(1, 1, 1) without a mesh.
    const core::aabbox3df& getBoundingBox() const override;

    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return 1; }

    ESCENE_NODE_TYPE getType() const override { return ESNT_SPHERE; }

    //! The sphere's mesh cannot be replaced.
    void setMesh(IMesh* /*mesh*/) override {}
    IMesh* getMesh() override { return m_mesh; }
    void setReadOnlyMaterials(bool /*readonly*/) override {}
    bool isReadOnlyMaterials() const override { return false; }

    //! A copy under another parent and manager; not made (null).
    virtual ISceneNode* clone(ISceneNode* /*newParent*/, ISceneManager* /*newManager*/) { return nullptr; }
    using IMeshSceneNode::clone;

private:
    //! The material of the mesh's first buffer, or null.
    video::SMaterial* firstMaterial() const;

    IMesh* m_mesh;
    core::aabbox3df m_box;
    f32 m_radius;
    u32 m_polyCountX;
    u32 m_polyCountY;
};
} // namespace scene
} // namespace irr
