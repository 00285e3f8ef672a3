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
struct EnglishEntry
{
    int id;
    const char* text;
};

const EnglishEntry kEnglish[] = {
#include "english_texts.inc"
};

struct LanguageMark
{
    //! Put after the English text (Latin languages) or before it (the others), with a space.
    const char* tag;
    bool tagFirst;
};

// The tags show each language's own letters: the accented ones for the Latin languages, the
// language's name in its script for the others.
const LanguageMark kMarks[kLanguageCount] = {
    {"", false},
    {"[Fran\u00E7ais \u00E9\u00E0\u00E8\u00F9]", false},
    {"[Deutsch \u00E4\u00F6\u00FC\u00DF]", false},
    {"[Espa\u00F1ol \u00E1\u00ED\u00F3\u00FA\u00BF\u00A1]", false},
    {"[Italiano \u00E0\u00E8\u00E9\u00EC\u00F2\u00F9]", false},
    {"\u65E5\u672C\u8A9E", true},
    {"\uD55C\uAD6D\uC5B4", true},
    {"\u4E2D\u6587", true},
};

// UTF-8 (as the tables are written) to UTF-16; the texts lie in the Basic Multilingual Plane.
std::u16string ToUtf16(const char* text)
{
    std::u16string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        unsigned int c = *p++;
        int more = c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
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
    return info ? info->shortName : nullptr;
}

const char* EnglishText(int id)
{
    for (const EnglishEntry& entry : kEnglish)
        if (entry.id == id)
            return entry.text;
    return nullptr;
}

std::vector<std::u16string> BuildLanguageTexts(int language)
{
    const LanguageMark& mark = kMarks[language];
    const std::string code = LanguageCode(language);
    std::vector<std::u16string> texts(kStringCount);
    for (int id = 0; id < kStringCount; ++id)
    {
        const char* english = EnglishText(id);
        if (!english)
            texts[id] = ToUtf16((code + " " + std::to_string(id)).c_str());
        else if (!*english || !*mark.tag) // empty lines stay empty in every language
            texts[id] = ToUtf16(english);
        else if (mark.tagFirst)
            texts[id] = ToUtf16((std::string(mark.tag) + " " + english).c_str());
        else
            texts[id] = ToUtf16((std::string(english) + " " + mark.tag).c_str());
    }
    return texts;
}

bool WriteStringPacks(const std::string& outDir, const std::vector<std::string>& codes)
{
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
