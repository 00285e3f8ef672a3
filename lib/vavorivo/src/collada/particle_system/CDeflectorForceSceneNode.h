// A deflector force of a particle system; it acts on nothing (see CForceSceneNode).
#pragma once

#include "collada/particle_system/CForceSceneNode.h"

namespace irr
{
namespace collada
{
namespace particle_system
{

class CDeflectorForceSceneNode : public CForceSceneNode
{
public:
    using CForceSceneNode::CForceSceneNode;
};

} // namespace particle_system
} // namespace collada
} // namespace irr
