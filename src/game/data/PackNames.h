// data/ holds the constant tables shared with the content generator: pack names, glyphs, tackle, world, fish.

// The names the game's packs are built from: the picture of each sprite id, the file of each sound
// effect and music track, and the string pack of each language. The game's pack definitions answer
// from these tables, and the content generator writes the files they name.
#pragma once

namespace GameData
{
//! Sprite ids 0 to kSpriteCount - 1; the id is the entry index in "spriteslib.bar".
constexpr int kSpriteCount = 151;
//! The picture file of a sprite ("birds.png"); several ids share one picture. Null outside the ids.
const char* GetSpritePicture(int id);

//! The glyph sheets' pictures: "<script>_<size>.png", the script "type" (Latin), "jp", "ko" or "sc",
//! the size the face's pixel size (10, 14, 15, 21, 24, 28; 37 for Latin alone), or 102 and 154 for
//! 10 and 15 of the bold face, or 28_gold for the 28 pixels gold message sheet.
enum class SheetScript
{
    kLatin,
    kJapanese,
    kKorean,
    kChinese
};
struct GlyphSheet
{
    SheetScript script = SheetScript::kLatin;
    int pixelSize = 0;
    bool bold = false;
    bool gold = false;
};
//! The glyph sheet a picture name stands for; false for any other picture.
bool ParseGlyphSheet(const char* picture, GlyphSheet& sheet);

//! Sound effects 0 to kSoundCount - 1; those from kFirstVoiceSound on are voice lines (group 1).
constexpr int kSoundCount = 102;
constexpr int kFirstVoiceSound = 62;
constexpr int kSoundGroupCount = 2;
//! Music tracks 0 to kMusicCount - 1.
constexpr int kMusicCount = 34;
//! The file of an effect or track ("sound/amusement_park.msadpcm"). Null outside the ids.
const char* GetSoundFile(int id);
const char* GetMusicFile(int id);

//! The languages 0 to kLanguageCount - 1 and the number of strings every pack holds.
constexpr int kLanguageCount = 8;
//! Languages from this index on (Japanese, Korean, Chinese) draw with the Asian glyph sheets.
constexpr int kFirstAsianLanguage = 5;
constexpr int kStringCount = 961;
struct Language
{
    //! "EN" ...
    const char* shortName;
    //! "strings/EN.bar" ...
    const char* packFile;
    //! The code a language is asked for by ("EN" ... "ZH-HANS").
    const char* code;
};
//! Null outside the indexes.
const Language* GetLanguage(int index);
} // namespace GameData
