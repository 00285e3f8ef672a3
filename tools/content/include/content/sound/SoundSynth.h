// The game's sound effects, voice lines and music tracks. Effects are synthesised by name from
// shaped noise, struck clicks, glides and layered grains; the voice lines are spoken by the speech
// engine; each track is a tune played by a small synthesiser. Effects end; the ambiences, a few
// effects and every track loop without a seam. The same bytes come out on every run.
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
    bool music;       //!< a track rather than an effect
    bool loops;       //!< played in a loop: its end joins its start without a seam
    int channels;
    int blockAlign; //!< ADPCM block size in bytes
};

//! The 102 effects in sound id order, then the 34 tracks in music id order.
const std::vector<SoundEntry>& SoundCatalogue();

//! The sound's interleaved 16-bit PCM at kSoundRate, a whole number of ADPCM blocks long (a loop
//! is exactly one period; an effect ends in silence). Throws std::runtime_error when the speech
//! engine cannot speak a voice line.
std::vector<short> SynthesiseSound(const SoundEntry& entry);

//! The words a voice line ("vfx_...") says; empty for any other name.
std::string VoiceLineWords(const std::string& name);

} // namespace content
