// A textured quad that always faces the active camera, with a top and a bottom colour.
#pragma once

#include "IBillboardSceneNode.h"
#include "S3DVertex.h"

namespace irr
{
namespace scene
{
class CBillboardSceneNode : public IBillboardSceneNode
{
public:
    CBillboardSceneNode(s32 id, const core::vector3df& position, const core::dimension2df& size,
                        video::SColor colorTop = video::SColor(0xFFFFFFFF),
                        video::SColor colorBottom = video::SColor(0xFFFFFFFF));

    //! Registers in the automatic pass with render data 1, then the children.
    void OnRegisterSceneNode() override;

    //! Turns the quad to the active camera; draws it only for the registered entry (non-null
    //! renderData). Without a driver or an active camera nothing changes.
    void render(void* renderData) override;

    //! The cube of half size (width + height) / 6 of the size as given.
    const core::aabbox3df& getBoundingBox() const override { return m_bbox; }

    //! The one material, whatever i.
    video::SMaterial& getMaterial(u32 /*i*/) override { return m_material; }
    u32 getMaterialCount() const override { return 1; }

    ESCENE_NODE_TYPE getType() const override { return ESNT_BILLBOARD; }

    //! Writes the node's attributes, then "Width", "Height", "Shade_Top" and "Shade_Down".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! A white billboard of the same id, position and size with the node's members and a copy of
    //! its material; no parent.
    ISceneNode* clone() override;

    void setSize(const core::dimension2df& size) override;
    const core::dimension2df& getSize() const override { return m_size; }
    void setColor(const video::SColor& overallColor) override;
    void setColor(const video::SColor& topColor, const video::SColor& bottomColor) override;
    void getColor(video::SColor& topColor, video::SColor& bottomColor) const override;

private:
    core::dimension2df m_size;
    core::aabbox3df m_bbox;
    video::SMaterial m_material;
    video::S3DVertex m_vertices[4];
    u16 m_indices[6];
};
} // namespace scene
} // namespace irr
