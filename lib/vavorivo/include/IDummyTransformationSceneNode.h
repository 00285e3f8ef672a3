// Interface of nodes that take a whole relative transformation matrix at once.
#pragma once

#include "ISceneNode.h"

namespace irr
{
namespace scene
{
class IDummyTransformationSceneNode : public ISceneNode
{
public:
    IDummyTransformationSceneNode(s32 id = -1) : ISceneNode(id) {}

    //! The stored matrix; writing through it changes nothing else of the node.
    virtual core::matrix4& getRelativeTransformationMatrix() = 0;

    //! Stores the matrix and sets position, rotation and scale from it.
    virtual void setRelativeTransformationMatrix(const core::matrix4& mat) = 0;
};
} // namespace scene
} // namespace irr
