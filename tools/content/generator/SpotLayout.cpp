/*
 * Builds the spot table from spot_layout.inc: each SPOT row becomes one SpotLayout, its boat
 * points set at y = 0 and its camera points taken whole.
 */
#include "SpotLayout.h"

namespace content
{

const std::vector<SpotLayout>& SpotLayouts()
{
    using models::Vec3;
    // Built on the first call, then the same vector is returned to every caller.
    static const std::vector<SpotLayout> rows = {
#define SPOT(file, location, spot, ex, ez, heading, bearing, bx, bz, cx, cy, cz, dx, dy, dz)                           \
    {file, location, spot, Vec3(ex, 0, ez), heading, bearing, Vec3(bx, 0, bz), Vec3(cx, cy, cz), Vec3(dx, dy, dz)},
#include "spot_layout.inc"
#undef SPOT
    };
    return rows;
}

} // namespace content
