// The models the game opens, drawn from the content manifest's model table: for each file the
// nodes and clips the game looks up, with the timing the game relies on. File and clip names
// come from the game data tables.
#pragma once

#include "AnglerClips.h"
#include "TackleModels.h"

#include "TackleTables.h"
#include "WorldTables.h"

#include <set>
#include <string>
#include <vector>

namespace models_test
{

enum class Kind
{
    Angler,
    Rod,
    Reel,
    Line,
    Lure
};

struct ModelEntry
{
    std::string file;
    Kind kind;
    std::vector<std::string> nodes;
    //! Clips by name, with the range the committed tables give them (empty names: by index only).
    std::vector<content::ClipRange> clips;
    //! Clips that must last longer than a time: name, milliseconds.
    std::vector<std::pair<std::string, int>> longer;
};

//! The angler clip names the game plays on anglers and rods.
inline std::vector<std::string> AnglerClipNames()
{
    std::vector<std::string> names = {"idle", "throw", "take_fish"};
    for (const auto* table : {F_SIZE_ANIM_NAME, F_KEEP_ANIM_NAME, F_RELEASE_ANIM_NAME})
        for (int size = 0; size < 3; ++size)
            names.push_back(table[size]);
    names.push_back("menu_selection");
    return names;
}

inline std::vector<ModelEntry> ModelTable()
{
    std::vector<ModelEntry> table;
    std::vector<std::pair<std::string, int>> timing = {{"throw", 900}};
    for (int size = 0; size < 3; ++size)
    {
        timing.push_back({F_KEEP_ANIM_NAME[size], 1000});
        timing.push_back({F_RELEASE_ANIM_NAME[size], 1000});
    }
    std::vector<content::ClipRange> anglerClips;
    for (const std::string& name : AnglerClipNames())
        anglerClips.push_back(content::AnglerClip(name));
    for (int c = 0; c < CHARACTER_COUNT; ++c)
    {
        table.push_back({Characters[c].model, Kind::Angler, {"D_cam1", "D_target1"}, anglerClips, timing});
        for (int r = 0; r < ROD_COUNT; ++r)
        {
            std::vector<content::ClipRange> rodClips = anglerClips;
            rodClips.push_back({"menu", -1, -1});
            table.push_back({std::string(Characters[c].prefix) + RodTypes[r].model, Kind::Rod,
                             {"line_tip", "D_Grip", "D_Reel"}, rodClips, timing});
        }
    }
    for (int r = 0; r < REEL_COUNT; ++r)
        table.push_back({ReelTypes[r].model, Kind::Reel, {}, {{"Menu", -1, -1}}, {}});
    std::set<std::string> seen;
    for (int l = 0; l < LINE_COUNT; ++l)
        if (seen.insert(LineTypes[l].model).second)
            table.push_back({LineTypes[l].model, Kind::Line, {}, {}, {}});
    for (int l = 0; l < LURE_COUNT; ++l)
        if (seen.insert(LureTypes[l].model).second)
            table.push_back({LureTypes[l].model, Kind::Lure, {}, {{"Menu", -1, -1}}, {}});
    return table;
}

} // namespace models_test
