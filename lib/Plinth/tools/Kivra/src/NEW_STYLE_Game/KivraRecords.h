// Records and tables several client screens share: a trophy of a trophy list, a game of a user's
// game list, the server's language codes by client language and the button picture groups.
#pragma once

namespace kivra
{
class CGLImage;
}

//! One trophy of a trophy list. Lists are arrays made with new[] and freed with delete[].
struct TrophyInfo
{
    TrophyInfo() = default;
    ~TrophyInfo();
    TrophyInfo(const TrophyInfo&) = delete;
    TrophyInfo& operator=(const TrophyInfo&) = delete;

    int id = 0;
    int scoreValue = 0;
    kivra::CGLImage* icon = nullptr; //!< 48 x 48, owned; null until loaded
    char* name = nullptr;
    char* description = nullptr;
    char* fifth = nullptr; //!< the entry's fifth field, kept and not shown
};

//! One game of a user's game list.
struct KivraGameInfo
{
    KivraGameInfo() = default;
    ~KivraGameInfo();
    KivraGameInfo(const KivraGameInfo&) = delete;
    KivraGameInfo& operator=(const KivraGameInfo&) = delete;

    char name[64] = {};
    int gameId = 0;
    int trophyScore = 0;
    kivra::CGLImage* icon = nullptr; //!< 57 x 57, owned; null while loading
    TrophyInfo* trophies = nullptr;  //!< owned (delete[])
    int trophyCount = 0;
};

//! The language sent to the server, by client language index.
extern const char* const LANG_FOR_SERVER[6];
//! The group of language-dependent button pictures, by client language index.
extern const int KVR_PICTURE_GROUP[6];
//! The group of the client's current language (the first group while no client is open).
int KvrPictureGroup();

//! The index of the first entry of LANG_FOR_SERVER equal to code (case-sensitive); 0 for none.
int getLangIndexFromServer(const char* code);
