// Interface of light nodes: the dynamic light record they hand to the driver.
#pragma once

#include "ISceneNode.h"
#include "SLight.h"

namespace irr
{
namespace scene
{
class ILightSceneNode : public ISceneNode
{
public:
    ILightSceneNode(s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0)) : ISceneNode(id, position)
    {
    }

    //! Copies the record; it takes effect at the next light update.
    virtual void setLightData(const video::SLight& light) = 0;

    virtual const video::SLight& getLightData() const = 0;

    //! The record itself, for direct changes.
    virtual video::SLight& getLightData() = 0;
};
} // namespace scene
} // namespace irr
