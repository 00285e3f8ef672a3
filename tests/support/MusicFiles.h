// Music files for the tests of the music library and the music players, written by libsndfile at
// test time.
#pragma once

#include <sndfile.h>

#include <string>
#include <vector>

namespace test_support
{
constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

//! Writes interleaved frames in the given format, making the folders first; false when libsndfile
//! refuses.
bool WriteTrack(const std::string& path, int format, int rate, int channels, const std::vector<short>& samples);

//! What libsndfile reads back from the file (a lossy file's samples are those of its coding).
std::vector<short> ReadTrack(const std::string& path);

//! A sine of cyclesPerFrame (times the channel number on each channel), interleaved.
std::vector<short> ToneSamples(int frames, int channels, double cyclesPerFrame, double amplitude);

//! A tenth of a second of a tone in the format the file's extension names (.wav .aif .aiff .caf
//! .flac .ogg .oga .opus .mp3, any case), which the music library lists. False for another
//! extension or when libsndfile refuses.
bool WriteShortTrack(const std::string& path);
} // namespace test_support
