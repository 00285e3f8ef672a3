/*
 * Derives each spot's lake geometry from its SpotLayout row and builds the fish waypoints from it.
 * LakeCentre, BottomHeight and AreaCentre all start from the boat end and the open-water bearing,
 * so moving either moves the whole lake. AreaWaypoints and MenuWaypoints both go through
 * WaypointRings and differ only in the floor function they pass. EncodeWaypoints turns the
 * resulting graphs into the bytes of a waypoint file.
 */
#include "LevelLayout.h"

#include "MenuLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace content
{

using models::Vec3;

namespace
{
const float Pi = 3.14159265f;

// at() throws std::out_of_range when the area's spot is not a row of SpotLayouts.
const SpotLayout& SpotOf(const FishArea& area)
{
    return SpotLayouts().at(size_t(area.spot));
}

// Writes the low byte first whatever the host's byte order, so 8 becomes 08 00 00 00.
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xff));
}

// Copies the float's four bytes as a bit pattern, so the file holds the host's float
// representation written low byte first.
void PutF32(std::string& out, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(out, v);
}
} // namespace

// Bearing 0 points along +x and bearing 90 points along +z.
Vec3 Bearing(float degrees)
{
    const float a = degrees * Pi / 180;
    return {std::cos(a), 0, std::sin(a)};
}

std::string SceneStem(const SpotLayout& spot)
{
    // Keeps the text before the first '_'; with no '_', find returns npos and the whole intro name
    // is kept.
    return spot.introFile.substr(0, spot.introFile.find('_'));
}

std::string SceneName(const SpotLayout& spot)
{
    return SceneStem(spot) + ".irr";
}

Vec3 LakeCentre(const SpotLayout& spot)
{
    return spot.boatEnd + Bearing(spot.openWaterBearing) * kLakeCentreDistance;
}

// Uses the larger of the x and z offsets, so the terraces are squares. For example, a point 1000
// off along x and 200 off along z has a reach of 1000, which is at least 900 and under 1700, so it
// gives kMiddleHeight.
float BottomHeight(const SpotLayout& spot, float x, float z)
{
    const Vec3 c = LakeCentre(spot);
    const float reach = std::max(std::fabs(x - c.x), std::fabs(z - c.z));
    if (reach < kDeepHalfSize)
        return kDeepHeight;
    return reach < kMiddleHalfSize ? kMiddleHeight : kShelfHeight;
}

const std::vector<FishArea>& FishAreas()
{
    // Built on the first call and kept for the life of the program.
    static const std::vector<FishArea> areas = {
#include "level_areas.inc"
    };
    return areas;
}

Vec3 AreaCentre(const FishArea& area)
{
    const SpotLayout& spot = SpotOf(area);
    // The area's bearing is relative to the spot's open-water bearing, not absolute.
    return spot.boatEnd + Bearing(spot.openWaterBearing + area.bearing) * area.distance;
}

std::string WaypointName(const std::string& sceneName, int areaId)
{
    return sceneName + "_" + std::to_string(areaId) + ".wp";
}

std::vector<WaypointGraph> WaypointRings(const Vec3& centre, float ringRadius, float top,
                                         const std::function<float(float x, float z)>& bottom)
{
    std::vector<WaypointGraph> graphs(3);
    for (int depth = 0; depth < 3; ++depth)
    {
        WaypointGraph& graph = graphs[size_t(depth)];
        for (int i = 0; i < kWaypointRing; ++i)
        {
            // The depths turn by half a step each, so that the rings do not stack.
            const Vec3 at = centre + Bearing(360.f * (float(i) + 0.5f * float(depth)) / kWaypointRing) * ringRadius;
            const float floor = bottom(at.x, at.z) + kWaypointBottomClearance;
            // Depth 0 sits at top, depth 2 at the floor and depth 1 halfway between. For example,
            // top -50 over a bottom of -1000 gives a floor of -950 and a depth-1 y of -500.
            const float y = top + (floor - top) * float(depth) / 2;
            graph.nodes.push_back({at.x, y, at.z});
        }
        // Each node leads to its neighbours round the ring and across it.
        graph.edges.assign(kWaypointRing, std::vector<bool>(kWaypointRing, false));
        // Steps 1, 7 and 4 give each node exactly three outgoing edges (next, previous and
        // opposite), so node 0 leads to 1, 7 and 4 and never to itself.
        for (int i = 0; i < kWaypointRing; ++i)
            for (int step : {1, kWaypointRing - 1, kWaypointRing / 2})
                graph.edges[size_t(i)][size_t((i + step) % kWaypointRing)] = true;
    }
    return graphs;
}

std::string EncodeWaypoints(const std::vector<WaypointGraph>& graphs)
{
    std::string out;
    for (const WaypointGraph& graph : graphs)
    {
        PutU32(out, uint32_t(graph.nodes.size()));
        for (const Vec3& p : graph.nodes)
        {
            PutF32(out, p.x);
            PutF32(out, p.y);
            PutF32(out, p.z);
        }
        // The diagonal is skipped, so each node writes N - 1 bytes; edges must be N by N.
        for (size_t from = 0; from < graph.nodes.size(); ++from)
            for (size_t to = 0; to < graph.nodes.size(); ++to)
                if (to != from)
                    out.push_back(graph.edges[from][to] ? 1 : 0);
    }
    return out;
}

std::vector<WaypointGraph> AreaWaypoints(const FishArea& area)
{
    const SpotLayout& spot = SpotOf(area);
    return WaypointRings(AreaCentre(area), area.radius * 0.6f, kWaypointTopHeight,
                         [&spot, &area](float x, float z)
                         {
                             const float bottom = BottomHeight(spot, x, z);
                             // A negative deepest raises the floor to it. For example, a bottom of
                             // -1000 with deepest -400 gives a floor of -350, so the depth-2 ring
                             // stays at -350.
                             return area.deepest < 0 ? std::max(bottom, area.deepest) : bottom;
                         });
}

std::vector<WaypointGraph> MenuWaypoints()
{
    // The menu lake's bed lies far below the fish: the rings keep to a band round the fish
    // centre's height, from under the menu water down to as far below the centre.
    const Vec3 centre = MenuVec(kMenuFishCentre);
    const float top = kMenuWaterLevel + kWaypointTopHeight;
    return WaypointRings({centre.x, 0, centre.z}, kMenuFishRadius * 0.6f, top,
                         [&centre, top](float, float) { return 2 * centre.y - top - kWaypointBottomClearance; });
}

} // namespace content
