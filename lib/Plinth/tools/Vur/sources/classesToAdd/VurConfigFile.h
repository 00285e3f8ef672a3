// The catalogue configuration: the advertised games with their codes, priorities, per-country
// ratings and prices, package MD5, address and file name. One is shipped in the bundle
// ("VurConfig"); a newer one per language and country is kept in the Documents folder
// ("VurCFG_<language>_<country>").
//
// Layout (little-endian): "v1.4.0", a game count N (at most 100), then N records: code (4 bytes),
// free-version code (4), four priorities, six list lengths, the six per-country lists
// ("CC:value;" pairs), MD5 (32), address (length byte, at most 127) and file name (length byte,
// at most 14). A file whose version differs or that breaks any limit gives no games.
#pragma once

#include <string>

class VurGame;

//! Game slots of the catalogue.
const int VUR_MAX_GAMES = 100;

//! Reads the configuration for the language and country codes into games[0 ... N - 1] (slots
//! made by the caller) and sets gameCount to N; 0 games for a missing, old or bad file.
void ReadConfig(VurGame** games, int& gameCount, const char* language, const char* country);

//! Whether the bytes read as a whole configuration of the current version (downloads are checked
//! with it before they are saved).
bool IsValidConfig(const char* data, int length);

//! Reads the previous configuration ("VurCFG_<language>_<country>_old", else "VurConfig") and
//! clears the changed-price flag of each configured game it lists.
void setPriceUpdatedValues(VurGame** games, int gameCount, const char* language, const char* country);

//! Writes "priceUpdate_<language>_<country>" (each game's code and changed-price digit) and counts
//! the new items: changed prices and games whose downloaded-package marker "<code>_<language>_save"
//! exists (their new-package flag is set). The badge text: empty below 1, else the count.
std::string savePricesStates(VurGame** games, int gameCount, const char* language, const char* country);

//! The value of the last "country:value;" pair of the list whose country is the given one, and
//! whether there was one. Pairs without their ";" do not count; at most 200 pairs are read.
bool FindCountryValue(const std::string& list, const std::string& country, std::string& value);
