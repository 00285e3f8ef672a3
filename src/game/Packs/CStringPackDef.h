// The game's eight languages for the string manager, with their pack files; every pack holds 900
// strings.
#pragma once

#include "IStringPackDef.h"
#include "data/PackNames.h"

class CStringPackDef : public IStringPackDef
{
public:
    static const unsigned int kLanguageCount = GameData::kLanguageCount;
    static const unsigned int kStringCount = GameData::kStringCount;

    //! The first language whose code equals code exactly ("ZH-HANS" for Chinese), or -1.
    int IsLanguageSupported(const char* code) override;
    unsigned int GetLanguageCount() override;
    //! Null (logged) for a language out of range, as is GetLangShort.
    const char* GetLangFileName(unsigned int lang) override;
    const char* GetLangShort(unsigned int lang) override;
    unsigned int GetStringCount() override;
    //! In a window, the version of a device-motion text that names its key (WindowTexts.h).
    int GetShownStringId(int id) override;
};
