/*
 * Builds and writes the game's text packs, one per language, from tables compiled in from included
 * files that pair a text id with its UTF-8 words. BuildLanguageTexts makes a vector indexed by id,
 * falls back to English where a language lacks a text, and converts each text to UTF-16.
 * WriteStringPacks checks every length against the string manager's limit before encoding the pack
 * and writing it to the file the game data names for that language.
 */
#include "content/text/StringPacks.h"

#include "CStringManager.h"
#include "content/ByteWriter.h"
#include "content/StringPackWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace content
{

namespace
{
struct TextEntry
{
    int id;
    const char* text;
};

const TextEntry kEnglish[] = {
#include "english_texts.inc"
};

// Holds a table's first entry and its number of entries, as the TABLE macro takes them from an
// array's size.
struct LanguageTable
{
    const TextEntry* entries;
    size_t count;
};

const TextEntry kFrench[] = {
#include "french_texts.inc"
};

const TextEntry kGerman[] = {
#include "german_texts.inc"
};

const TextEntry kSpanish[] = {
#include "spanish_texts.inc"
};

const TextEntry kItalian[] = {
#include "italian_texts.inc"
};

const TextEntry kJapanese[] = {
#include "japanese_texts.inc"
};

const TextEntry kKorean[] = {
#include "korean_texts.inc"
};

const TextEntry kChinese[] = {
#include "chinese_texts.inc"
};

// The sizeof division counts entries only for arrays of known size, not for pointers.
#define TABLE(entries)                                                                                                 \
    {                                                                                                                  \
        entries, sizeof(entries) / sizeof(entries[0])                                                                  \
    }

// The tables in the game's language order.
const LanguageTable kTables[kLanguageCount] = {
    TABLE(kEnglish), TABLE(kFrench),   TABLE(kGerman), TABLE(kSpanish),
    TABLE(kItalian), TABLE(kJapanese), TABLE(kKorean), TABLE(kChinese),
};

#undef TABLE

const char* Lookup(const TextEntry* entries, size_t count, int id)
{
    // A linear search that returns the first entry with the id, or null when there is none.
    for (size_t k = 0; k < count; ++k)
        if (entries[k].id == id)
            return entries[k].text;
    return nullptr;
}

// UTF-8 (as the tables are written) to UTF-16; the texts lie in the Basic Multilingual Plane.
std::u16string ToUtf16(const char* text)
{
    std::u16string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        unsigned int c = *p++;
        // The lead byte's top bits give the number of continuation bytes: "é" as C3 A9 takes one
        // and gives (0x03 << 6) | 0x29 = 0xE9.
        int more = c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        // Reading stops at any byte that is not a continuation, so a cut-short sequence never runs
        // past the terminator.
        for (; more > 0 && (*p & 0xC0) == 0x80; --more)
            c = (c << 6) | (*p++ & 0x3F);
        out.push_back(static_cast<char16_t>(c));
    }
    return out;
}
} // namespace

const char* LanguageCode(int language)
{
    const GameData::Language* info = GameData::GetLanguage(language);
    // Null when the game data has no such language.
    return info ? info->shortName : nullptr;
}

const char* EnglishText(int id)
{
    return LanguageText(kLangEN, id);
}

const char* LanguageText(int language, int id)
{
    if (language < 0 || language >= kLanguageCount)
        return nullptr;
    return Lookup(kTables[language].entries, kTables[language].count, id);
}

std::vector<std::u16string> BuildLanguageTexts(int language)
{
    // Indexed by id, with a slot for every id below kStringCount.
    std::vector<std::u16string> texts(kStringCount);
    for (int id = 0; id < kStringCount; ++id)
    {
        const char* english = EnglishText(id);
        if (!english || !*english) // ids no screen shows stay empty in every language
            continue;
        // A table that lacks a text keeps the English one rather than showing nothing.
        const char* text = LanguageText(language, id);
        texts[id] = ToUtf16(text && *text ? text : english);
    }
    return texts;
}

bool WriteStringPacks(const std::string& outDir, const std::vector<std::string>& codes)
{
    // Without codes, every language is written in the game's order; otherwise the codes' own order
    // is kept.
    std::vector<int> languages;
    for (int language = 0; language < kLanguageCount; ++language)
        languages.push_back(language);
    if (!codes.empty())
    {
        languages.clear();
        for (const std::string& code : codes)
        {
            int found = -1;
            for (int language = 0; language < kLanguageCount; ++language)
                if (code == LanguageCode(language))
                    found = language;
            if (found < 0)
            {
                std::fprintf(stderr, "strings: no language \"%s\"\n", code.c_str());
                return false;
            }
            languages.push_back(found);
        }
    }

    for (int language : languages)
    {
        const std::vector<std::u16string> texts = BuildLanguageTexts(language);
        for (size_t id = 0; id < texts.size(); ++id)
            if (texts[id].size() > CStringManager::kMaxTextUnits)
            {
                std::fprintf(stderr, "strings: text %zu of %s is longer than %u units\n", id, LanguageCode(language),
                             CStringManager::kMaxTextUnits);
                return false;
            }
        // The pack path comes from the game data and may include folders, so its parent directory
        // is made first.
        const std::string path = outDir + "/" + GameData::GetLanguage(language)->packFile;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        if (!WriteFile(path, EncodeStringPack(texts)))
        {
            std::fprintf(stderr, "strings: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace content
