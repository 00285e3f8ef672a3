// The front end's models with the nodes and marks the menu background looks up.
#pragma once

#include <string>
#include <vector>

namespace menu_test
{

struct MenuEntry
{
    std::string file;
    std::vector<std::string> nodes;
    //! Property keys at least one node marks "=1".
    std::vector<std::string> marks;
    //! Played by a looped timeline.
    bool animated;
};

inline std::vector<std::string> WaterMapFiles()
{
    return {"water_map_00.bdae", "water_map_01.bdae", "water_map_02.bdae",
            "water_map_03.bdae", "water_map_04.bdae", "worldmap.bdae"};
}

inline std::vector<MenuEntry> MenuTable()
{
    std::vector<MenuEntry> table = {
        {"mainMenu_01.bdae", {"D_cam1", "D_target1"}, {"col", "ref"}, true},
        {"MainMenu_Dock.bdae", {}, {"alpha", "ref"}, true},
        {"MainMenu_Water.bdae", {}, {}, false},
        {"mainWater_01.bdae", {}, {}, false},
    };
    for (const std::string& map : WaterMapFiles())
        table.push_back({map, {}, {}, false});
    return table;
}

} // namespace menu_test
