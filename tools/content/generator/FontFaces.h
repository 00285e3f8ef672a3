// Font faces found through fontconfig and glyphs rendered with FreeType, for the glyph sheets.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace content
{

//! A rendered glyph, trimmed to its ink: left and top are the ink's offsets from the pen on the
//! baseline (top upwards), advance the pen step in whole pixels, coverage width × height bytes.
struct GlyphImage
{
    int left = 0, top = 0, width = 0, height = 0;
    int advance = 0;
    std::vector<unsigned char> coverage;
};

//! For a letter with a diaeresis (Ä, ö, ÿ ...): its base letter's glyph, whose top tells where the
//! two dots begin; 0 for any other character.
unsigned int DiaeresisBase(unsigned int character);

//! Where the dots above a letter (the ink rows above base's top) have run together into one bar, as
//! bold faces do at small sizes, parts them again: the bar's two ends stay, each a dot, and the
//! columns between them are cleared. The glyph's ink box is kept.
void PartDiaeresis(GlyphImage& glyph, const GlyphImage& base);

class FontFace
{
public:
    //! The face of the family that holds every character of mustHave (the regular or the boldest
    //! style, upright and of normal width), at pixelSize pixels; embolden thickens the outlines of
    //! a face without a bold style. Throws std::runtime_error naming what is missing.
    FontFace(const std::string& family, bool bold, const std::vector<unsigned int>& mustHave, int pixelSize,
             bool embolden);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool has(unsigned int character) const;
    //! Throws std::runtime_error when FreeType cannot render it. With mono, the glyph is hinted for
    //! one-bit pixels (coverage 0 or 255), so that small sizes keep every stem.
    GlyphImage render(unsigned int character, bool mono = false) const;
    //! Rounded up, in pixels above and below the baseline.
    int ascent() const;
    int descent() const;
    const std::string& file() const { return m_file; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_file;
};

} // namespace content
