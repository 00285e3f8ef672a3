// The game's sound effects and music tracks, made by a small synthesiser from tones, chirps,
// filtered noise and short melodies. Every sound has its own pitch pattern, so that a render shows
// which one played. Effects end; the ambiences, a few effects and every track loop without a seam.
#pragma once

#include "PackNames.h"

#include <string>
#include <vector>

namespace content
{

constexpr int kSoundRate = 22050;
constexpr int kEffectCount = GameData::kSoundCount;
constexpr int kTrackCount = GameData::kMusicCount;

struct SoundEntry
{
    std::string name; //!< file "sound/<name>.msadpcm"
    bool music;       //!< a track (stereo) rather than an effect (mono)
    bool loops;       //!< played in a loop: its end joins its start without a seam
    int channels;
    int blockAlign; //!< ADPCM block size in bytes
};

//! The 102 effects in sound id order, then the 34 tracks in music id order.
const std::vector<SoundEntry>& SoundCatalogue();

//! The sound's interleaved 16-bit PCM at kSoundRate, a whole number of ADPCM blocks long (a loop
//! is exactly one period; an effect ends in silence).
std::vector<short> SynthesiseSound(const SoundEntry& entry);

} // namespace content
