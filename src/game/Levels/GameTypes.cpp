/*
 * Keeps a map for the whole run from game type names to their numbers, filled by the three
 * registrations and read by name lookup.
 */
#include "Levels/GameTypes.h"

#include "CoreMap.h"

namespace
{
//! Lives for the whole run.
irr::core::map<irr::core::stringw, int>& stringToType()
{
    // Built on the first call, so registration works from any point of startup.
    static irr::core::map<irr::core::stringw, int> s_map;
    return s_map;
}
} // namespace

int getGameTypeFromString(const irr::core::stringw& name)
{
    irr::core::map<irr::core::stringw, int>::Node* node = stringToType().find(name);
    return node ? node->getValue() : GAME_TYPE_NONE;
}

void addNewGameType(int number, const irr::core::stringw& name)
{
    stringToType().insert(name, number);
}

void createGameTypeToStringMaps()
{
    addNewGameType(GAME_TYPE_FISHES_AREA, irr::core::stringw("FishesArea"));
    addNewGameType(GAME_TYPE_WATER_PATCH, irr::core::stringw("WaterPatch"));
    addNewGameType(GAME_TYPE_TEXTURE_ANIMATED_MESH, irr::core::stringw("TextureAnimatedMesh"));
}
