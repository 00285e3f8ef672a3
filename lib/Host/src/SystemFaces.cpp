#include "SystemFaces.h"

#include "host/DeviceFacts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace host
{

const char* languageOf(const std::u32string& text)
{
    bool han = false;
    for (char32_t c : text)
    {
        if (c >= 0x3040 && c <= 0x30FF)
            return "ja";
        if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
            return "ko";
        han = han || (c >= 0x4E00 && c <= 0x9FFF);
    }
    if (!han)
        return nullptr;
    return DeviceFacts::language() == "ja" ? "ja" : "zh-cn";
}

SystemFaces::SystemFaces()
{
    // A configuration of the faces' own, so that it is freed with them and fontconfig's shared
    // state stays as whoever else uses it in this process left it.
    m_config = FcInitLoadConfigAndFonts();
    if (FT_Init_FreeType(&m_library) != 0 || !m_config)
    {
        m_library = nullptr;
        std::printf("Font: FreeType or fontconfig cannot start\n");
        return;
    }
    m_main[0] = find("DejaVu Sans", false, 0, nullptr);
    m_main[1] = find("DejaVu Sans", true, 0, nullptr);
    if (!m_main[0] || !m_main[1])
        std::printf("Font: DejaVu Sans not found\n");
}

SystemFaces::~SystemFaces()
{
    for (auto& opened : m_opened)
        if (opened.second)
            FT_Done_Face(opened.second);
    if (m_library)
        FT_Done_FreeType(m_library);
    if (m_config)
        FcConfigDestroy(m_config);
}

FT_Face SystemFaces::drawing(char32_t c, bool bold, const char* language)
{
    FT_Face f = main(bold);
    if (!f || c < 0x20 || FT_Get_Char_Index(f, c) != 0)
        return f;
    const Key key(c, bold, language ? language : "");
    auto known = m_drawing.find(key);
    if (known != m_drawing.end())
        return known->second;
    FT_Face chosen = languageFace(language, bold);
    if (!chosen || FT_Get_Char_Index(chosen, c) == 0)
        chosen = find("sans-serif", bold, c, languageOf(std::u32string(1, c)));
    if (!chosen)
        chosen = f;
    m_drawing.emplace(key, chosen);
    return chosen;
}

void SystemFaces::setSize(FT_Face f, float size)
{
    if (!f)
        return;
    auto known = m_sizes.find(f);
    if (known != m_sizes.end() && known->second == size)
        return;
    FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(size * 64.0f)), 72, 72);
    m_sizes[f] = size;
}

// The face fontconfig prefers for the language in the weight, found once (null: no language, or no
// face for it).
FT_Face SystemFaces::languageFace(const char* language, bool bold)
{
    if (!language)
        return nullptr;
    const std::pair<std::string, bool> key(language, bold);
    auto known = m_languages.find(key);
    if (known != m_languages.end())
        return known->second;
    FT_Face face = find("sans-serif", bold, 0, language);
    m_languages.emplace(key, face);
    return face;
}

// The best face in the weight: of the family itself (no character, no language given); else the
// first, in fontconfig's order for the family and language, that covers the character (when one is
// given) and writes the language (when one is given).
FT_Face SystemFaces::find(const char* family, bool bold, char32_t character, const char* language)
{
    if (!m_library)
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (language)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcCharSet* wanted = FcCharSetCreate();
    if (character)
    {
        FcCharSetAddChar(wanted, character);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    }
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(m_config, pattern, FcFalse, nullptr, &result);
    FT_Face face = nullptr;
    for (int i = 0; sorted && i < sorted->nfont && !face; ++i)
    {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The main faces are the family itself, not a stand-in; the others cover what they are for.
        FcChar8* name = nullptr;
        if (!character && !language &&
            (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch ||
             std::strcmp(reinterpret_cast<const char*>(name), family) != 0))
            continue;
        if (character && !FcCharSetIsSubset(wanted, charset))
            continue;
        FcLangSet* languages = nullptr;
        if (!character && language &&
            (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch ||
             FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) == FcLangDifferentLang))
            continue;
        face = open(reinterpret_cast<const char*>(file), index);
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return face;
}

FT_Face SystemFaces::open(const std::string& file, int index)
{
    const std::pair<std::string, int> key(file, index);
    auto known = m_opened.find(key);
    if (known != m_opened.end())
        return known->second;
    FT_Face face = nullptr;
    if (FT_New_Face(m_library, file.c_str(), index, &face) != 0)
        face = nullptr;
    m_opened.emplace(key, face);
    return face;
}

SystemFaces& systemFaces()
{
    static SystemFaces all;
    return all;
}

std::mutex& facesMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace host
