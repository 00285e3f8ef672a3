// The ordered lists of games the catalogue's pages show, built from the games' priorities.
#pragma once

class VurGame;

//! Puts into list every game of games[0 ... count - 1] whose priority at prioIndex is above 0,
//! ranked by ascending priority (ties keep game order). Centred lists place the first-ranked game
//! in the middle and the next ones alternately left and right of it. When coverPage is not -1,
//! selectedCovers[coverPage] becomes the middle position (0 for cover page 1).
void MakeListOfGamesAccordingToPrio(VurGame** games, int count, VurGame** list, int& listCount, int prioIndex,
                                    bool centred, int coverPage, int* selectedCovers);

//! Sorts games[0 ... count - 1] by name, comparing UTF-16 units.
void SortGamesByName(VurGame** games, int count);
