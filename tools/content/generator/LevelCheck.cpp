// The checks of the level content: every scene names models that are in "data", the boat and its
// open water lie inside the lake, every fish area has its waypoint file, names real species and
// keeps its waypoints in the water; each spot has areas for play and for the tutorial; the play
// areas hold every species.
#include "LevelModels.h"
#include "LevelScenes.h"
#include "MenuModels.h"
#include "SelfCheck.h"

#include "game/Actors/Fish.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace content
{

namespace
{
// Exact string match by linear search.
bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

//! The species name of a "<name>,<count>" entry when the name is a species and the count at least
//! 1; else empty.
std::string SpeciesOf(const std::string& entry)
{
    // atoi reads the leading digits after the comma, so a count like "0" or non-numeric text gives
    // below 1 and the entry is rejected.
    const size_t comma = entry.find(',');
    if (comma == std::string::npos || std::atoi(entry.c_str() + comma + 1) < 1)
        return "";
    const std::string name = entry.substr(0, comma);
    for (const FishInfo& info : Fish::FishSpecies)
        if (name == info.name)
            return name;
    return "";
}

// A node fails if it lies horizontally beyond the radius from the centre, at or above y = -20, at
// or below the bottom, or has no outgoing edge. edges needs a row for every node.
void CheckWaypoints(const std::string& file, const std::vector<WaypointGraph>& graphs, const models::Vec3& centre,
                    float radius, const std::function<float(float, float)>& bottom, std::vector<std::string>& findings)
{
    if (graphs.size() != 3)
        findings.push_back(file + ": not three graphs");
    for (const WaypointGraph& graph : graphs)
        for (size_t i = 0; i < graph.nodes.size(); ++i)
        {
            const models::Vec3& p = graph.nodes[i];
            const float dx = p.x - centre.x, dz = p.z - centre.z;
            if (std::sqrt(dx * dx + dz * dz) > radius || p.y >= -20 || p.y <= bottom(p.x, p.z) ||
                std::none_of(graph.edges[i].begin(), graph.edges[i].end(), [](bool e) { return e; }))
                findings.push_back(file + ": node " + std::to_string(i) + " is out of the water or leads nowhere");
        }
}
} // namespace

// Adds to findings without clearing them. The checks that files are present run only when
// everything is selected, while the geometry and table checks run whenever "levels" is selected.
void CheckLevels(const Bundle& bundle, const Selection& selection, std::vector<std::string>& findings)
{
    if (!selection.wants("levels"))
        return;
    const std::vector<std::string> data = bundle.dataNames(), waypoints = bundle.waypointNames();
    // Species from the play areas of every spot; the tutorial areas' species do not count.
    std::set<std::string> played;
    for (size_t row = 0; row < SpotLayouts().size(); ++row)
    {
        const SpotLayout& spot = SpotLayouts()[row];
        const std::string scene = SceneName(spot);
        if (selection.everything())
        {
            // Only the first and last water frames are looked for.
            std::vector<std::string> needed = {scene, WaterFrameName(0), WaterFrameName(kLevelWaterFrameCount - 1)};
            for (const char* piece : {"upwater", "underwater", "sky", "water", "buoy"})
                needed.push_back(LevelModelName(spot, piece));
            for (int frame = 0; frame < kBuoyFrameCount; ++frame)
                needed.push_back(BuoyFrameName(spot.location, frame));
            for (const std::string& name : needed)
                if (!Holds(data, name))
                    findings.push_back(scene + ": \"" + name + "\" is not in \"data\"");
        }
        // The boat and the open water it aims at lie inside the lake, clear of the banks.
        const models::Vec3 lake = LakeCentre(spot);
        // Nine points, three distances by three turns. The lake is square, so the larger of the x
        // and z offsets is compared, and reaching kLakeHalfSize already counts as leaving.
        for (float distance : {0.f, kOpenWaterNear, kOpenWaterFar})
            for (float turn : {-kOpenWaterSpread, 0.f, kOpenWaterSpread})
            {
                const models::Vec3 at = spot.boatEnd + Bearing(spot.openWaterBearing + turn) * distance;
                if (std::max(std::fabs(at.x - lake.x), std::fabs(at.z - lake.z)) >= kLakeHalfSize)
                    findings.push_back(scene + ": open water " + std::to_string(int(distance)) +
                                       " out leaves the lake");
            }
        int playAreas = 0, tutorialAreas = 0;
        for (const FishArea& area : FishAreas())
        {
            // area.spot is matched against the row index of SpotLayouts.
            if (area.spot != int(row))
                continue;
            // Ids below kTutorialAreaId are play areas and the rest are tutorial areas: id 3
            // plays, while id 70 is a tutorial area.
            const std::string file = WaypointName(scene, area.id);
            (area.id < kTutorialAreaId ? playAreas : tutorialAreas) += 1;
            if (selection.everything() && !Holds(waypoints, file))
                findings.push_back(scene + ": area " + std::to_string(area.id) + " has no \"" + file + "\"");
            // Counts entries, so a repeated species takes up two of the six.
            if (area.species.empty() || area.species.size() > 6)
                findings.push_back(file + ": an area holds one to six species");
            for (const std::string& entry : area.species)
            {
                const std::string species = SpeciesOf(entry);
                if (species.empty())
                    findings.push_back(file + ": \"" + entry + "\" names no species with a count");
                else if (area.id < kTutorialAreaId)
                    played.insert(species);
            }
            // The waypoints are rebuilt from the layout, as AreaWaypoints builds them, rather than
            // read back from the file.
            CheckWaypoints(
                file, AreaWaypoints(area), AreaCentre(area), area.radius,
                [&spot](float x, float z) { return BottomHeight(spot, x, z); }, findings);
        }
        if (playAreas < 2 || tutorialAreas < 1)
            findings.push_back(scene + ": needs two play areas and a tutorial area");
    }
    // SpeciesOf only returns names found in Fish::FishSpecies, so the set's size counts how many
    // distinct species the play areas cover.
    if (played.size() != FISH_SPECIES_COUNT)
        findings.push_back("the play areas hold " + std::to_string(played.size()) + " of the " +
                           std::to_string(int(FISH_SPECIES_COUNT)) + " species");
    // The menu's waypoint file is checked once, outside the spot loop.
    if (selection.everything() && !Holds(waypoints, "MainMenu.irr_0.wp"))
        findings.push_back("\"MainMenu.irr_0.wp\" is not in \"waypoints\"");
}

} // namespace content
