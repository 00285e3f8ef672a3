// The game's string packs: every text in eight languages, written as "strings/<code>.bar". Each
// language's texts come from its committed table (tools/content/tables/<language>_texts.inc). Ids
// no screen shows are empty in every language.
#pragma once

#include "PackNames.h"

#include <string>
#include <vector>

namespace content
{

constexpr int kStringCount = GameData::kStringCount;
constexpr int kLanguageCount = GameData::kLanguageCount;

//! Index of each language in the game's order.
enum ELanguage
{
    kLangEN,
    kLangFR,
    kLangDE,
    kLangES,
    kLangIT,
    kLangJA,
    kLangKO,
    kLangSC
};

//! The language's short name ("EN" … "SC").
const char* LanguageCode(int language);

//! The English text of an id from the table, or null when the table has none.
const char* EnglishText(int id);

//! The text of an id in a language's own table, or null when the table has none.
const char* LanguageText(int language, int id);

//! The every text of a language in id order, as UTF-16.
std::vector<std::u16string> BuildLanguageTexts(int language);

//! Writes each language's pack ("strings/EN.bar" …) under outDir, for the languages whose short
//! names are given (all when empty); false (with one line on standard error) on an unknown name, a
//! text the reader would cut or a failed write.
bool WriteStringPacks(const std::string& outDir, const std::vector<std::string>& codes = {});

} // namespace content
