// A faked beam of light: a flat foot and translucent slices fanning out above it, coloured from
// the foot colour to the tail colour.
#pragma once

#include "ISceneNode.h"
#include "SColor.h"

namespace irr
{
namespace scene
{
class IVolumeLightSceneNode : public ISceneNode
{
public:
    IVolumeLightSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                          const core::vector3df& scale)
        : ISceneNode(id, position, rotation, scale)
    {
    }

    //! The volume light shares the cube's type code.
    ESCENE_NODE_TYPE getType() const override { return ESNT_CUBE; }

    //! Slices across the foot's width (U) and depth (V); each setter rebuilds the geometry.
    virtual void setSubDivideU(u32 inU) = 0;
    virtual void setSubDivideV(u32 inV) = 0;
    virtual u32 getSubDivideU() const = 0;
    virtual u32 getSubDivideV() const = 0;

    //! Colours at the foot and at the top of the slices; each setter rebuilds the geometry.
    virtual void setFootColour(video::SColor inColour) = 0;
    virtual void setTailColour(video::SColor inColour) = 0;
    virtual video::SColor getFootColour() const = 0;
    virtual video::SColor getTailColour() const = 0;
};
} // namespace scene
} // namespace irr
