#include "NEW_STYLE_Game/KivraStateTrophy.h"

#include "NEW_STYLE_Game/KivraRecords.h"
#include "QVApi.h"

#include <algorithm>
#include <string>

TrophyInfo* KivraStateTrophy::processTrophyList(const char* text, int length, int& count)
{
    count = 0;
    if (!text || length <= 0)
        return nullptr;
    // The reply need not end with a zero: only its first length bytes count.
    const std::string list(text, static_cast<size_t>(std::find(text, text + length, '\0') - text));
    if (list.empty())
        return nullptr;
    count = 1 + static_cast<int>(std::count(list.begin(), list.end(), '|'));
    TrophyInfo* trophies = new TrophyInfo[static_cast<size_t>(count)];
    for (int j = 0; j < count; ++j)
    {
        char entry[256];
        kivra::getValue(list.c_str(), entry, j, '|');
        char field[128];
        TrophyInfo& t = trophies[j];
        kivra::getValue(entry, field, 0, '^');
        t.id = kivra::QV_API_ATOI(field);
        kivra::getValue(entry, field, 1, '^');
        t.name = kivra::QV_API_STRNEW(field);
        kivra::getValue(entry, field, 2, '^');
        t.description = kivra::QV_API_STRNEW(field);
        kivra::getValue(entry, field, 3, '^');
        t.scoreValue = kivra::QV_API_ATOI(field);
        kivra::getValue(entry, field, 4, '^');
        t.fifth = kivra::QV_API_STRNEW(field);
    }
    return trophies;
}
