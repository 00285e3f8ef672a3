// The angler's spoken lines, synthesised in memory by the speech engine at the pack's own rate.
// The voice, speed, pitch and range are set for every line and the lines are always spoken in
// the same order, so that they come out sample for sample alike on every run; the numbered
// variants of a line differ a little in pitch and pace, as a person never says a thing twice alike.
#include "SoundGroups.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace content::synth
{
namespace
{

struct Line
{
    const char* name;
    const char* words;
};

// What each line says, after where the game plays it.
const Line kLines[] = {
    {"vfx_catch_it_1", "Catch it!"},
    {"vfx_catch_it_2", "Quick, catch it!"},
    {"vfx_choose_character", "Choose your character."},
    {"vfx_enter_boat_name", "Enter the name of your boat."},
    {"vfx_enter_name", "Enter your name."},
    {"vfx_fish_left_1", "Fish on the left!"},
    {"vfx_fish_left_2", "It's going left!"},
    {"vfx_fish_left_3", "To the left!"},
    {"vfx_fish_left_4", "Left, go left!"},
    {"vfx_fish_right_1", "Fish on the right!"},
    {"vfx_fish_right_2", "It's going right!"},
    {"vfx_fish_right_3", "To the right!"},
    {"vfx_fish_right_4", "Right, go right!"},
    {"vfx_hooked", "Hooked!"},
    {"vfx_hook_1", "A bite! Hook it!"},
    {"vfx_line_break_1", "Oh no, the line broke!"},
    {"vfx_line_break_2", "The line snapped!"},
    {"vfx_missed_1", "Missed!"},
    {"vfx_missed_2", "It got away!"},
    {"vfx_missed_3", "Oh, so close!"},
    {"vfx_missed_4", "It's gone!"},
    {"vfx_miss_hook_1", "Missed the hook!"},
    {"vfx_miss_hook_2", "Too late! Strike sooner."},
    {"vfx_ready", "Ready? Let's go fishing!"},
    {"vfx_reel_in_1", "Reel it in!"},
    {"vfx_reel_in_2", "Reel in, reel in!"},
    {"vfx_reel_in_3", "Take up the slack!"},
    {"vfx_reel_in_4", "Keep reeling!"},
    {"vfx_reward_big_1", "What a monster!"},
    {"vfx_reward_big_2", "Fantastic catch!"},
    {"vfx_reward_medium_1", "Nice fish!"},
    {"vfx_reward_medium_2", "Good catch!"},
    {"vfx_reward_small_1", "Not bad."},
    {"vfx_reward_small_2", "A little one, but it counts."},
    {"vfx_warning_1", "Careful!"},
    {"vfx_warning_2", "Watch the line!"},
    {"vfx_warning_3", "Easy, don't break it!"},
    {"vfx_welcome", "Welcome!"},
    {"vfx_world_map", "Where shall we fish today?"},
    {"vfx_wrong_tackle_location", "That's the wrong tackle for this spot."},
};

// The speech engine hands its samples over in pieces while a line is spoken.
std::vector<short>* g_speech = nullptr;

int Collect(short* samples, int count, espeak_EVENT*)
{
    if (samples && count > 0 && g_speech)
        g_speech->insert(g_speech->end(), samples, samples + count);
    return 0;
}

std::vector<short> Speak(const char* words, int variant)
{
    // A warm American male voice; later variants a touch higher and quicker.
    if (espeak_SetVoiceByName("en-us+m3") != EE_OK)
        throw std::runtime_error("no English voice for the speech engine");
    espeak_SetParameter(espeakRATE, 150 + 6 * variant, 0);
    espeak_SetParameter(espeakPITCH, 38 + 5 * variant, 0);
    espeak_SetParameter(espeakRANGE, 70, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    espeak_SetParameter(espeakWORDGAP, 0, 0);
    std::vector<short> speech;
    g_speech = &speech;
    const std::string text(words);
    const espeak_ERROR error =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    g_speech = nullptr;
    if (error != EE_OK || speech.empty())
        throw std::runtime_error("the speech engine could not say \"" + text + "\"");
    return speech;
}

// Every line, spoken once. The engine carries state from one line into the next (its pitch
// flutter, its filters), so a line comes out the same only after the same lines before it: all of
// them are spoken in the table's order from a freshly started engine, whichever is asked for first.
const std::vector<short>& Spoken(const std::string& name)
{
    static const std::map<std::string, std::vector<short>> spoken = []
    {
        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) != kSoundRate)
            throw std::runtime_error("the speech engine did not start at 22050 Hz");
        espeak_SetSynthCallback(Collect);
        std::map<std::string, std::vector<short>> all;
        for (const Line& line : kLines)
            all[line.name] = Speak(line.words, Variant(line.name));
        return all;
    }();
    const auto found = spoken.find(name);
    if (found == spoken.end())
        throw std::runtime_error("no words for the voice line \"" + name + "\"");
    return found->second;
}

} // namespace

Mix SpeakVoiceLine(const std::string& name)
{
    const std::vector<short>& speech = Spoken(name);
    Mix mix(1, WholeBlocks(0.02 + (speech.size() + Frames(0.1)) / kRate));
    // The engine's buzz softened, and a small room's first reflections around the voice.
    Biquad soften = Biquad::LowPass(5500);
    const size_t start = Frames(0.02);
    for (size_t i = 0; i < speech.size(); ++i)
    {
        const double v = soften.Run(speech[i] / 32768.0);
        mix.Add(start + i, v);
        mix.Add(start + i + Frames(0.017), 0.12 * v);
        mix.Add(start + i + Frames(0.031), 0.07 * v);
    }
    return mix;
}

} // namespace content::synth

namespace content
{

std::string VoiceLineWords(const std::string& name)
{
    for (const synth::Line& line : synth::kLines)
        if (name == line.name)
            return line.words;
    return {};
}

} // namespace content
