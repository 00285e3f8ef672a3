/*
 * Maps numeric ids to the names the packs are built from: sprite pictures, sound effect and music
 * files, and language string packs, each held in a constant array indexed by id. Every getter goes
 * through Row, which checks the index against the array's declared length and gives null outside
 * it. ParseGlyphSheet goes the other way: it takes a picture name such as one from the sprite
 * table and recognises a glyph sheet by its script prefix and size suffix. Nothing but these
 * constant tables is shared, so calls may come in any order.
 */
#include "PackNames.h"

#include <string>

namespace GameData
{
namespace
{
// The initialisers fill all 151 slots, and a picture may repeat ("locations_pics.png" appears
// seven times). Worked check of the loading rule: location 2, spot 1 is 112 + 6 + 1 = 119, which
// is "loading_2B.png".
const char* const kSpritePictures[kSpriteCount] = {
    "birds.png", "fireworks.png", "fog.png", "level_waterfall.png", "radar.png",
    // The Japanese, Korean and Chinese glyph sheets.
    "jp_10.png", "jp_102.png", "jp_14.png", "jp_15.png", "jp_154.png", "jp_21.png", "jp_24.png", "jp_28.png",
    "jp_28_gold.png", "ko_10.png", "ko_102.png", "ko_14.png", "ko_15.png", "ko_154.png", "ko_21.png", "ko_24.png",
    "ko_28.png", "ko_28_gold.png", "sc_10.png", "sc_102.png", "sc_14.png", "sc_15.png", "sc_154.png", "sc_21.png",
    "sc_24.png", "sc_28.png", "sc_28_gold.png",
    // The Latin glyph sheets, each with its French copy.
    "type_10.png", "type_102.png", "type_102.png", "type_10.png", "type_14.png", "type_14.png", "type_15.png",
    "type_154.png", "type_154.png", "type_15.png", "type_21.png", "type_21.png", "type_24.png", "type_24.png",
    "type_28.png", "type_28.png", "type_28_gold.png", "type_28_gold.png", "type_37.png", "achievementsdiary.png",
    "achievements_cast.png", "achievements_fishes2.png", "achievements_fishes3.png", "achievements_fishes4.png",
    "achievements_free.png", "achievements_king.png", "achievements_lucky2.png", "achievements_lucky3.png",
    "achievements_lucky4.png", "achievements_mapsam.png", "achievements_mapsb.png", "achievements_mapse.png",
    "achievements_mapsnh.png", "achievements_mapsnz.png", "achievements_mission2.png", "achievements_mission3.png",
    "achievements_mission4.png", "achievements_money.png", "achievements_release.png", "achievements_spot2.png",
    "achievements_spot3.png", "achievements_spot4.png", "achievements_total.png", "achievements_tournament2.png",
    "achievements_tournament3.png", "achievements_tournament4.png", "achievements_tutorial.png",
    "achievements_weight2.png", "achievements_weight3.png", "achievements_weight4.png", "clouds_map.png",
    "locations_pics.png", "buttons.png", "chara_fm1.png", "chara_fm2.png", "chara_fw.png", "clouds_map.png",
    "diary.png",
    // The species pictures.
    "fishes1.png", "fishes2.png", "fishes1.png", "fishes3.png", "fishes1.png", "fishes1.png", "fishes3.png",
    "fishes2.png", "fishes3.png", "fishes1.png", "fishes2.png", "fishes2.png", "fishes3.png", "fishes2.png",
    "fishes3.png", "fish_indicator.png", "gradients.png", "hints.png", "hud.png", "icons.png", "interface.png",
    "jumping_fishes.png",
    // The loading pictures: location l, spot s is 112 + 3 l + s.
    "loading_0.png", "loading_0B.png", "loading_0C.png", "loading_1.png", "loading_1B.png", "loading_1C.png",
    "loading_2.png", "loading_2B.png", "loading_2C.png", "loading_3.png", "loading_3B.png", "loading_3C.png",
    "loading_4.png", "loading_4B.png", "loading_4C.png", "locations_pics.png", "locations_pics.png",
    "locations_pics.png", "locations_pics.png", "locations_pics.png", "loc_0.png", "loc_0.png", "loc_1.png",
    "loc_0.png", "loc_1.png", "logo.png", "mainm.png", "notice.png", "pda.png", "reel.png", "spots.png",
    "spots_lock.png", "tackledata.png", "tutorialframes.png", "tutorialframes2.png", "waterfall.png",
    "locations_pics.png", "locations_pics.png", "loc_1.png"};

// Adjacent string literals join at compile time, so SOUND("birds_1") becomes
// "sound/birds_1.msadpcm"; the argument must itself be a string literal.
#define SOUND(name) "sound/" name ".msadpcm"

// Counting the entries puts "vfx_catch_it_1" at index 62 (kFirstVoiceSound) and the last voice
// line at 101, so the 102 initialisers fill the array exactly.
const char* const kSoundFiles[kSoundCount] = {
    SOUND("amusement_park"), SOUND("birds_1"), SOUND("birds_2"), SOUND("birds_3"), SOUND("birds_4"), SOUND("birds_5"),
    SOUND("bubbles_1"), SOUND("bubbles_2"), SOUND("bubbles_3"), SOUND("cast_loop"), SOUND("cast_start_hard"),
    SOUND("cast_start_medium"), SOUND("cast_start_small"), SOUND("cicada"), SOUND("crowd_first_place"),
    SOUND("crowd_second_place"), SOUND("crowd_third_place"), SOUND("deck_close"), SOUND("deck_open"),
    SOUND("drag_medium"), SOUND("drag_soft"), SOUND("drag_strong"), SOUND("eagle"), SOUND("frog_1"), SOUND("frog_2"),
    SOUND("interface_letterstamp"), SOUND("interface_tension"), SOUND("lake_big"), SOUND("lake_medium"),
    SOUND("lake_small"), SOUND("line_breaks"), SOUND("location_browse"), SOUND("luresplash_1"), SOUND("luresplash_2"),
    SOUND("luresplash_3"), SOUND("menu_back"), SOUND("menu_browse"), SOUND("menu_confirm"), SOUND("menu_denied"),
    SOUND("menu_pause"), SOUND("ocean_offshore"), SOUND("ocean_storm"), SOUND("pda_mail_open"), SOUND("pda_new_mail"),
    SOUND("pda_open"), SOUND("pda_scroll"), SOUND("progress_jingle"), SOUND("rain_hard"), SOUND("rain_medium"),
    SOUND("rain_soft"), SOUND("reel_in"), SOUND("splash_fight_1"), SOUND("splash_fight_2"), SOUND("splash_fight_3"),
    SOUND("splash_jump_1"), SOUND("splash_jump_2"), SOUND("splash_jump_3"), SOUND("spot_browse"), SOUND("thunder_1"),
    SOUND("thunder_2"), SOUND("thunder_3"), SOUND("underwater"),
    // Voice lines.
    SOUND("vfx_catch_it_1"), SOUND("vfx_catch_it_2"), SOUND("vfx_choose_character"), SOUND("vfx_enter_boat_name"),
    SOUND("vfx_enter_name"), SOUND("vfx_fish_left_1"), SOUND("vfx_fish_left_2"), SOUND("vfx_fish_left_3"),
    SOUND("vfx_fish_left_4"), SOUND("vfx_fish_right_1"), SOUND("vfx_fish_right_2"), SOUND("vfx_fish_right_3"),
    SOUND("vfx_fish_right_4"), SOUND("vfx_hooked"), SOUND("vfx_hook_1"), SOUND("vfx_line_break_1"),
    SOUND("vfx_line_break_2"), SOUND("vfx_missed_1"), SOUND("vfx_missed_2"), SOUND("vfx_missed_3"),
    SOUND("vfx_missed_4"), SOUND("vfx_miss_hook_1"), SOUND("vfx_miss_hook_2"), SOUND("vfx_ready"),
    SOUND("vfx_reel_in_1"), SOUND("vfx_reel_in_2"), SOUND("vfx_reel_in_3"), SOUND("vfx_reel_in_4"),
    SOUND("vfx_reward_big_1"), SOUND("vfx_reward_big_2"), SOUND("vfx_reward_medium_1"), SOUND("vfx_reward_medium_2"),
    SOUND("vfx_reward_small_1"), SOUND("vfx_reward_small_2"), SOUND("vfx_warning_1"), SOUND("vfx_warning_2"),
    SOUND("vfx_warning_3"), SOUND("vfx_welcome"), SOUND("vfx_world_map"), SOUND("vfx_wrong_tackle_location")};

// Each numbered track is followed by its "_action" variant: "ambient3" is 4 and "ambient3_action"
// is 5. Ten ambient, ten folk and ten rock entries plus four single tracks make the 34.
const char* const kMusicFiles[kMusicCount] = {SOUND("ambient1"), SOUND("ambient1_action"),
                                              SOUND("ambient2"), SOUND("ambient2_action"),
                                              SOUND("ambient3"), SOUND("ambient3_action"),
                                              SOUND("ambient4"), SOUND("ambient4_action"),
                                              SOUND("ambient5"), SOUND("ambient5_action"),
                                              SOUND("caught"),   SOUND("escape"),
                                              SOUND("folk1"),    SOUND("folk1_action"),
                                              SOUND("folk2"),    SOUND("folk2_action"),
                                              SOUND("folk3"),    SOUND("folk3_action"),
                                              SOUND("folk4"),    SOUND("folk4_action"),
                                              SOUND("folk5"),    SOUND("folk5_action"),
                                              SOUND("rock1"),    SOUND("rock1_action"),
                                              SOUND("rock2"),    SOUND("rock2_action"),
                                              SOUND("rock3"),    SOUND("rock3_action"),
                                              SOUND("rock4"),    SOUND("rock4_action"),
                                              SOUND("rock5"),    SOUND("rock5_action"),
                                              SOUND("success"),  SOUND("title")};

#undef SOUND

// The order must match kFirstAsianLanguage: indexes 5 to 7 are JA, KO and SC. Only SC is asked for
// by a code ("ZH-HANS") that differs from its short name.
const Language kLanguages[kLanguageCount] = {{"EN", "strings/EN.bar", "EN"}, {"FR", "strings/FR.bar", "FR"},
                                             {"DE", "strings/DE.bar", "DE"}, {"ES", "strings/ES.bar", "ES"},
                                             {"IT", "strings/IT.bar", "IT"}, {"JA", "strings/JA.bar", "JA"},
                                             {"KO", "strings/KO.bar", "KO"}, {"SC", "strings/SC.bar", "ZH-HANS"}};

// N is deduced from the array's own type, so the bound always follows the table's declared size. A
// negative index fails the first test, and the result points into the table rather than copying
// the row.
template <class T, int N> const T* Row(const T (&table)[N], int index)
{
    return index >= 0 && index < N ? &table[index] : nullptr;
}
} // namespace

// The pointer Row returns is dereferenced only when it is non-null, so ids below 0 or from
// kSpriteCount up give null. A valid id gives a string literal that lasts for the whole program.
const char* GetSpritePicture(int id)
{
    const char* const* row = Row(kSpritePictures, id);
    return row ? *row : nullptr;
}

// Both parts must match. The name has to start with a script prefix, and everything after that
// prefix has to equal a size name in full. A Latin sheet needs the "type_" prefix, and size 37 is
// accepted for Latin only.
bool ParseGlyphSheet(const char* picture, GlyphSheet& sheet)
{
    // Links each file-name prefix to the script it stands for.
    struct Script
    {
        const char* prefix;
        SheetScript script;
    };
    // One entry per size suffix, giving the face it describes.
    struct Size
    {
        const char* name;
        int pixelSize;
        // The "102" and "154" suffixes are the bold faces of 10 and 15 pixels, so they share those
        // pixel sizes.
        bool bold;
        // Only the "28_gold.png" suffix sets this.
        bool gold;
    };
    // The prefixes cannot both match one name, so the order in which they are tried does not
    // change the result.
    static const Script kScripts[] = {{"type_", SheetScript::kLatin},
                                      {"jp_", SheetScript::kJapanese},
                                      {"ko_", SheetScript::kKorean},
                                      {"sc_", SheetScript::kChinese}};
    // Suffix order does not matter either, because the whole remainder is compared: "102.png" does
    // not match "10.png", so "jp_102.png" gives 10 pixels, bold.
    static const Size kSizes[] = {{"10.png", 10, false, false},     {"102.png", 10, true, false},
                                  {"14.png", 14, false, false},     {"15.png", 15, false, false},
                                  {"154.png", 15, true, false},     {"21.png", 21, false, false},
                                  {"24.png", 24, false, false},     {"28.png", 28, false, false},
                                  {"28_gold.png", 28, false, true}, {"37.png", 37, false, false}};
    // A null name returns false before any string is built, and sheet is left untouched.
    if (!picture)
        return false;
    const std::string name(picture);
    for (const Script& script : kScripts)
    {
        const std::string prefix(script.prefix);
        // Compares only the first prefix.size() characters, so "ko_21.png" matches "ko_" and the
        // search moves on to the sizes.
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The test after the name check turns away "jp_37.png", "ko_37.png" and "sc_37.png" while
        // accepting "type_37.png".
        for (const Size& size : kSizes)
            if (name.compare(prefix.size(), std::string::npos, size.name) == 0 &&
                (script.script == SheetScript::kLatin || size.pixelSize != 37))
            {
                // The out-parameter is written only on a match. On a false return it keeps
                // whatever the caller put in it.
                sheet.script = script.script;
                sheet.pixelSize = size.pixelSize;
                sheet.bold = size.bold;
                sheet.gold = size.gold;
                return true;
            }
    }
    // Also reached for names like "type_99.png" whose prefix matches but whose size is not listed.
    return false;
}

// Ids from kFirstVoiceSound up return voice-line files, while all lower ids return effects.
const char* GetSoundFile(int id)
{
    const char* const* row = Row(kSoundFiles, id);
    return row ? *row : nullptr;
}

// Valid ids are 0 to kMusicCount - 1; any other id gives null.
const char* GetMusicFile(int id)
{
    const char* const* row = Row(kMusicFiles, id);
    return row ? *row : nullptr;
}

// Returns a pointer to the shared table row, not a copy; it is null for indexes outside 0 to
// kLanguageCount - 1.
const Language* GetLanguage(int index)
{
    return Row(kLanguages, index);
}
} // namespace GameData
