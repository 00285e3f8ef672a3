// TEMPORARY SEAM: the names of the game's sprites (image without ".png"), sound effects and music
// tracks by id, until the game-data library provides them. Null for an id out of range.
#pragma once

namespace PackNames
{
const char* Sprite(int id);
const char* Sound(int id);
const char* Music(int id);
} // namespace PackNames
