// CStringManager: every text of the current language, by string id, loaded whole from the
// language's string pack, and the chosen language, kept in the raw save file "<game>_lang.cfg".
// One of the bases of the game object.
//
// String pack (little-endian): the string count (u32), then per string its record length L (u32)
// and, when L is not 0, a 2-byte mark and L - 2 bytes of UTF-16 text, which ends at its first zero
// unit or at its end.
#pragma once

#include "CoreString.h"
#include "IStoreable.h"

#include <vector>

class IStringPackDef;

class CStringManager : public IStoreable
{
public:
    //! The longest text kept, in UTF-16 units; the rest of a longer record is skipped.
    static const unsigned int kMaxTextUnits = 2047;

    CStringManager();
    ~CStringManager() override;

    //! The game's name + "_lang.cfg".
    irr::core::string<char> GetFileName() override;
    //! The user's preferred language.
    void SetInitialValues() override;
    //! The language index, 4 bytes.
    void InitializeStoreable() override;

    //! Takes ownership of def, reads the saved language (on the first start the preferred one,
    //! saved at once) and loads its pack.
    virtual void Init(IStringPackDef* def);
    //! The current language's index; -1 until a language is chosen.
    virtual int GetLanguageIndex();
    //! The current language's short name.
    virtual const char* GetLanguage();
    //! The current language in the community client's numbering.
    virtual int GetLanguageIndexKivra();

    //! The platform's first preferred language when the game supports it, else 0.
    int GetUserPreferredLanguage();
    //! Switches to another language: loads its pack and saves the choice. Nothing for the current
    //! language or an index the game does not have.
    void SetLanguage(int lang);
    //! A copy of string id; empty for an id outside the pack.
    irr::core::string<wchar_t> GetString(int id);
    //! Loads every string of the current language. A missing pack, a pack with another string
    //! count or one that ends inside a record is a damaged bundle: the program ends with one line
    //! (BundleFault).
    void RefreshPacks();

protected:
    int m_language;
    std::vector<irr::core::string<wchar_t>> m_strings;
    IStringPackDef* m_stringPackDef;

private:
    bool IsLanguageValid(int lang);
};
