// The catalogue's own text table "strings.bar": 54 texts per language, stored as pairs of
// entries (UTF-16 texts, then their offset table) at the entry the catalogue looks up for each
// language, each exactly as long as the catalogue's language table says.
#pragma once

#include <string>
#include <vector>

namespace content::catalogue
{

//! The game's language codes, in the order of its language indexes.
const std::vector<std::string>& LanguageCodes();

//! One row of the catalogue's language table.
struct LanguageEntry
{
    int textEntry;
    int characters;
};

//! The row of each language index; Korean and Chinese share the English texts.
const std::vector<LanguageEntry>& LanguageTable();

const int kTextCount = 54;

//! The 54 texts of a language index, each without its terminating zero, padded so that with
//! their terminators they are exactly the table's number of characters.
std::vector<std::u16string> CatalogueTexts(int languageIndex);

//! The whole file.
std::string BuildStringsBar();

} // namespace content::catalogue
