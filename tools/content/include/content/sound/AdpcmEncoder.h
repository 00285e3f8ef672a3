// Encoder of 16-bit PCM into IMA ADPCM WAVE files as the framework's decoder reads them: chunks
// "RIFF", "WAVE", "fmt " (20 bytes), "fact", "data", and nothing else; whole blocks only.
#pragma once

#include "msadpcm/AdpcmState.h"

#include <string>
#include <vector>

namespace content
{

//! Samples (frames for stereo) one block of `blockAlign` bytes holds.
int AdpcmSamplesPerBlock(int channels, int blockAlign);

//! Chooses the nibble that brings the channel's prediction closest to `sample` without
//! overshooting a step, and advances the state exactly as the decoder will.
unsigned EncodeAdpcmNibble(AdpcmState& state, short sample);

//! One block from `samplesPerBlock` frames of interleaved PCM. The header takes each channel's
//! first sample exactly; the step index carries over from `states` (one per channel), which are
//! left as the decoder will have them after the block.
std::string EncodeAdpcmBlock(const short* frames, int channels, int blockAlign, AdpcmState* states);

//! The whole file. The PCM is padded with silence to whole blocks; the "fact" chunk counts the
//! frames given. Throws std::invalid_argument on a channel count other than 1 or 2, a block size
//! that holds no data, or no samples.
std::string EncodeAdpcmWave(const std::vector<short>& interleaved, int channels, int rate, int blockAlign);

} // namespace content
