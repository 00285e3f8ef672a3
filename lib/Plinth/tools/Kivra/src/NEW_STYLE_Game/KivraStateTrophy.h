// The trophy screen's class. Its parser of trophy lists serves the login, menu, friends and trophy
// screens.
//
// Only the parser exists so far: the screen itself is built later, in this file pair.
#pragma once

struct TrophyInfo;

class KivraStateTrophy
{
public:
    //! Parses a trophy list reply ("id^name^description^score^fifth|…") of length bytes into a new
    //! array (delete[]) of count records; null and count 0 for a null or empty text. Entries are
    //! cut to 255 bytes, fields to 127.
    static TrophyInfo* processTrophyList(const char* text, int length, int& count);
};
