#include "collada/ColladaRegistry.h"

namespace irr
{
namespace collada
{
namespace registry
{

// Stand-in until the animation track kinds exist: no channel type has a stateless kind yet.
u32 getAnimationKind(const SAnimation&)
{
    return 0;
}

} // namespace registry
} // namespace collada
} // namespace irr
