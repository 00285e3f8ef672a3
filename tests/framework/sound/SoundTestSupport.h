// Helpers of the sound tests: sound files made by sox at test time, and whole-file decoding.
#pragma once

#include "BaseTypes.h"
#include "CIPhoneSoundEngine.h"
#include "msadpcm/WaveHeaders.h"
#include "support/LoopbackAudio.h"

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
// The sox-made files and the loopback render are shared with the game's sound tests.
using test_support::kFramesPerTick;
using test_support::MakeAdpcmFile;
using test_support::MakePcmFile;
using test_support::Render;
using test_support::UseLoopback;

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

//! The 24 bytes the extended layout of a "fmt " chunk adds after its first 16 (the chunk's tag
//! then being 0xFFFE): the extension's size (22), the valid bits (or samples per block), a channel
//! mask, and the sub-format GUID of the tag (with `foreign`, a GUID of another family).
std::string ExtendedFormat(irr::u16 validBits, irr::u16 subFormat, bool foreign = false);

//! A WAVE file with a "fmt " chunk of the given fields (and `fmtExtra` bytes after them), an
//! optional "fact" chunk, any `extraChunks` bytes, then "data" with the given bytes.
std::string WaveFile(irr::u16 tag, irr::u16 channels, irr::u32 rate, irr::u16 blockAlign, irr::u16 bits,
                     const std::string& fmtExtra, const std::string& factChunk, const std::string& extraChunks,
                     const std::string& data);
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
