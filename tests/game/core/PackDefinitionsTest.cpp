// The game's definitions of sprites, sounds, music, languages, fonts and character maps.
#include "Packs/CSoundPackDef.h"
#include "Packs/CSpriteDef.h"
#include "Packs/CStringPackDef.h"
#include "Packs/GameFonts.h"

#include "CFont.h"
#include "CFontManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Turns a possibly null C string into a std::string so EXPECT_EQ can compare and print it; null
// becomes "(null)", so a missing entry fails with a readable value instead of building a string
// from a null pointer.
std::string text(const char* name)
{
    return name ? name : "(null)";
}

TEST(PackDefinitions, SpritesNameTheirPictures)
{
    CSpriteDef sprites;
    // A count of 151 makes the valid ids 0 to 150, and the cases sample the first, the last and
    // points between.
    EXPECT_EQ(151u, sprites.GetSpriteCount());
    const std::pair<int, const char*> cases[] = {{0, "birds.png"},       {13, "jp_28_gold.png"},  {34, "type_102.png"},
                                                 {112, "loading_0.png"}, {126, "loading_4C.png"}, {150, "loc_1.png"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, text(sprites.GetSpriteTexture(c.first))) << c.first;
    // One past the end (151) and below zero (-1) must both give null rather than reading outside
    // the table.
    EXPECT_EQ(nullptr, sprites.GetSpriteTexture(151));
    EXPECT_EQ(nullptr, sprites.GetSpriteTexture(-1));
}

TEST(PackDefinitions, SoundsAndMusic)
{
    CSoundPackDef sounds;
    EXPECT_EQ(102u, sounds.GetSoundCount());
    EXPECT_EQ(34u, sounds.GetMusicCount());
    EXPECT_EQ(2, sounds.GetSoundGroupCount());

    struct Case
    {
        unsigned int id;
        const char* file;
        int group;
    };
    // Ids 61 and 62 sit on the group boundary: 61 is the last sound of group 0 and 62 the first of
    // group 1, matching the group count of 2.
    const Case cases[] = {{0, "sound/amusement_park.msadpcm", 0},
                          {35, "sound/menu_back.msadpcm", 0},
                          {61, "sound/underwater.msadpcm", 0},
                          {62, "sound/vfx_catch_it_1.msadpcm", 1},
                          {101, "sound/vfx_wrong_tackle_location.msadpcm", 1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.file, text(sounds.GetSoundFileName(c.id))) << c.id;
        EXPECT_EQ(c.group, sounds.GetSoundGroup(c.id)) << c.id;
        // Every sampled sound reports type 3, while the last music track below reports type 1.
        EXPECT_EQ(3, sounds.GetSoundType(c.id)) << c.id;
    }
    EXPECT_EQ("sound/ambient1.msadpcm", text(sounds.GetMusicFileName(0)));
    EXPECT_EQ("sound/title.msadpcm", text(sounds.GetMusicFileName(33)));
    EXPECT_EQ(1, sounds.GetMusicType(33));

    // Ids out of range answer nothing instead of reading past the tables.
    EXPECT_EQ(nullptr, sounds.GetSoundFileName(102));
    EXPECT_EQ(-1, sounds.GetSoundType(102));
    // 0xFFFFFFFF is what -1 becomes as an unsigned id, so this checks that a wrapped value is
    // rejected as well as the first id past the end.
    EXPECT_EQ(-1, sounds.GetSoundGroup(0xFFFFFFFFu));
    EXPECT_EQ(nullptr, sounds.GetMusicFileName(34));
    EXPECT_EQ(-1, sounds.GetMusicType(34));
}

TEST(PackDefinitions, Languages)
{
    CStringPackDef strings;
    EXPECT_EQ(8u, strings.GetLanguageCount());
    // Codes match exactly: "en" fails on case, "ZH" and "ENG" fail as a prefix or a longer code,
    // and empty or null input gives -1; "SC" is rejected even though language 7 reports it as its
    // short name.
    const std::pair<const char*, int> codes[] = {{"EN", 0},  {"FR", 1},  {"KO", 6},   {"ZH-HANS", 7}, {"SC", -1},
                                                 {"en", -1}, {"ZH", -1}, {"ENG", -1}, {"", -1},       {nullptr, -1}};
    for (const auto& c : codes)
        EXPECT_EQ(c.second, strings.IsLanguageSupported(c.first)) << text(c.first);
    EXPECT_EQ("strings/SC.bar", text(strings.GetLangFileName(7)));
    EXPECT_EQ("SC", text(strings.GetLangShort(7)));
    EXPECT_EQ("strings/EN.bar", text(strings.GetLangFileName(0)));
    EXPECT_EQ(nullptr, strings.GetLangFileName(8));
    EXPECT_EQ(nullptr, strings.GetLangShort(8));
}

TEST(PackDefinitions, FontsChooseTheirSpriteByLanguage)
{
    // The two construction arguments are null; the test only reads which sprite and palette each
    // font picks.
    CFontManager fonts(nullptr, nullptr);
    GameFonts::AddFonts(fonts);
    // Per language (English, French, Japanese, Korean, Chinese) the sprite of fonts 0 to 11: font 10
    // is the gold message font on the normal sheets of its size, font 11 font 2's sheets in white.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {32, 33, 36, 38, 38, 42, 44, 46, 48, 50, 48, 36}}, {2, {32, 33, 36, 38, 38, 42, 44, 46, 48, 50, 48, 36}},
        {1, {35, 34, 37, 41, 41, 43, 45, 47, 49, 50, 49, 37}}, {5, {5, 6, 7, 8, 8, 10, 10, 10, 13, 50, 12, 7}},
        {6, {14, 15, 16, 17, 17, 19, 19, 19, 22, 50, 21, 16}}, {7, {23, 24, 25, 26, 26, 28, 28, 28, 31, 50, 30, 25}}};
    for (const auto& c : cases)
    {
        std::vector<int> used;
        // Each font is marked needed before Refresh so the refresh chooses a sprite for the
        // language; the chosen id is read right after.
        for (int id = 0; id < GameFonts::kFontCount; ++id)
        {
            CFont* font = fonts.GetFont(id);
            font->SetNeeded(true);
            font->Refresh(c.first);
            used.push_back(font->GetCurrentSpriteId());
        }
        EXPECT_EQ(c.second, used) << "language " << c.first;
    }
    // The message fonts draw their sheets' own gold and rim.
    for (int id : {GameFonts::kGoldFont, GameFonts::kGoldWideFont})
    {
        // No refresh happens here, so the palette is the one left by the last pass of the loop
        // above, language 7.
        const CFontPalette* gold = fonts.GetFont(id)->GetCurrentPalette();
        ASSERT_NE(nullptr, gold);
        EXPECT_EQ(irr::video::SColor(255, 255, 255, 255), gold->colors[3]);
        EXPECT_FALSE(gold->additive);
    }
    EXPECT_FALSE(fonts.GetFont(2)->GetCurrentPalette()->additive);
    EXPECT_FALSE(fonts.GetFont(GameFonts::kLightBodyFont)->GetCurrentPalette()->additive);
    GameFonts::DeleteFonts(fonts);
    // After DeleteFonts the manager hands back null for font 0.
    EXPECT_EQ(nullptr, fonts.GetFont(0));
}

TEST(PackDefinitions, CharacterMapsIndexTheGlyphSheets)
{
    struct Case
    {
        GameFonts::ECharMap map;
        int glyphs;
        wchar_t missing; // a character of the language that sheet lacks
    };
    const Case cases[] = {{GameFonts::kMapJapanese, 792, 0x9F98},   {GameFonts::kMapKorean, 715, 0xD7A3},
                          {GameFonts::kMapChinese, 1143, 0x9F98},   {GameFonts::kMapJapaneseGold, 124, 0x3086},
                          {GameFonts::kMapKoreanGold, 122, 0xD7A3}, {GameFonts::kMapChineseGold, 115, 0x9F98}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(c.glyphs, GameFonts::GetGlyphCount(c.map));
        const short* map = GameFonts::GetCharMap(c.map);
        // The map starts with printable ASCII in order, each index being the code minus 0x20:
        // space 0x20 gives 0, '!' 0x21 gives 1, '0' 0x30 gives 16, '_' 0x5F gives 63.
        EXPECT_EQ(0, map[u' ']);
        EXPECT_EQ(1, map[u'!']);
        EXPECT_EQ(16, map[u'0']);
        EXPECT_EQ(63, map[u'_']);
        EXPECT_EQ(-1, map[c.missing]);
        EXPECT_EQ(-1, map[0xFFFF]);
        int present = 0;
        // Walks every one of the 65536 UTF-16 units, so the map must have that many entries; the
        // number of units with a non-negative index must equal the sheet's glyph count.
        for (int unit = 0; unit < 65536; ++unit)
            present += map[unit] >= 0 ? 1 : 0;
        EXPECT_EQ(c.glyphs, present);
    }
}
} // namespace
