#include "content/sound/SoundSynth.h"

#include "PackNames.h"
#include "SoundGroups.h"

#include <cmath>
#include <stdexcept>

namespace content
{

namespace
{
// Every sound is mono in blocks of 512 bytes. Half a minute of music for each of the 34 tracks
// in stereo would take the bundle over its 30 MB.
constexpr int kBlockAlign = 512;

// Levels as RMS in dB of full scale, and the peak each may reach: effects and voices stand out,
// ambiences and music sit under them.
struct Level
{
    double rmsDb, peak;
};
constexpr Level kEffectLevel{-18, 0.9};
constexpr Level kVoiceLevel{-19, 0.9};
constexpr Level kLoopLevel{-22, 0.6};
constexpr Level kTrackLevel{-25, 0.5};

// Variants graded by strength step down from the strongest, which takes its kind's level, by the
// same ratio in level and peak, so that a sound held back by its peak keeps its place too.
double GradeDb(const std::string& name)
{
    using synth::EndsWith;
    constexpr double kStepDb = 4.5;
    static const char* const kSteps[][3] = {{"_soft", "_medium", "_hard"},
                                            {"_small", "_medium", "_big"},
                                            {"_third_place", "_second_place", "_first_place"}};
    if (!synth::StartsWith(name, "rain_") && !synth::StartsWith(name, "lake_") &&
        !synth::StartsWith(name, "cast_start_") && !synth::StartsWith(name, "crowd_"))
        return 0;
    for (const auto& steps : kSteps)
        for (int k = 0; k < 2; ++k)
            if (EndsWith(name, steps[k]))
                return -kStepDb * (2 - k);
    return 0;
}

std::vector<short> Finish(const synth::Mix& mix, const Level& level, double gradeDb = 0)
{
    return synth::ToPcm(mix, level.rmsDb + gradeDb, level.peak * std::pow(10.0, gradeDb / 20));
}
} // namespace

const std::vector<SoundEntry>& SoundCatalogue()
{
    // The names come from the game's pack tables: "sound/<name>.msadpcm".
    static const std::vector<SoundEntry> catalogue = []
    {
        auto name = [](const std::string& file) { return file.substr(6, file.size() - 6 - 8); };
        std::vector<SoundEntry> all;
        for (int id = 0; id < kEffectCount; ++id)
        {
            const std::string effect = name(GameData::GetSoundFile(id));
            all.push_back({effect, false, synth::IsLoopingEffect(effect), 1, kBlockAlign});
        }
        for (int id = 0; id < kTrackCount; ++id)
            all.push_back({name(GameData::GetMusicFile(id)), true, true, 1, kBlockAlign});
        return all;
    }();
    return catalogue;
}

std::vector<short> SynthesiseSound(const SoundEntry& entry)
{
    using namespace synth;
    const std::string& name = entry.name;
    if (entry.music)
        return Finish(MakeTrack(name, entry.channels), kTrackLevel);
    if (StartsWith(name, "vfx_"))
        return Finish(SpeakVoiceLine(name), kVoiceLevel);
    Rng rng(name);
    if (entry.loops)
    {
        Mix mix(1, WholeBlocks(LoopSeconds(name)), true);
        MakeLoop(mix, rng, name);
        return Finish(mix, kLoopLevel, GradeDb(name));
    }
    // Effects are made in six seconds of room, then cut to whole blocks after their end.
    Mix mix(1, Frames(6));
    if (!MakeNatureEffect(mix, rng, name) && !MakeInterfaceSound(mix, rng, name))
        throw std::invalid_argument("no sound is made for \"" + name + "\"");
    TrimToEnd(mix);
    return Finish(mix, kEffectLevel, GradeDb(name));
}

} // namespace content
