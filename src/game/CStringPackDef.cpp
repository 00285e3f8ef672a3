/*
 * Describes the string packs: a fixed table gives each language number its short name, its ".bar"
 * file and the code that a language is looked up by. Lookups by number check the range, log a bad
 * number and return null.
 */
#include "CStringPackDef.h"

#include "PackRows.h"

#include <cstring>

namespace
{
// Fixed-size buffers, so each entry's text must fit its array with room for the terminator.
struct Language
{
    char shortName[5];
    char file[20];
    char code[10];
};

// The position in this table is the language number. SC is the one entry whose code ("ZH-HANS")
// differs from its short name.
const Language kLanguages[CStringPackDef::kLanguageCount] = {
    {"EN", "strings/EN.bar", "EN"}, {"FR", "strings/FR.bar", "FR"},     {"DE", "strings/DE.bar", "DE"},
    {"ES", "strings/ES.bar", "ES"}, {"IT", "strings/IT.bar", "IT"},     {"JA", "strings/JA.bar", "JA"},
    {"KO", "strings/KO.bar", "KO"}, {"SC", "strings/SC.bar", "ZH-HANS"}};

// Out-of-range numbers are logged and give null, which GetLangFileName and GetLangShort pass on to
// their callers.
const Language* Find(unsigned int lang)
{
    if (lang < CStringPackDef::kLanguageCount)
        return &kLanguages[lang];
    PackRows::LogBadId("language", lang);
    return nullptr;
}
} // namespace

// Exact, case-sensitive match against the codes only. "ZH-HANS" gives 7, while "SC" or "en" gives
// -1, as does null.
int CStringPackDef::IsLanguageSupported(const char* code)
{
    if (!code)
        return -1;
    for (unsigned int i = 0; i < kLanguageCount; ++i)
        if (std::strcmp(kLanguages[i].code, code) == 0)
            return static_cast<int>(i);
    return -1;
}

unsigned int CStringPackDef::GetLanguageCount()
{
    return kLanguageCount;
}

const char* CStringPackDef::GetLangFileName(unsigned int lang)
{
    const Language* language = Find(lang);
    return language ? language->file : nullptr;
}

const char* CStringPackDef::GetLangShort(unsigned int lang)
{
    const Language* language = Find(lang);
    return language ? language->shortName : nullptr;
}

unsigned int CStringPackDef::GetStringCount()
{
    return kStringCount;
}
