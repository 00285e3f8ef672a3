// The catalogue's own text table: the texts of one language, loaded from the bundle's indexed
// resource file "strings.bar" and handed out by number as UTF-16 text.
//
// Entries come in pairs: a language's texts (UTF-16, little-endian, each ending with a zero) and
// its offset table (a 16-bit count M, then M 16-bit byte offsets, one per text after the first).
#pragma once

#include <string>

class VurcStr
{
public:
    //! Characters and text offsets the tables hold.
    static const int kMaxChars = 2136;
    static const int kMaxOffsets = 54;

    static void AllocStringBuffers();
    static void Free();

    //! Loads the texts of the language index (0 ... 7; Korean and simplified Chinese read the
    //! English texts). 1 on success; 0, with a log line and no texts, when the file is missing or
    //! its entries do not fit the language's row.
    static int LoadTexts(int languageIndex);

    //! Text id (0 ... the number of offsets loaded); empty for an unknown id or before loading.
    static std::u16string GetNSString(int id);

    //! The bundle's path of the resource, an absolute name as it is.
    static std::string GetFileName(const char* name);

private:
    static unsigned* _StrMgr_Packs;
    static unsigned* _StrMgr_Offsets;
    static int s_charCount;
    static int s_offsetCount;
};
