// The scene's collision and picking service. The scene manager makes and keeps one; its queries are
// declared by the collision work.
#pragma once

#include "IReferenceCounted.h"

namespace irr
{
namespace scene
{
class ISceneCollisionManager : public virtual IReferenceCounted
{
public:
    ~ISceneCollisionManager() override {}
};
} // namespace scene
} // namespace irr
