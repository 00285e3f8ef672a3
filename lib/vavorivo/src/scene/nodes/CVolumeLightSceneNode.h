// The volume light: one mesh buffer holding a rectangular foot at height 0 and slices rising from
// it away from a light point below the foot, blended over the scene in the transparent pass. The
// geometry is rebuilt whenever a parameter changes.
#pragma once

#include "IVolumeLightSceneNode.h"
#include "SMeshBuffer.h"

namespace irr
{
namespace scene
{
class CVolumeLightSceneNode : public IVolumeLightSceneNode
{
public:
    //! The rotation is Euler angles in radians.
    CVolumeLightSceneNode(s32 id, u32 subdivU, u32 subdivV, video::SColor foot, video::SColor tail,
                          const core::vector3df& position, const core::vector3df& rotation,
                          const core::vector3df& scale);
    ~CVolumeLightSceneNode() override;

    //! The node's attributes, then "lpDistance", "subDivideU", "subDivideV", "footColour",
    //! "tailColour" and "lightDimension".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads what serializeAttributes writes (a distance below 8 becomes 8, subdivisions below 1
    //! become 1 and above MAX_SUBDIVISIONS become that), rebuilds, then reads the node's attributes.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void OnRegisterSceneNode() override;
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return m_buffer->getBoundingBox(); }

    //! The one material, whatever i.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return 1; }

    //! A light of the same subdivisions, colours and position with the node's members and a copy of
    //! its material; the distance and dimensions are the defaults. No parent.
    ISceneNode* clone() override;

    void setSubDivideU(u32 inU) override;
    void setSubDivideV(u32 inV) override;
    u32 getSubDivideU() const override { return m_subdivideU; }
    u32 getSubDivideV() const override { return m_subdivideV; }
    void setFootColour(video::SColor inColour) override;
    void setTailColour(video::SColor inColour) override;
    video::SColor getFootColour() const override { return m_footColour; }
    video::SColor getTailColour() const override { return m_tailColour; }

    const CMeshBuffer<video::S3DVertex>* getMeshBuffer() const { return m_buffer; }
    f32 getLightPointDistance() const { return m_lpDistance; }
    const core::vector3df& getLightDimensions() const { return m_lightDimensions; }

    //! Subdivisions read from attributes are held here, so that the geometry stays within the
    //! reach of 16-bit indices.
    static const u32 MAX_SUBDIVISIONS = 2729;

private:
    //! Appends the index of an equal vertex already held, or of v appended.
    void addToBuffer(const video::S3DVertex& v);
    //! Rebuilds the foot, the slices, the box and the material.
    void constructLight();

    CMeshBuffer<video::S3DVertex>* m_buffer;
    f32 m_lpDistance;
    u32 m_subdivideU;
    u32 m_subdivideV;
    video::SColor m_footColour;
    video::SColor m_tailColour;
    core::vector3df m_lightDimensions;
};
} // namespace scene
} // namespace irr
