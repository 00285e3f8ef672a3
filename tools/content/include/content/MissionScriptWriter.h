// Writer of the mission script file "scripts.dat": 50 records, one per mission entry, no header,
// little-endian. A record: location, number + 1, type, spot; the objective count C and objective 0;
// the reward spot count S and item count I; spot 0 and item 0 when there are any; the money; the
// trigger; the rank range; then for i = 1 … 4 objective i, spot i and item i where the counts reach.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace content
{

struct MissionObjectiveDesc
{
    int type = 5;
    int target = 1;
    int species = 0;
    float minLength = 0.0f;
    float maxLength = 999.0f;
    float minWeight = 0.0f;
    float maxWeight = 999.0f;
    int timeLimit = 10; //!< minutes
};

struct MissionRecordDesc
{
    int location = 0;
    int number = 0; //!< 0-based; the file stores it one higher
    int type = 0;   //!< 0 mission, 1 tournament
    int spot = 0;
    std::vector<MissionObjectiveDesc> objectives; //!< 1 to 5
    std::vector<std::pair<int, int>> spots;       //!< reward spots (location, spot), 0 to 5
    std::vector<std::pair<int, int>> items;       //!< reward items (kind, value), 0 to 5
    int money = 0;
    int triggerKind = 1;
    int triggerFishCount = 0;
    int triggerLocation = 0;
    int triggerSpot = -1;
    int rankMin = 0;
    int rankMax = 0;
};

//! One record; throws std::invalid_argument when a count lies outside its limits.
std::string EncodeMissionRecord(const MissionRecordDesc& record);

//! The records one after the other.
std::string EncodeMissionScripts(const std::vector<MissionRecordDesc>& records);

//! A playable table of the 50 entries: per location, missions offered in order (the first when
//! the location is reached, each later one when the one before is done), tournaments at numbers
//! 4 and 9, growing rewards, tackle at numbers 3 and 8 and the next location's spots at number 5.
std::vector<MissionRecordDesc> DefaultMissionScripts();

} // namespace content
