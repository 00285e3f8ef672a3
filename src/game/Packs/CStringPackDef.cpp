/*
 * Answers the string manager's questions about languages and strings from the game's language
 * table. Each language index is checked through PackIds::Known, which logs an unknown id, and in a
 * window text ids are swapped for their key versions.
 */
#include "Packs/CStringPackDef.h"

#include "Packs/PackIds.h"
#include "Packs/WindowTexts.h"

#include <cstring>

namespace
{
const GameData::Language* Find(unsigned int lang)
{
    // An index at or above kLanguageCount logs one line and yields null, so the getters below
    // return null instead of reading past the table.
    return PackIds::Known(lang, CStringPackDef::kLanguageCount, "language")
               ? GameData::GetLanguage(static_cast<int>(lang))
               : nullptr;
}
} // namespace

int CStringPackDef::IsLanguageSupported(const char* code)
{
    if (!code)
        return -1;
    for (unsigned int i = 0; i < kLanguageCount; ++i)
        if (std::strcmp(GameData::GetLanguage(static_cast<int>(i))->code, code) == 0)
            return static_cast<int>(i);
    return -1;
}

unsigned int CStringPackDef::GetLanguageCount()
{
    return kLanguageCount;
}

const char* CStringPackDef::GetLangFileName(unsigned int lang)
{
    const GameData::Language* language = Find(lang);
    return language ? language->packFile : nullptr;
}

const char* CStringPackDef::GetLangShort(unsigned int lang)
{
    const GameData::Language* language = Find(lang);
    return language ? language->shortName : nullptr;
}

unsigned int CStringPackDef::GetStringCount()
{
    return kStringCount;
}

int CStringPackDef::GetShownStringId(int id)
{
    return WindowTexts::Shown(id);
}
