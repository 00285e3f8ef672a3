/*
 * Builds the page lists: a selection pass ranks games by priority into plain or centred positions,
 * and a pairwise swap pass orders games by name.
 */
#include "VurLists.h"

#include "VurGame.h"

#include <utility>
#include <vector>

void MakeListOfGamesAccordingToPrio(VurGame** games, int count, VurGame** list, int& listCount, int prioIndex,
                                    bool centred, int coverPage, int* selectedCovers)
{
    for (int i = 0; i < count; ++i)
        list[i] = nullptr;
    listCount = 0;
    std::vector<VurGame*> work;
    for (int i = 0; i < count; ++i)
        if (games[i] && games[i]->GetPriority(prioIndex) > 0)
            work.push_back(games[i]);
    const int n = int(work.size());
    listCount = n;
    for (int k = 0; k < n; ++k)
    {
        // Strict less-than keeps the earliest of equal priorities.
        size_t best = 0;
        for (size_t j = 1; j < work.size(); ++j)
            if (work[j]->GetPriority(prioIndex) < work[best]->GetPriority(prioIndex))
                best = j;
        const int s = k % 2 == 0 ? 1 : -1;
        // Centred with n = 4, picks k = 0 to 3 land at positions 2, 1, 3 and 0.
        const int position = centred ? n / 2 + ((k + 1) * s) / 2 : k;
        list[position] = work[best];
        work.erase(work.begin() + long(best));
    }
    if (coverPage != -1 && selectedCovers)
        selectedCovers[coverPage] = coverPage == 1 ? 0 : n / 2;
}

void SortGamesByName(VurGame** games, int count)
{
    // Each game is compared with every earlier one and swapped into that slot when its name is
    // smaller.
    for (int i = 1; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (games[i]->GetName() < games[j]->GetName())
                std::swap(games[i], games[j]);
}
