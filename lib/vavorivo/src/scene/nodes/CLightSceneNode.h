// A dynamic light: its record follows the node's world transformation and is handed to the driver
// each frame.
#pragma once

#include "ILightSceneNode.h"

namespace irr
{
namespace scene
{
class CLightSceneNode : public ILightSceneNode
{
public:
    //! Without parent or scene manager; diffuse colour and radius from the arguments, specular
    //! colour 0.7 × color + 0.3.
    CLightSceneNode(s32 id, const core::vector3df& position, video::SColorf color, f32 radius);

    //! Writes the node's attributes, then the light record.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! Reads the light record, then the node's attributes. Attenuation and cone values missing from
    //! the list keep their current values.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Updates the light from the node every frame; registers in the light pass while visible.
    void OnRegisterSceneNode() override;

    //! Adds the light to the driver, drawing its bounds first when the debug box bit is set.
    void render(void* renderData) override;

    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_LIGHT; }

    void setLightData(const video::SLight& light) override { m_lightData = light; }
    const video::SLight& getLightData() const override { return m_lightData; }
    video::SLight& getLightData() override { return m_lightData; }

    using ISceneNode::clone;

    //! A copy under newParent (this node's parent when null). With a parent the parent holds the copy;
    //! without one the caller receives its reference. The copy has no scene manager until attached.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);

protected:
    //! Takes transformation, direction, position and bounds from the node's world transformation.
    void doLightRecalc();

    video::SLight m_lightData;
    core::aabbox3df m_box;
};
} // namespace scene
} // namespace irr
