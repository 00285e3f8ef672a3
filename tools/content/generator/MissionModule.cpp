// The "missions" kind: the mission script file "scripts.dat", written from tables/missions.inc
// with the game's record layout, and its check that every objective's fish lives at the spot
// where the entry is played.
#include "LevelLayout.h"
#include "MissionTable.h"
#include "Module.h"
#include "SelfCheck.h"

#include "game/Actors/Fish.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace content
{

namespace
{
// One objective as written in missions.inc, before Record turns its species name into an index.
struct ObjectiveRow
{
    int type;
    int target;
    const char* species; //!< "" names none
    float minLength, maxLength, minWeight, maxWeight;
    int minutes;
};

// One row of missions.inc, filled in aggregate order, so the order of these fields and of the
// nested trigger and range must match the table's columns.
struct MissionRow
{
    int location, number, type, spot, money;
    struct
    {
        int kind, fishCount, location, spot;
    } trigger;
    // Copied by Record into rankMin and rankMax.
    struct
    {
        int minimum, maximum;
    } range;
    std::vector<ObjectiveRow> objectives;
    std::vector<std::pair<int, int>> spots;
    std::vector<std::pair<int, int>> items;
};

// An empty name gives -1, which CheckMissions skips. Otherwise the name must match exactly, and
// the match's own species field is returned, not its position in the list. A name with no match
// throws, so one bad row stops the whole table from being built.
int SpeciesIndex(const char* name)
{
    if (!*name)
        return -1;
    for (const FishInfo& info : Fish::FishSpecies)
        if (std::strcmp(info.name, name) == 0)
            return info.species;
    throw std::invalid_argument(std::string("the mission table names no species \"") + name + "\"");
}

// A plain copy, field by field, except that each species name becomes an index and minutes becomes
// timeLimit.
MissionRecordDesc Record(const MissionRow& row)
{
    MissionRecordDesc r;
    r.location = row.location;
    r.number = row.number;
    r.type = row.type;
    r.spot = row.spot;
    for (const ObjectiveRow& o : row.objectives)
    {
        MissionObjectiveDesc objective;
        objective.type = o.type;
        objective.target = o.target;
        objective.species = SpeciesIndex(o.species);
        objective.minLength = o.minLength;
        objective.maxLength = o.maxLength;
        objective.minWeight = o.minWeight;
        objective.maxWeight = o.maxWeight;
        objective.timeLimit = o.minutes;
        r.objectives.push_back(objective);
    }
    r.spots = row.spots;
    r.items = row.items;
    r.money = row.money;
    r.triggerKind = row.trigger.kind;
    r.triggerFishCount = row.trigger.fishCount;
    r.triggerLocation = row.trigger.location;
    r.triggerSpot = row.trigger.spot;
    r.rankMin = row.range.minimum;
    r.rankMax = row.range.maximum;
    return r;
}
} // namespace

const std::vector<MissionRecordDesc>& MissionTable()
{
    // Built once, on the first call. If a row throws, the exception reaches the caller and the
    // static stays unset, so the next call tries again.
    static const std::vector<MissionRecordDesc> table = []
    {
        // The include expands to the rows' brace initialisers, so missions.inc must hold a
        // comma-separated list of MissionRow aggregates.
        const MissionRow rows[] = {
#include "missions.inc"
        };
        std::vector<MissionRecordDesc> records;
        for (const MissionRow& row : rows)
            records.push_back(Record(row));
        return records;
    }();
    return table;
}

std::vector<int> SpotSpecies(int location, int spot)
{
    std::vector<int> species;
    for (const FishArea& area : FishAreas())
    {
        // An area's spot is an index into SpotLayouts; .at throws std::out_of_range when it is
        // past the end.
        const SpotLayout& layout = SpotLayouts().at(size_t(area.spot));
        if (layout.location != location || layout.spot != spot || area.id >= kTutorialAreaId)
            continue;
        for (const std::string& entry : area.species)
        {
            // The name is the text before the first comma; an entry with no comma is used whole.
            const std::string name = entry.substr(0, entry.find(','));
            // Each species is listed once, in the order it is first met across the spot's areas.
            for (const FishInfo& info : Fish::FishSpecies)
                if (name == info.name && std::find(species.begin(), species.end(), info.species) == species.end())
                    species.push_back(info.species);
        }
    }
    return species;
}

void WriteMissions(Context& context)
{
    // Takes no ids: the selection is not consulted, and the whole file is written each time.
    context.bundle.writePlain("scripts.dat", EncodeMissionScripts(MissionTable()));
}

// Appends one finding for each objective whose named species is not among SpotSpecies of the
// entry's location and spot. findings is never cleared, so results from several checks can be
// gathered in one list.
void CheckMissions(const std::vector<MissionRecordDesc>& table, std::vector<std::string>& findings)
{
    for (const MissionRecordDesc& r : table)
    {
        const std::vector<int> living = SpotSpecies(r.location, r.spot);
        for (const MissionObjectiveDesc& o : r.objectives)
            if (o.species >= 0 && std::find(living.begin(), living.end(), o.species) == living.end())
                findings.push_back("mission (" + std::to_string(r.location) + ", " + std::to_string(r.number) +
                                   "): " + Fish::FishSpecies[o.species].name + " does not live at spot " +
                                   std::to_string(r.spot));
    }
}

} // namespace content
