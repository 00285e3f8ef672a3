// Helpers of the sound tests: sound files made by sox at test time, and whole-file decoding.
#pragma once

#include "BaseTypes.h"
#include "CIPhoneSoundEngine.h"
#include "msadpcm/WaveHeaders.h"

#include <AL/alc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

class ISound;

namespace test_support
{
class TempFolder;
} // namespace test_support

namespace sound_test
{
//! Makes `path` with sox: `synth` (sox's synth arguments, e.g. "1 sine 440") at the rate and
//! channel count, coded as IMA ADPCM. With `blockPerRate` the block size grows with the rate
//! (256 bytes below 12 kHz·channel, 512 below 23 kHz, 1024 below 44 kHz, else 2048); otherwise
//! every channel gets 256 bytes per block and the fact chunk holds the exact frame count.
//! Fails the test (and returns false) when sox fails.
bool MakeAdpcmFile(const std::string& path, int rate, int channels, const std::string& synth, bool blockPerRate);

//! Makes a PCM WAVE file with sox.
bool MakePcmFile(const std::string& path, int rate, int channels, int bits, const std::string& synth);

//! sox's own decoding of a file to signed 16-bit samples.
std::vector<short> SoxDecode(const std::string& path);

//! Decodes the whole file through the framework's decoder (no loop), in pieces of about 1/24 s.
std::vector<short> DecodeAll(const std::string& path);

//! A WAVE file opened and read up to the first 16 bytes of its "fmt " chunk; closed on
//! destruction. `headersRead` is false when the file is missing or its headers are not there.
struct OpenedWave
{
    explicit OpenedWave(const std::string& path);
    ~OpenedWave();
    OpenedWave(const OpenedWave&) = delete;
    OpenedWave& operator=(const OpenedWave&) = delete;

    FILE* file = nullptr;
    RiffHeader riff{};
    FormatHeader format{};
    bool headersRead = false;
};

//! Bytes of a little-endian field, for building WAVE files by hand.
std::string Le16(unsigned v);
std::string Le32(irr::u32 v);

//! A WAVE file with a "fmt " chunk of the given fields (and `fmtExtra` bytes after them), an
//! optional "fact" chunk, any `extraChunks` bytes, then "data" with the given bytes.
std::string WaveFile(irr::u16 tag, irr::u16 channels, irr::u32 rate, irr::u16 blockAlign, irr::u16 bits,
                     const std::string& fmtExtra, const std::string& factChunk, const std::string& extraChunks,
                     const std::string& data);
//! Mixes into OpenAL's loopback device (16-bit stereo at 44100 Hz) from now on.
void UseLoopback();

//! Pulls `frames` frames of the mix of the device: interleaved left and right samples.
std::vector<short> Render(ALCdevice* device, int frames);

//! The frames of one frame of the game at 30 per second.
constexpr int kFramesPerTick = 1470;

//! A test whose sounds play on a sound engine mixing into the loopback device.
class LoopbackTest : public ::testing::Test
{
protected:
    //! Makes s_folder, where a suite puts the files it makes.
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override;
    //! Deletes whatever waits in the release list.
    void TearDown() override;

    //! Game frames: the sound's update, then one frame's worth of mixing. With `states`, every
    //! change of the sound's state is appended.
    std::vector<short> Ticks(ISound& sound, int count, std::vector<int>* states = nullptr);
    std::vector<short> Mix(int frames) { return Render(m_engine.GetDevice(), frames); }

    CIPhoneSoundEngine m_engine{nullptr};
    static test_support::TempFolder* s_folder;
};

//! Expects out[i] to be round(expected[i] × gain) within ±2 (16-bit dither), for the first
//! `count` samples (all of `expected` when count is 0). Stops at the first mismatch.
void ExpectScaled(const std::vector<short>& out, const std::vector<short>& expected, float gain, size_t count = 0,
                  size_t outOffset = 0);

//! Expects every sample of out[begin, end) to be silent (within ±2).
void ExpectSilent(const std::vector<short>& out, size_t begin, size_t end);
} // namespace sound_test
