/*
 * Defines the shared language tables and the record destructors, which free each record's owned
 * icon and texts.
 */
#include "NEW_STYLE_Game/KivraRecords.h"

#include "CGLImage.h"
#include "NEW_STYLE_Game/CKivra.h"

#include <cstring>

// Indexes 0 and 1 both hold "EN", so reading "EN" back always gives index 0.
const char* const LANG_FOR_SERVER[6] = {"EN", "EN", "DE", "FR", "IT", "ES"};
const int KVR_PICTURE_GROUP[6] = {0, 0, 1, 2, 4, 3};

int KvrPictureGroup()
{
    // No client, or an index outside 0 … 5, falls back to index 0.
    const int index = g_pKivraInstance ? g_pKivraInstance->GetLanguageIndex() : 0;
    return KVR_PICTURE_GROUP[index >= 0 && index < 6 ? index : 0];
}

TrophyInfo::~TrophyInfo()
{
    delete icon;
    delete[] name;
    delete[] description;
    delete[] fifth;
}

KivraGameInfo::~KivraGameInfo()
{
    delete icon;
    delete[] trophies;
}

int getLangIndexFromServer(const char* code)
{
    for (int i = 0; code && i < 6; ++i)
        if (std::strcmp(LANG_FOR_SERVER[i], code) == 0)
            return i;
    return 0;
}
