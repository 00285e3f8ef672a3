/*
 * Tests the sound decoder for ADPCM WAVE files (format tag 0x11, or 0xFFFE with that subformat).
 * Files made by sox must decode sample for sample as sox decodes them. Unit cases check the
 * clamping in Step and the rounding of decode sizes to whole blocks. Hand-built files check which
 * headers the decoder accepts and how it finds the data. OpenedWave reads the headers and hands
 * the open file to CSoundDecoderMSADPCM, while DecodeAll and SoxDecode give the two sample streams
 * that are compared.
 */
#include "SoundTestSupport.h"

#include "msadpcm/AdpcmDecoder.h"
#include "msadpcm/CSoundDecoderMSADPCM.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace sound_test;

namespace
{
// Passes rate, channels and synth to MakeAdpcmFile and expects the given block layout. Samples per
// block follow (blockAlign − 4·channels)·2/channels + 1: mono at 512 gives 1017, and stereo at
// 2048 gives 2041.
struct SoxCase
{
    const char* name;
    int rate;
    int channels;
    const char* synth;
    bool blockPerRate;
    int blockAlign;
    int samplesPerBlock;
};

const SoxCase kSoxCases[] = {
    {"mono22050", 22050, 1, "1 sine 440", true, 512, 1017},
    {"stereo44100", 44100, 2, "1 sine 440 sine 1250", true, 2048, 2041},
    {"mono8000", 8000, 1, "1 sine 440", true, 256, 505},
    {"stereo44100small", 44100, 2, "1 sine 300 whitenoise", false, 512, 505},
    {"noise11025", 11025, 1, "0.5 whitenoise", false, 256, 505},
};

// Lets the test framework name a failing case by its name rather than dumping its bytes.
void PrintTo(const SoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdpcmDecoderSoxTest : public ::testing::TestWithParam<SoxCase>
{
};

TEST_P(AdpcmDecoderSoxTest, DecodesExactlyAsSox)
{
    const SoxCase& c = GetParam();
    test_support::TempFolder folder;
    const std::string path = folder.path("out.wav");
    ASSERT_TRUE(MakeAdpcmFile(path, c.rate, c.channels, c.synth, c.blockPerRate));

    {
        OpenedWave wave(path);
        ASSERT_TRUE(wave.headersRead);
        EXPECT_EQ(wave.format.blockAlign, c.blockAlign);
        // 20 bytes is the 16-byte base format plus a 2-byte extra size and the 2-byte
        // samples-per-block field.
        EXPECT_EQ(wave.format.chunkSize, 20u);
        // The inner scope ends the decoder and the opened wave before the file is decoded twice
        // more below.
        CSoundDecoderMSADPCM decoder(wave.file, wave.riff, wave.format);
        EXPECT_EQ(decoder.GetSamplesPerBlock(), c.samplesPerBlock);
        // Whatever size is asked for, a decode covers whole blocks only.
        EXPECT_EQ(decoder.GetNumSamplesPerDecode(c.rate / 24) % c.samplesPerBlock, 0);
    }

    const std::vector<short> expected = SoxDecode(path);
    const std::vector<short> decoded = DecodeAll(path);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(decoded.size(), expected.size());
    // ASSERT stops at the first differing sample, so a failing file reports one position instead
    // of thousands.
    for (size_t i = 0; i < decoded.size(); ++i)
        ASSERT_EQ(decoded[i], expected[i]) << "sample " << i;
}

// The case name becomes the test name's suffix, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Files, AdpcmDecoderSoxTest, ::testing::ValuesIn(kSoxCases),
                         [](const ::testing::TestParamInfo<SoxCase>& info) { return std::string(info.param.name); });

TEST(AdpcmDecoderTest, SamplesPerDecodeRoundsUpToWholeBlocks)
{
    // 1017 samples per block (mono, block align 512).
    const std::string data(512, '\0');
    test_support::TempFolder folder;
    const std::string path = folder.path("a.wav");
    // WaveFile takes the format tag, channels, rate, block align and bits per sample, then extra
    // format bytes, the fact chunk, other chunks and the data.
    test_support::writeBytes(path, WaveFile(0x11, 1, 22050, 512, 4, "", "", "", data));
    OpenedWave wave(path);
    ASSERT_TRUE(wave.headersRead);
    CSoundDecoderMSADPCM decoder(wave.file, wave.riff, wave.format);
    // A request is rounded up to whole blocks of 1017, with at least one block. 22050/24 = 918
    // gives 1017, 0 gives 1017, and 1018 gives 2034.
    const int cases[][2] = {{918, 1017}, {1, 1017}, {0, 1017}, {1017, 1017}, {1018, 2034}, {2034, 2034}};
    for (const auto& c : cases)
        EXPECT_EQ(decoder.GetNumSamplesPerDecode(c[0]), c[1]) << c[0];
}

TEST(AdpcmDecoderTest, StepClampsTheSampleAndTheIndex)
{
    // A nibble adds step/8 plus step, step/2 and step/4 for its bits 4, 2 and 1, and 13 is 5 with
    // the sign bit set. The index rises by 4 for nibble 5 and falls by 1 for nibble 2, staying
    // within 0..88.
    struct Case
    {
        int sample, index;
        unsigned nibble;
        int expectedSample, expectedIndex;
    } cases[] = {
        {32000, 88, 7, 32767, 88},    // above the top
        {-32000, 88, 15, -32768, 88}, // below the bottom
        {0, 0, 0, 0, 0},              // index never below 0
        {100, 10, 5, 125, 14},        // step 19: 2 + 19 + 4
        {100, 10, 13, 75, 14},        // the same, negative
        {100, 10, 2, 111, 9},         // step 19: 2 + 9
    };
    for (const Case& c : cases)
    {
        AdpcmState state;
        state.sample = static_cast<irr::s16>(c.sample);
        state.index = static_cast<irr::u8>(c.index);
        // Step returns the new sample and updates state's sample and index in place.
        EXPECT_EQ(AdpcmDecoder::Step(state, c.nibble), c.expectedSample) << c.sample << " " << c.nibble;
        EXPECT_EQ(state.index, c.expectedIndex);
    }
}

// Decodes a hand-made file: every block header carries a step index past the table.
TEST(AdpcmDecoderTest, HeaderStepIndexIsClampedToTheTable)
{
    // Each block holds the first sample 1000, step index 200, a zero byte, then 4 bytes of nibbles
    // all 7. With a block align of 8 that makes 1 + 4·2 = 9 samples.
    const std::string block = Le16(1000) + std::string{static_cast<char>(200), 0} + std::string(4, '\x77');
    test_support::TempFolder folder;
    const std::string path = folder.path("clamp.wav");
    test_support::writeBytes(path, WaveFile(0x11, 1, 8000, 8, 4, "", "", "", block));
    const std::vector<short> decoded = DecodeAll(path);
    ASSERT_EQ(decoded.size(), 9u);
    EXPECT_EQ(decoded[0], 1000);
    // Index 88, nibble 7: the first step jumps to the top.
    EXPECT_EQ(decoded[1], 32767);
}

// valid means the headers were read and the decoder accepted them. totalSamples is the frame count
// expected from both GetTotalSamples and a full decode.
struct FileCase
{
    const char* name;
    std::string bytes;
    bool valid;
    int totalSamples;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdpcmDecoderFileTest : public ::testing::TestWithParam<FileCase>
{
};

TEST_P(AdpcmDecoderFileTest, ValidatesTheFormatAndFindsTheData)
{
    const FileCase& c = GetParam();
    test_support::TempFolder folder;
    const std::string path = folder.path("f.wav");
    test_support::writeBytes(path, c.bytes);
    OpenedWave wave(path);
    ASSERT_NE(wave.file, nullptr);
    // A case can be rejected at either stage, header reading or the decoder's check, and both
    // count as invalid.
    bool valid = wave.headersRead;
    if (valid)
    {
        CSoundDecoderMSADPCM decoder(wave.file, wave.riff, wave.format);
        valid = decoder.IsValid();
        if (valid)
        {
            EXPECT_EQ(decoder.GetTotalSamples(), c.totalSamples);
            std::vector<short> out(4096 * 2);
            int frames = 0, got = 0;
            // Each call returns the frames it produced, and 0 once the data is used up without
            // looping. The buffer of 8192 shorts holds 2034 frames even in stereo.
            while ((got = decoder.Decode(out.data(), 2034, false)) > 0)
                frames += got;
            EXPECT_EQ(frames, c.totalSamples);
        }
        else
        {
            std::vector<short> out(4096);
            // A rejected decoder produces nothing, even when asked to loop.
            EXPECT_EQ(decoder.Decode(out.data(), 1017, true), 0);
        }
    }
    EXPECT_EQ(valid, c.valid);
}

// Holds the first sample 0, index 0 and a zero byte, then 252 data bytes: 504 nibbles plus the
// header sample make 505.
const std::string kMonoBlock = Le16(0) + std::string{0, 0} + std::string(252, '\x12'); // 256 bytes, 505 samples
// A fact chunk of 4 bytes giving 505 frames.
const std::string kFact = "fact" + Le32(4) + Le32(505);

// Without a fact chunk, the total comes from whole blocks of data: two blocks give 1010, and three
// bytes after a block are dropped. A block align of 4 leaves no room past the header, and stereo
// at 20 leaves 12 data bytes.
const FileCase kFileCases[] = {
    {"plain", WaveFile(0x11, 1, 8000, 256, 4, "", kFact, "", kMonoBlock), true, 505},
    {"fmt20", WaveFile(0x11, 1, 8000, 256, 4, Le16(2) + Le16(505), kFact, "", kMonoBlock), true, 505},
    {"noFact", WaveFile(0x11, 1, 8000, 256, 4, "", "", "", kMonoBlock + kMonoBlock), true, 1010},
    {"listBeforeData",
     WaveFile(0x11, 1, 8000, 256, 4, Le16(2) + Le16(505), kFact, "LIST" + Le32(5) + "abcde" + '\0', kMonoBlock), true,
     505},
    {"partialBlockDropped", WaveFile(0x11, 1, 8000, 256, 4, "", "", "", kMonoBlock + "abc"), true, 505},
    {"dataSizeBeyondFile",
     WaveFile(0x11, 1, 8000, 256, 4, "", "", "", kMonoBlock).substr(0, 44 + 256) + kMonoBlock.substr(0, 100), true,
     505},
    {"extended", WaveFile(0xFFFE, 1, 8000, 256, 4, ExtendedFormat(505, 0x11), kFact, "", kMonoBlock), true, 505},
    {"extendedPcm", WaveFile(0xFFFE, 1, 8000, 256, 4, ExtendedFormat(4, 0x01), kFact, "", kMonoBlock), false, 0},
    {"extendedForeign", WaveFile(0xFFFE, 1, 8000, 256, 4, ExtendedFormat(505, 0x11, true), kFact, "", kMonoBlock),
     false, 0},
    {"extendedCut", WaveFile(0xFFFE, 1, 8000, 256, 4, Le16(0), kFact, "", kMonoBlock), false, 0},
    {"pcmTag", WaveFile(0x01, 1, 8000, 256, 4, "", "", "", kMonoBlock), false, 0},
    {"threeChannels", WaveFile(0x11, 3, 8000, 256, 4, "", "", "", kMonoBlock), false, 0},
    {"eightBits", WaveFile(0x11, 1, 8000, 256, 8, "", "", "", kMonoBlock), false, 0},
    {"monoHeaderOnly", WaveFile(0x11, 1, 8000, 4, 4, "", "", "", kMonoBlock), false, 0},
    {"stereoOddGroups", WaveFile(0x11, 2, 8000, 20, 4, "", "", "", kMonoBlock), false, 0},
    {"zeroRate", WaveFile(0x11, 1, 0, 256, 4, "", "", "", kMonoBlock), false, 0},
    {"noData", WaveFile(0x11, 1, 8000, 256, 4, "", kFact, "", "").substr(0, 48), false, 0},
    {"notRiff", "RIFX" + WaveFile(0x11, 1, 8000, 256, 4, "", "", "", kMonoBlock).substr(4), false, 0},
    {"fmtTooShort", "RIFF" + Le32(20) + "WAVEfmt " + Le32(8) + std::string(8, '\0'), false, 0},
    {"empty", "", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, AdpcmDecoderFileTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A looping decode goes back to the first block at the end and returns only the frames up to the
// fact count, so the decoded passes follow each other without the last block's padding.
TEST(AdpcmDecoderTest, LoopingPassesJoinWithoutPadding)
{
    test_support::TempFolder folder;
    const std::string path = folder.path("loop.wav");
    ASSERT_TRUE(MakeAdpcmFile(path, 44100, 2, "1 sine 440 sine 660", false));
    std::vector<short> pass = SoxDecode(path);
    ASSERT_GE(pass.size(), 44100u * 2);
    pass.resize(44100 * 2); // sox decodes whole blocks; the fact chunk says 44100 frames

    OpenedWave wave(path);
    ASSERT_TRUE(wave.headersRead);
    CSoundDecoderMSADPCM decoder(wave.file, wave.riff, wave.format);
    EXPECT_EQ(decoder.GetNbEffectiveSamples(), 44100);
    // 44100/24 = 1837 rounds up to 4 blocks of 505, that is 2020 frames. Since 44100 is not a
    // multiple of 2020, the end of a pass falls inside a decode.
    const int perDecode = decoder.GetNumSamplesPerDecode(44100 / 24);
    ASSERT_NE(44100 % perDecode, 0);
    std::vector<short> piece(perDecode * 2), all;
    // Collects a little over two passes, so at least two wraps to the first block are checked.
    while (all.size() < pass.size() * 2 + 10000)
    {
        const int frames = decoder.Decode(piece.data(), perDecode, true);
        ASSERT_GT(frames, 0);
        all.insert(all.end(), piece.begin(), piece.begin() + frames * 2);
    }
    // Taking the index modulo one pass compares every collected sample with the same position in
    // the single sox pass.
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], pass[i % pass.size()]) << "sample " << i;
}
} // namespace
