// IStringPackDef: the game's languages, their string pack files and the number of strings every
// pack holds. The string manager takes ownership of it.
#pragma once

class IStringPackDef
{
public:
    //! The index of the language whose code (upper case) equals code exactly, or -1.
    virtual int IsLanguageSupported(const char* code) = 0;
    virtual unsigned int GetLanguageCount() = 0;
    //! The pack file of the language, a name for the engine's file system ("strings/EN.bar").
    virtual const char* GetLangFileName(unsigned int lang) = 0;
    //! The language's short name, used to choose units and formats.
    virtual const char* GetLangShort(unsigned int lang) = 0;
    //! The number of strings every pack holds.
    virtual unsigned int GetStringCount() = 0;
    //! The id whose text is shown for id: a pack may hold another wording of a text for another way
    //! of playing (keys in a window rather than the device's motions). By default id itself.
    virtual int GetShownStringId(int id) { return id; }
    virtual ~IStringPackDef() {}
};
