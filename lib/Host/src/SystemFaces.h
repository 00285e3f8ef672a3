// The system's faces the host draws text with, found by fontconfig and opened by FreeType: DejaVu
// Sans in its two weights for the text it covers; for the characters it lacks (kana, Hangul,
// ideographs), the face fontconfig prefers for the text's language, and for a character that one
// lacks too, the face fontconfig finds covering it. Faces are opened once and kept for the run, and
// which face draws a character is found once. Shared by the view tree's text and the glyphs of any
// script the sprite fonts lack; every use holds facesMutex().
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace host
{

//! The language a text's own characters suggest, so that fontconfig picks the forms of the
//! ideographs that language writes: kana for Japanese, Hangul for Korean; ideographs alone are read
//! in the device's language, Japanese or else Chinese. Null for a text of none of them.
const char* languageOf(const std::u32string& text);

class SystemFaces
{
public:
    SystemFaces();
    ~SystemFaces();
    SystemFaces(const SystemFaces&) = delete;
    SystemFaces& operator=(const SystemFaces&) = delete;

    //! DejaVu Sans in the weight; null when missing.
    FT_Face main(bool bold) const { return m_main[bold ? 1 : 0]; }

    //! The face that draws the character in a text of the language (null: none): the main one where
    //! it has the character (and for the control characters, which no face draws), else the
    //! language's face, else the one fontconfig finds for the character alone, else the main one
    //! (its missing glyph).
    FT_Face drawing(char32_t c, bool bold, const char* language);

    //! Sets the face's size in points (one point per pixel) unless it already has it.
    void setSize(FT_Face f, float size);

private:
    using Key = std::tuple<char32_t, bool, std::string>;

    FT_Face languageFace(const char* language, bool bold);
    FT_Face find(const char* family, bool bold, char32_t character, const char* language);
    FT_Face open(const std::string& file, int index);

    FT_Library m_library = nullptr;
    FcConfig* m_config = nullptr;
    FT_Face m_main[2] = {};
    std::map<std::pair<std::string, int>, FT_Face> m_opened;
    std::map<std::pair<std::string, bool>, FT_Face> m_languages;
    std::map<Key, FT_Face> m_drawing;
    std::map<FT_Face, float> m_sizes;
};

//! The one set of faces of the process, opened on first use.
SystemFaces& systemFaces();
//! Held around every use of systemFaces() and of the faces it gives.
std::mutex& facesMutex();

} // namespace host
