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
constexpr int kStringCount = 867;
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
