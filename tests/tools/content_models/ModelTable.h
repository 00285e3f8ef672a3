// The models the game opens: for each file the nodes and clips the game looks up, with the
// timing the game relies on. File and clip names come from the game data tables.
#pragma once

#include "AnglerClips.h"
#include "FishModels.h"
#include "TackleModels.h"

#include "game/Actors/Fish.h"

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
    Lure,
    Fish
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
    //! Clips the game plays by index, with their committed ranges.
    std::vector<std::pair<int, content::ClipRange>> indexes;
};

//! The fish clip indexes with a meaning in the game: dart, idle near the boat, pause, hover and
//! its transitions, pull, escape swim, side run, bite and its transitions, swim, turns, escape
//! start.
inline std::vector<int> FishClipIndexes()
{
    return {5, 8, 9, 12, 13, 14, 18, 19, 21, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39};
}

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
        table.push_back({Characters[c].model, Kind::Angler, {"D_cam1", "D_target1"}, anglerClips, timing, {}});
        for (int r = 0; r < ROD_COUNT; ++r)
        {
            std::vector<content::ClipRange> rodClips = anglerClips;
            rodClips.push_back({"menu", -1, -1});
            table.push_back({std::string(Characters[c].prefix) + RodTypes[r].model,
                             Kind::Rod,
                             {"line_tip", "D_Grip", "D_Reel"},
                             rodClips,
                             timing,
                             {}});
        }
    }
    for (int r = 0; r < REEL_COUNT; ++r)
        table.push_back({ReelTypes[r].model, Kind::Reel, {}, {{"Menu", -1, -1}}, {}, {}});
    // Lures: clips 0 (rest), 1, 2 and 3 by index, and "Menu".
    std::vector<std::pair<int, content::ClipRange>> lureIndexes;
    for (int index = 0; index < 4; ++index)
        lureIndexes.push_back({index, content::LureClips().at(size_t(index))});
    std::set<std::string> seen;
    for (int l = 0; l < LINE_COUNT; ++l)
        if (seen.insert(LineTypes[l].model).second)
            table.push_back({LineTypes[l].model, Kind::Line, {}, {}, {}, {}});
    for (int l = 0; l < LURE_COUNT; ++l)
        if (seen.insert(LureTypes[l].model).second)
            table.push_back({LureTypes[l].model, Kind::Lure, {}, {{"Menu", -1, -1}}, {}, lureIndexes});
    // Fish: the bite outlasts the 150 ms the dart is started before its end.
    std::vector<content::ClipRange> caught;
    for (int c = 0; c < CHARACTER_COUNT; ++c)
        for (const char* name : {Characters[c].catchClip, Characters[c].releaseClip, Characters[c].keepClip})
            caught.push_back({name, -1, -1});
    std::vector<std::pair<int, content::ClipRange>> indexes;
    for (int index : FishClipIndexes())
        indexes.push_back({index, content::FishClips().at(size_t(index))});
    for (int f = 0; f < FISH_SPECIES_COUNT; ++f)
        table.push_back({Fish::FishSpecies[f].model, Kind::Fish, {"d_bite"}, caught, {}, indexes});
    return table;
}

} // namespace models_test
