// The fishing spots' level scenes as the generator lays them out: where each spot's lake lies, the
// height of its bottom, its fish areas and the waypoints its fish swim along. Shared by the
// scenery, the scene files, the waypoint files and the checks.
//
// Each spot's lake is a square bowl round its centre (the boat end moved kLakeCentreDistance along
// the open-water bearing): the bottom steps down in three terraces, from kShelfHeight at the rim to
// kDeepHeight in the middle, and the shore rises beyond kLakeHalfSize. Units are centimetres, y
// up, the water at y = 0.
#pragma once

#include "SpotLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace content
{

constexpr float kLakeCentreDistance = 1650;
//! The terraces: up to the first half size (measured along x or z from the lake centre, whichever
//! is further) the bottom lies at kDeepHeight, then at kMiddleHeight, then at kShelfHeight.
constexpr float kDeepHalfSize = 900;
constexpr float kMiddleHalfSize = 1700;
constexpr float kLakeHalfSize = 2600;
constexpr float kDeepHeight = -1000;
constexpr float kMiddleHeight = -650;
constexpr float kShelfHeight = -300;
//! Fish swim at least this far under the water and above the bottom.
constexpr float kWaypointTopHeight = -50;
constexpr float kWaypointBottomClearance = 50;
//! Every waypoint graph is a ring of this many nodes.
constexpr int kWaypointRing = 8;
//! The tutorial's areas start at this id; the ones below play normally.
constexpr int kTutorialAreaId = 70;

struct FishArea
{
    int spot;
    int id;
    float bearing;
    float distance;
    float radius;
    std::vector<std::string> species;
    //! Where set (below 0), the deepest the area's fish swim, however deep the bottom lies: a shoal
    //! of mid-water fish kept in sight of a lure near the surface.
    float deepest = 0;
};

//! The direction (cos b, 0, sin b) of a bearing b in degrees, as the spot table gives them.
models::Vec3 Bearing(float degrees);

//! The scene file's name of a spot row, "Level1A.irr" ... (from the intro's "Level1A_intro.bdae").
std::string SceneName(const SpotLayout& spot);
//! The scene name without ".irr", the prefix of the spot's model files.
std::string SceneStem(const SpotLayout& spot);

//! Where the spot's lake is centred (y = 0).
models::Vec3 LakeCentre(const SpotLayout& spot);
//! The bottom's height under a point of the spot (the shelf height outside the lake).
float BottomHeight(const SpotLayout& spot, float x, float z);

//! Every area of every spot, in the order of the spot rows.
const std::vector<FishArea>& FishAreas();
//! The area's centre on the water (y = 0).
models::Vec3 AreaCentre(const FishArea& area);
//! "Level1A.irr_3.wp": the waypoint file of an area, named as the game looks it up.
std::string WaypointName(const std::string& sceneName, int areaId);

//! One waypoint graph: nodes and, per node, the nodes it leads to.
struct WaypointGraph
{
    std::vector<models::Vec3> nodes;
    std::vector<std::vector<bool>> edges; //!< edges[from][to]
};
//! The three graphs (depths 0, 1, 2) round a centre: rings of kWaypointRing nodes at ringRadius,
//! from the top height down to the bottom given by the height function.
std::vector<WaypointGraph> WaypointRings(const models::Vec3& centre, float ringRadius, float top,
                                         const std::function<float(float x, float z)>& bottom);
//! The waypoint file: per graph a 32-bit N, N float triples and N(N - 1) edge bytes (the row of
//! each node lists every other node in order), little-endian.
std::string EncodeWaypoints(const std::vector<WaypointGraph>& graphs);

//! The waypoints of an area of a spot, and of the menu fish round the menu's fish centre.
std::vector<WaypointGraph> AreaWaypoints(const FishArea& area);
std::vector<WaypointGraph> MenuWaypoints();

} // namespace content
