// TEMPORARY SEAM: the pack name tables until the game-data library provides them; the game-data
// work replaces this file by its tables.
#include "PackNames.h"

namespace
{
// Indexed by sprite id. Some names appear at several ids, so those ids resolve to the same image.
const char* const kSprites[] = {
    "birds", "fireworks", "fog", "level_waterfall", "radar", "jp_10", "jp_102", "jp_14", "jp_15", "jp_154",
    "jp_21", "jp_24", "jp_28", "jp_28_gold", "ko_10", "ko_102", "ko_14", "ko_15", "ko_154", "ko_21", "ko_24",
    "ko_28", "ko_28_gold", "sc_10", "sc_102", "sc_14", "sc_15", "sc_154", "sc_21", "sc_24", "sc_28",
    "sc_28_gold", "type_10", "type_102", "type_102", "type_10", "type_14", "type_14", "type_15", "type_154",
    "type_154", "type_15", "type_21", "type_21", "type_24", "type_24", "type_28", "type_28", "type_28_gold",
    "type_28_gold", "type_37", "achievementsdiary", "achievements_cast", "achievements_fishes2",
    "achievements_fishes3", "achievements_fishes4", "achievements_free", "achievements_king",
    "achievements_lucky2", "achievements_lucky3", "achievements_lucky4", "achievements_mapsam",
    "achievements_mapsb", "achievements_mapse", "achievements_mapsnh", "achievements_mapsnz",
    "achievements_mission2", "achievements_mission3", "achievements_mission4", "achievements_money",
    "achievements_release", "achievements_spot2", "achievements_spot3", "achievements_spot4",
    "achievements_total", "achievements_tournament2", "achievements_tournament3", "achievements_tournament4",
    "achievements_tutorial", "achievements_weight2", "achievements_weight3", "achievements_weight4",
    "clouds_map", "locations_pics", "buttons", "chara_fm1", "chara_fm2", "chara_fw", "clouds_map", "diary",
    "fishes1", "fishes2", "fishes1", "fishes3", "fishes1", "fishes1", "fishes3", "fishes2", "fishes3",
    "fishes1", "fishes2", "fishes2", "fishes3", "fishes2", "fishes3", "fish_indicator", "gradients", "hints",
    "hud", "icons", "interface", "jumping_fishes", "loading_0", "loading_0B", "loading_0C", "loading_1",
    "loading_1B", "loading_1C", "loading_2", "loading_2B", "loading_2C", "loading_3", "loading_3B",
    "loading_3C", "loading_4", "loading_4B", "loading_4C", "locations_pics", "locations_pics",
    "locations_pics", "locations_pics", "locations_pics", "loc_0", "loc_0", "loc_1", "loc_0", "loc_1",
    "logo", "mainm", "notice", "pda", "reel", "spots", "spots_lock", "tackledata", "tutorialframes",
    "tutorialframes2", "waterfall", "locations_pics", "locations_pics", "loc_1"};

// Indexed by sound id. The position of each name fixes its id, so inserting a name shifts every
// later id.
const char* const kSounds[] = {
    "amusement_park", "birds_1", "birds_2", "birds_3", "birds_4", "birds_5", "bubbles_1", "bubbles_2",
    "bubbles_3", "cast_loop", "cast_start_hard", "cast_start_medium", "cast_start_small", "cicada",
    "crowd_first_place", "crowd_second_place", "crowd_third_place", "deck_close", "deck_open", "drag_medium",
    "drag_soft", "drag_strong", "eagle", "frog_1", "frog_2", "interface_letterstamp", "interface_tension",
    "lake_big", "lake_medium", "lake_small", "line_breaks", "location_browse", "luresplash_1",
    "luresplash_2", "luresplash_3", "menu_back", "menu_browse", "menu_confirm", "menu_denied", "menu_pause",
    "ocean_offshore", "ocean_storm", "pda_mail_open", "pda_new_mail", "pda_open", "pda_scroll",
    "progress_jingle", "rain_hard", "rain_medium", "rain_soft", "reel_in", "splash_fight_1",
    "splash_fight_2", "splash_fight_3", "splash_jump_1", "splash_jump_2", "splash_jump_3", "spot_browse",
    "thunder_1", "thunder_2", "thunder_3", "underwater", "vfx_catch_it_1", "vfx_catch_it_2",
    "vfx_choose_character", "vfx_enter_boat_name", "vfx_enter_name", "vfx_fish_left_1", "vfx_fish_left_2",
    "vfx_fish_left_3", "vfx_fish_left_4", "vfx_fish_right_1", "vfx_fish_right_2", "vfx_fish_right_3",
    "vfx_fish_right_4", "vfx_hooked", "vfx_hook_1", "vfx_line_break_1", "vfx_line_break_2", "vfx_missed_1",
    "vfx_missed_2", "vfx_missed_3", "vfx_missed_4", "vfx_miss_hook_1", "vfx_miss_hook_2", "vfx_ready",
    "vfx_reel_in_1", "vfx_reel_in_2", "vfx_reel_in_3", "vfx_reel_in_4", "vfx_reward_big_1",
    "vfx_reward_big_2", "vfx_reward_medium_1", "vfx_reward_medium_2", "vfx_reward_small_1",
    "vfx_reward_small_2", "vfx_warning_1", "vfx_warning_2", "vfx_warning_3", "vfx_welcome", "vfx_world_map",
    "vfx_wrong_tackle_location"};

// Indexed by music id, 34 names. Most tracks have an "_action" companion at the next id, e.g.
// ambient1 at 0 and ambient1_action at 1.
const char* const kMusic[] = {
    "ambient1", "ambient1_action", "ambient2", "ambient2_action", "ambient3", "ambient3_action", "ambient4",
    "ambient4_action", "ambient5", "ambient5_action", "caught", "escape", "folk1", "folk1_action", "folk2",
    "folk2_action", "folk3", "folk3_action", "folk4", "folk4_action", "folk5", "folk5_action", "rock1",
    "rock1_action", "rock2", "rock2_action", "rock3", "rock3_action", "rock4", "rock4_action", "rock5",
    "rock5_action", "success", "title"};

// N is deduced from the array reference, so each bound follows its table when names are added or
// removed. Passing a pointer instead of an array would not compile.
template <class T, int N> int count(T (&)[N])
{
    return N;
}
} // namespace

namespace PackNames
{
// Both bounds are checked, so a negative id or one past the end gives null instead of reading
// outside the table.
const char* Sprite(int id)
{
    return id >= 0 && id < count(kSprites) ? kSprites[id] : nullptr;
}

const char* Sound(int id)
{
    return id >= 0 && id < count(kSounds) ? kSounds[id] : nullptr;
}

// For example, Music(33) gives "title" and Music(34) gives null.
const char* Music(int id)
{
    return id >= 0 && id < count(kMusic) ? kMusic[id] : nullptr;
}
} // namespace PackNames
