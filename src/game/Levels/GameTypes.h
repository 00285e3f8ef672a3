// The game types a level scene file gives its nodes by name in their user data ("!GameType").
#pragma once

#include "CoreString.h"

//! The numbers of the registered game types.
enum GameType
{
    GAME_TYPE_NONE = -1,
    GAME_TYPE_WATER_PATCH = 0,
    GAME_TYPE_FISHES_AREA = 1,
    GAME_TYPE_TEXTURE_ANIMATED_MESH = 2
};

//! The number registered for the name, or -1.
int getGameTypeFromString(const irr::core::stringw& name);
//! Registers the name with the number; a name already there keeps its number.
void addNewGameType(int number, const irr::core::stringw& name);
//! Registers "FishesArea", "WaterPatch" and "TextureAnimatedMesh"; repeated calls change nothing.
void createGameTypeToStringMaps();
