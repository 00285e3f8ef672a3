// A scene node that is a billboard.
#pragma once

#include "IBillboard.h"
#include "ISceneNode.h"

namespace irr
{
namespace scene
{
class IBillboardSceneNode : public IBillboard, public ISceneNode
{
public:
    IBillboardSceneNode(s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0))
        : ISceneNode(id, position)
    {
    }
};
} // namespace scene
} // namespace irr
