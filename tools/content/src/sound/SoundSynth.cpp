#include "content/sound/SoundSynth.h"

#include "PackNames.h"
#include "SoundGroups.h"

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
constexpr Level kTrackLevel{-18, 0.8};

std::vector<short> Finish(const synth::Mix& mix, const Level& level)
{
    return synth::ToPcm(mix, level.rmsDb, level.peak);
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
        return Finish(mix, kLoopLevel);
    }
    // Effects are made in six seconds of room, then cut to whole blocks after their end.
    Mix mix(1, Frames(6));
    if (!MakeNatureEffect(mix, rng, name) && !MakeInterfaceSound(mix, rng, name))
        throw std::invalid_argument("no sound is made for \"" + name + "\"");
    TrimToEnd(mix);
    return Finish(mix, kEffectLevel);
}

} // namespace content
