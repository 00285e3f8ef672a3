// The groups of the sound pack, each made in its own file: effects of the water, the tackle and
// the wildlife; interface sounds; the loops; the spoken voice lines; the music.
#pragma once

#include "SynthPrimitives.h"

#include <string>

namespace content::synth
{

//! Splashes, bubbles, the cast, the reel's drag, the line, thunder, birds, frogs, insects. Adds
//! the named effect to `mix` and returns true; false when the name is not one of them.
bool MakeNatureEffect(Mix& mix, Rng& rng, const std::string& name);

//! The reel's ratchet: a pawl striking the gear about `rate` times a second; a swelling one rises
//! and falls with the spool's speed.
void AddRatchet(Mix& mix, Rng& rng, double start, double seconds, double rate, double amp, bool swells);

//! Menus, the PDA, the deck door, jingles and the crowd, as MakeNatureEffect.
bool MakeInterfaceSound(Mix& mix, Rng& rng, const std::string& name);

//! True for the effects the game plays in a loop.
bool IsLoopingEffect(const std::string& name);
//! The length of a loop in seconds (before rounding to whole blocks).
double LoopSeconds(const std::string& name);
//! Fills a looping mix with the named ambience or effect loop.
void MakeLoop(Mix& mix, Rng& rng, const std::string& name);

//! The spoken line, mono, ending in silence.
Mix SpeakVoiceLine(const std::string& name);

//! The track, whole blocks long and looping.
Mix MakeTrack(const std::string& name, int channels);

} // namespace content::synth
