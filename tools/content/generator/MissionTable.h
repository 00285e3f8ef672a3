// The missions and tournaments of "scripts.dat" (tables/missions.inc), as records for the game's
// mission script writer.
#pragma once

#include "content/MissionScriptWriter.h"

#include <string>
#include <vector>

namespace content
{

//! The 50 entries in the table's order (by location, then number), species named by index.
//! Throws std::invalid_argument when a row names a species the game does not have.
const std::vector<MissionRecordDesc>& MissionTable();

//! The species of the play areas (not the tutorial's) of a spot, by index.
std::vector<int> SpotSpecies(int location, int spot);

} // namespace content
