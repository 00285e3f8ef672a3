// Where the resource file manager reaches the parts of the binary scene module that later work
// builds. Each function is the one place that work fills in; until then its body in
// ColladaRegistry.cpp is a stand-in.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace collada
{
struct SAnimation;

namespace registry
{
//! Index of the stateless track kind for the animation's channel type in the table of shared
//! kinds; 0 when the type has none.
u32 getAnimationKind(const SAnimation& animation);
} // namespace registry
} // namespace collada
} // namespace irr
