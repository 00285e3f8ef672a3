/*
 * Loads one language's texts into two static tables and hands them out by id. The first table
 * holds UTF-16 code units. The second holds the character index where each text after the first
 * starts. LoadTexts allocates both tables on first use and checks both resource entries against
 * the language's row before copying anything. It sets the counts only when every check passes, so
 * GetNSString sees either a whole language or nothing. Free releases the tables and zeroes the
 * counts, and the next LoadTexts allocates them again.
 */
#include "VurcStr.h"

#include "VurResLib.h"
#include "VurUtils.h"

#include <vector>

unsigned* VurcStr::_StrMgr_Packs = nullptr;
unsigned* VurcStr::_StrMgr_Offsets = nullptr;
int VurcStr::s_charCount = 0;
int VurcStr::s_offsetCount = 0;

namespace
{

// One language's pair of entries and the limits they must fit: textEntry is the texts' entry
// (offsets sit at textEntry + 1), texts the most texts, chars the most UTF-16 characters,
// offsetEntryBytes the largest offset entry in bytes.
struct LangInfo
{
    int textEntry;
    int texts;
    int chars;
    int offsetEntryBytes;
};

// One row per language index of the game: EN, FR, DE, ES, IT, JA, KO, SC.
const LangInfo LANG_INFO[] = {{14, 54, 1656, 110}, {2, 54, 2048, 110},  {4, 54, 2136, 110},  {6, 54, 2130, 110},
                              {8, 54, 1914, 110},  {10, 54, 1144, 110}, {14, 54, 1656, 110}, {14, 54, 1656, 110}};

// Casting each byte to unsigned char first keeps bytes above 0x7F from sign-extending; e.g. bytes
// 0x34, 0x12 give 0x1234.
unsigned le16(const char* p)
{
    return unsigned(static_cast<unsigned char>(p[0])) | unsigned(static_cast<unsigned char>(p[1])) << 8;
}

} // namespace

void VurcStr::AllocStringBuffers()
{
    // Freeing first means a second call replaces the tables instead of leaking them; the ()
    // zero-fills both.
    Free();
    _StrMgr_Packs = new unsigned[kMaxChars]();
    _StrMgr_Offsets = new unsigned[kMaxOffsets]();
}

void VurcStr::Free()
{
    delete[] _StrMgr_Packs;
    delete[] _StrMgr_Offsets;
    _StrMgr_Packs = nullptr;
    _StrMgr_Offsets = nullptr;
    s_charCount = 0;
    s_offsetCount = 0;
}

std::string VurcStr::GetFileName(const char* name)
{
    return ::GetFileName(name, false);
}

int VurcStr::LoadTexts(int languageIndex)
{
    if (!_StrMgr_Packs)
        AllocStringBuffers();
    // The counts are cleared before any check, so every failed load leaves GetNSString returning
    // empty text.
    s_charCount = 0;
    s_offsetCount = 0;
    if (languageIndex < 0 || languageIndex >= int(sizeof(LANG_INFO) / sizeof(LANG_INFO[0])))
    {
        std::printf("No texts for language %d\n", languageIndex);
        return 0;
    }
    const LangInfo& row = LANG_INFO[languageIndex];
    VurResLib* lib = VurResLib::Open(GetFileName("strings.bar").c_str());
    if (!lib)
        return 0;
    const int textBytes = lib->EntrySize(row.textEntry);
    const int offsetBytes = lib->EntrySize(row.textEntry + 1);
    std::vector<char> texts(size_t(textBytes) + 1);
    std::vector<char> offsets(size_t(offsetBytes) + 1);
    char* textBuffer = texts.data();
    char* offsetBuffer = offsets.data();
    // && stops at the first failed size check, so nothing is read from an entry that does not fit.
    // The largest chars in any row is 2136, equal to kMaxChars, so the copy below stays inside
    // _StrMgr_Packs.
    bool ok = textBytes > 0 && textBytes % 2 == 0 && textBytes / 2 <= row.chars && offsetBytes >= 2 &&
              offsetBytes <= row.offsetEntryBytes && lib->ReadFile(textBuffer, row.textEntry) == 1 &&
              lib->ReadFile(offsetBuffer, row.textEntry + 1) == 1;
    // The library is closed whether or not the reads worked.
    VurResLib::Close(lib);
    const int chars = textBytes / 2;
    const int count = ok ? int(le16(offsetBuffer)) : 0;
    // The count must fit the offsets table, the row's text limit and the entry itself: 54 offsets
    // need 2 + 108 = 110 bytes, each row's offsetEntryBytes.
    ok = ok && count <= kMaxOffsets && count < row.texts + 1 && 2 + 2 * count <= offsetBytes;
    // Character indexes past 64 KB of text wrap in 16 bits: a value below the one before gains 32,768.
    unsigned previous = 0;
    for (int i = 0; ok && i < count; ++i)
    {
        // Byte offsets are halved into character indexes.
        unsigned index = le16(offsetBuffer + 2 + 2 * i) / 2;
        if (index < previous)
            index += 32768;
        // The last offset may sit at the very end of the texts: the (empty) text after the last.
        ok = index <= unsigned(chars);
        _StrMgr_Offsets[i] = index;
        previous = index;
    }
    if (!ok)
    {
        std::printf("Bad text file strings.bar\n");
        return 0;
    }
    // Characters are copied only after every offset has passed its check.
    for (int i = 0; i < chars; ++i)
        _StrMgr_Packs[i] = le16(textBuffer + 2 * i);
    s_charCount = chars;
    s_offsetCount = count;
    return 1;
}

// Text 0 starts at character 0 and text id at _StrMgr_Offsets[id - 1], so M offsets give M + 1
// texts; e.g. offsets {5, 9} start text 1 at 5 and text 2 at 9. Each text runs to its zero or the
// table's end.
std::u16string VurcStr::GetNSString(int id)
{
    std::u16string text;
    if (!_StrMgr_Packs || id < 0 || id > s_offsetCount)
        return text;
    for (int i = id == 0 ? 0 : int(_StrMgr_Offsets[id - 1]); i < s_charCount && _StrMgr_Packs[i] != 0; ++i)
        text += char16_t(_StrMgr_Packs[i]);
    return text;
}
