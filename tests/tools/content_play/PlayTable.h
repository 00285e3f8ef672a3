// The models the angler, the camera and the HUD open during a fishing trip, with the nodes they
// look up. The intro files are named by the game's level table.
#pragma once

#include "WorldTables.h"

#include <string>
#include <vector>

namespace play_test
{

struct PlayEntry
{
    std::string file;
    std::vector<std::string> nodes;
    //! Played by the game's timeline (a looped or restarted clip).
    bool animated;
    //! Shows a mesh (the intros only carry nodes).
    bool mesh;
};

inline std::vector<std::string> IntroFiles()
{
    std::vector<std::string> files;
    for (int location = 0; location < LOCATION_COUNT; ++location)
        for (int spot = 0; spot < SPOTS_PER_LOCATION; ++spot)
            files.push_back(LevelDefinition[location].spots[spot].introScene);
    return files;
}

inline std::vector<PlayEntry> PlayTable()
{
    std::vector<PlayEntry> table = {
        {"yate_top.bdae",
         {"Dummy01", "Dummy02", "Door", "D_fish_huge", "D_cam1", "D_cam2", "D_cam3", "D_cam4", "D_target1", "D_target2",
          "D_target3", "D_target4"},
         true,
         true},
        {"yate_under.bdae", {}, true, true},
        {"arrow.bdae", {}, true, true},
        {"Wave.bdae", {}, true, true},
        {"waterSplash.bdae", {}, true, true},
        {"fish_direction_top.bdae", {}, false, true},
        {"fish_direction_botton.bdae", {}, false, true},
        {"fish_direction_arrow.bdae", {}, false, true},
    };
    for (const std::string& intro : IntroFiles())
        table.push_back({intro, {"Sun", "BoatEnd", "Boat", "Camera", "CameraTarget"}, true, false});
    return table;
}

} // namespace play_test
