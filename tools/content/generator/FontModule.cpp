// The glyph sheets: white glyphs with alpha, one module, frame module and frame per glyph.
// Sheet "type_N" (Latin) and "jp_N", "ko_N", "sc_N" (Asian) are drawn N pixels high; the sizes
// 102 and 154 are 10 and 15 pixels of a bold face. The message sheets' glyphs are gold in a deep
// sea rim, their modules as much larger on each side, laid back by as much. Module 0 is the space, as wide as its advance
// and half the size high (the default line spacing is half its height). Frame g's rectangle is at
// (0, 0), as wide as the advance and as high as the line; its second rectangle holds the left
// shift (minus the ink's left bearing) and the advance.
#include "FontModule.h"

#include "FontFaces.h"
#include "LatinGlyphs.h"
#include "Module.h"
#include "Picture.h"
#include "SelfCheck.h"
#include "ShelfPacker.h"

#include "GlyphSets.h"
#include "PackNames.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace content
{

namespace
{
const int kSmallestAsianSize = 10;

// The characters of a sheet the Asian face draws: all but ASCII, which the Latin face draws.
std::vector<unsigned int> AsianOnly(const std::vector<unsigned int>& characters)
{
    std::vector<unsigned int> asian;
    for (unsigned int c : characters)
        if (c > 0x7E)
            asian.push_back(c);
    return asian;
}

// The glyph grown by the rim on every side: the rim's coverage is the most ink within its
// width, the glyph's own coverage lies over it.
GlyphImage Rimmed(const GlyphImage& glyph, std::vector<uint8_t>& rim)
{
    const int r = kMessageRim;
    GlyphImage grown = glyph;
    grown.left -= r;
    grown.top += r;
    grown.width = glyph.width + 2 * r;
    grown.height = glyph.height + 2 * r;
    grown.coverage.assign(static_cast<size_t>(grown.width) * grown.height, 0);
    rim.assign(grown.coverage.size(), 0);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
        {
            const uint8_t c = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
            grown.coverage[static_cast<size_t>(y + r) * grown.width + x + r] = c;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (dx * dx + dy * dy <= r * r + 1)
                    {
                        uint8_t& under = rim[static_cast<size_t>(y + r + dy) * grown.width + x + r + dx];
                        under = std::max(under, c);
                    }
        }
    return grown;
}

// Paints a rimmed glyph: the glyph's colour over the rim's, by coverage.
void PaintRimmed(Picture& picture, int x, int y, const GlyphImage& glyph, const std::vector<uint8_t>& rim)
{
    const Rgba top = kMessageGlyphColour;
    const Rgba under = kMessageRimColour;
    for (int row = 0; row < glyph.height; ++row)
        for (int col = 0; col < glyph.width; ++col)
        {
            const size_t i = static_cast<size_t>(row) * glyph.width + col;
            const double a = glyph.coverage[i] / 255.0;
            const double b = rim[i] / 255.0 * (1 - a);
            const double alpha = a + b;
            if (alpha <= 0)
                continue;
            auto mix = [&](uint8_t t, uint8_t u) { return static_cast<uint8_t>(std::lround((t * a + u * b) / alpha)); };
            picture.fill(x + col, y + row, 1, 1,
                         {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b),
                          static_cast<uint8_t>(std::lround(alpha * 255))});
        }
}
} // namespace

AsianGlyphStyle AsianStyle(const SheetSpec& spec)
{
    const bool smallestSize = spec.pixelSize <= kSmallestAsianSize;
    return AsianGlyphStyle{spec.bold && !smallestSize, smallestSize};
}

bool ParseSheet(const std::string& picture, SheetSpec& spec)
{
    GameData::GlyphSheet sheet;
    if (!GameData::ParseGlyphSheet(picture.c_str(), sheet))
        return false;
    const std::map<GameData::SheetScript, int> sets = {{GameData::SheetScript::kLatin, -1},
                                                       {GameData::SheetScript::kJapanese, GameData::kGlyphsJA},
                                                       {GameData::SheetScript::kKorean, GameData::kGlyphsKO},
                                                       {GameData::SheetScript::kChinese, GameData::kGlyphsSC}};
    spec.picture = picture;
    spec.pixelSize = sheet.pixelSize;
    spec.bold = sheet.bold;
    spec.glyphSet = sets.at(sheet.script);
    if (spec.glyphSet >= 0 && sheet.gold)
        spec.glyphSet += GameData::kGlyphsJAGold - GameData::kGlyphsJA;
    spec.rimmed = sheet.gold || (spec.glyphSet >= 0 && sheet.pixelSize == 28);
    return true;
}

std::vector<unsigned int> SheetCharacters(const SheetSpec& spec, const std::set<unsigned int>& latinUsed)
{
    std::vector<unsigned int> characters;
    if (spec.glyphSet < 0)
    {
        for (int g = 0; g < kLatinGlyphCount; ++g)
            characters.push_back(LatinCharacterOf(g, latinUsed));
        return characters;
    }
    int count = 0;
    const unsigned short* set = GameData::GetGlyphSet(static_cast<GameData::EGlyphSet>(spec.glyphSet), &count);
    characters.assign(set, set + count);
    return characters;
}

std::set<unsigned int> LatinTextCharacters(const std::string& outDir)
{
    std::set<unsigned int> used;
    for (int l = 0; l < GameData::kFirstAsianLanguage; ++l)
    {
        std::vector<std::u16string> strings;
        if (!ReadStringPack(outDir + "/" + GameData::GetLanguage(l)->packFile, strings))
            continue;
        for (const std::u16string& text : strings)
            for (unsigned int c : DrawnCharacters(text))
                used.insert(c);
    }
    return used;
}

void WriteFonts(Context& context)
{
    // Latin frames show the characters the texts use; the string packs are written first.
    const std::set<unsigned int> latinUsed = LatinTextCharacters(context.bundle.outDir());

    // The sheets of the chosen ids, each with its ids.
    std::map<std::string, std::vector<int>> sheets;
    for (int id = 0; id < GameData::kSpriteCount; ++id)
    {
        SheetSpec spec;
        if (ParseSheet(GameData::GetSpritePicture(id), spec) && context.selection.wantsItem("fonts", id))
            sheets[spec.picture].push_back(id);
    }

    for (const auto& sheet : sheets)
    {
        SheetSpec spec;
        ParseSheet(sheet.first, spec);
        const std::vector<unsigned int> characters = SheetCharacters(spec, latinUsed);
        const std::vector<unsigned int> ascii(
            characters.begin(),
            std::find_if(characters.begin(), characters.end(), [](unsigned int c) { return c > 0x7E; }));
        const FontFace latin(kLatinFontFamily, spec.bold, spec.glyphSet < 0 ? characters : ascii, spec.pixelSize, false);
        const AsianGlyphStyle style = AsianStyle(spec);
        std::unique_ptr<FontFace> asian;
        if (spec.glyphSet >= 0)
            asian.reset(new FontFace(kAsianFontFamily, false, AsianOnly(characters), spec.pixelSize, style.thickened));
        const int ascent = std::max(latin.ascent(), asian ? asian->ascent() : 0);
        const int lineHeight = ascent + std::max(latin.descent(), asian ? asian->descent() : 0);

        std::vector<GlyphImage> glyphs;
        std::vector<std::vector<uint8_t>> rims;
        std::vector<std::pair<int, int>> sizes;
        for (unsigned int c : characters)
        {
            const bool asianGlyph = asian && c > 0x7E;
            const FontFace& face = asianGlyph ? *asian : latin;
            glyphs.push_back(face.render(c, asianGlyph && style.wholePixels));
            if (!asianGlyph && DiaeresisBase(c) != 0 && face.has(DiaeresisBase(c)))
                PartDiaeresis(glyphs.back(), face.render(DiaeresisBase(c)));
            if (spec.rimmed && c != 0x20)
            {
                rims.emplace_back();
                glyphs.back() = Rimmed(glyphs.back(), rims.back());
            }
            else
                rims.emplace_back();
            const GlyphImage& g = glyphs.back();
            if (c == 0x20)
                sizes.push_back({std::max(1, g.advance), std::max(1, spec.pixelSize / 2)});
            else
                sizes.push_back({std::max(1, g.width), std::max(1, g.height)});
        }
        const ShelfLayout layout = PackShelves(sizes, 1);

        Picture picture(layout.width, layout.height);
        SpriteDesc sprite;
        sprite.flags = SPRITE_MODULES | SPRITE_FRAMES | SPRITE_FRAME_RC2;
        for (size_t g = 0; g < glyphs.size(); ++g)
        {
            const PackedRect& r = layout.rects[g];
            const GlyphImage& glyph = glyphs[g];
            if (rims[g].empty())
                picture.mask(r.x, r.y, glyph.width, glyph.height, glyph.coverage, kGlyphColour);
            else
                PaintRimmed(picture, r.x, r.y, glyph, rims[g]);
            sprite.modules.push_back({r.x, r.y, r.width, r.height});
            const int index = static_cast<int>(g);
            sprite.fmodules.push_back({index, 0, characters[g] == 0x20 ? 0 : ascent - glyph.top, 0});
            SpriteFrameDesc frame;
            frame.fmoduleCount = 1;
            frame.firstFModule = index;
            frame.rect = {0, 0, glyph.advance, lineHeight};
            frame.rect2 = {-glyph.left, 0, glyph.advance, lineHeight};
            sprite.frames.push_back(frame);
        }
        context.bundle.addPicture(spec.picture, picture.width(), picture.height(),
                                  picture.encodePng(context.bundle.path(".scratch.png")));
        for (int id : sheet.second)
            context.bundle.setSprite(id, sprite);
    }
}

} // namespace content
