// The trophy screen, opened from the menu once the trophy table is bound to the player's account.
// Its parser of trophy lists serves the login, menu, friends and trophy screens.
//
// Stand-in until the trophy screen is built (see KivraStandInScreen.h); the parser is final.
#pragma once

#include "NEW_STYLE_Game/KivraStandInScreen.h"

struct TrophyInfo;

class KivraStateTrophy : public KivraStandInScreen<KivraState::STATE_TROPHY>
{
public:
    explicit KivraStateTrophy(KivraStateHandler* handler) : KivraStandInScreen(handler) {}

    //! Parses a trophy list reply ("id^name^description^score^fifth|…") of length bytes into a new
    //! array (delete[]) of count records; null and count 0 for a null or empty text. Entries are
    //! cut to 255 bytes, fields to 127.
    static TrophyInfo* processTrophyList(const char* text, int length, int& count);
};
