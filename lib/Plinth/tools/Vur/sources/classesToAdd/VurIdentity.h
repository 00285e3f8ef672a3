// The catalogue's identity, read from the bundle's "vurdata" at start-up: the hosting game's
// product code (5 bytes), the catalogue version (6 bytes), the language count K (a signed byte)
// and K two-letter language codes in the game's language order; and the device's country.
// The catalogue root keeps one; downloads and links put its codes into their addresses.
#pragma once

struct VurIdentity
{
    char s_vurDataGame[5] = {};
    char s_vurDataVersion[6] = {};
    int s_vurDataLangs = 0;
    char s_vurDataLang[3] = {};   //!< the code of the current language
    char s_vurDataLocale[3] = {}; //!< the device's country, "XX" when the locale has none
};

//! Reads "vurdata" (bundle, then Documents) for the language index. The country is always set;
//! false, with the codes read so far, when the file is missing or cut short or K is negative. A
//! language index outside 0 ... K - 1 leaves the language empty.
bool InitVurData(int languageIndex, VurIdentity& identity);
