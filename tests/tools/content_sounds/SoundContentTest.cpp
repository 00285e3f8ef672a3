// The game's sound files: their layout as read by independent tools, sox's decoding against the
// framework's, the encoder against audioop, the quality and loops of the synthesised sounds.
#include "SoundTestSupport.h"

#include "content/sound/AdpcmEncoder.h"
#include "content/sound/SoundPack.h"
#include "content/sound/SoundSynth.h"
#include "msadpcm/AdpcmDecoder.h"
#include "msadpcm/CSoundDecoderMSADPCM.h"
#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace
{
using content::SoundCatalogue;
using content::SoundEntry;

const std::string kScripts = std::string(ANGLECREST_SOURCE_DIR) + "/tests/tools/content_sounds/";

std::string RawBytes(const std::vector<short>& samples)
{
    std::string bytes;
    for (short s : samples)
        bytes += sound_test::Le16(static_cast<unsigned short>(s));
    return bytes;
}

// The sounds are written and synthesised once for the whole suite.
class SoundContentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new test_support::TempFolder();
        s_written = content::WriteSounds(s_folder->root());
        s_pcm = new std::map<std::string, std::vector<short>>();
        for (const SoundEntry& entry : SoundCatalogue())
            (*s_pcm)[entry.name] = content::SynthesiseSound(entry);
    }
    static void TearDownTestSuite()
    {
        delete s_pcm;
        delete s_folder;
    }

    static std::string File(const std::string& name) { return s_folder->path("sound/" + name + ".msadpcm"); }

    static test_support::TempFolder* s_folder;
    static bool s_written;
    static std::map<std::string, std::vector<short>>* s_pcm;
};

test_support::TempFolder* SoundContentTest::s_folder = nullptr;
bool SoundContentTest::s_written = false;
std::map<std::string, std::vector<short>>* SoundContentTest::s_pcm = nullptr;

TEST_F(SoundContentTest, EveryFileHasTheChunksAndFormatTheGameReads)
{
    ASSERT_TRUE(s_written);
    const std::vector<SoundEntry>& all = SoundCatalogue();
    ASSERT_EQ(all.size(), 136u);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const SoundEntry& e) { return e.music; }), 34);

    std::string names;
    for (const SoundEntry& entry : all)
        names += File(entry.name) + "\n";
    const auto rows = test_support::runNumpyOracle(kScripts + "sound_check.py", names);
    ASSERT_EQ(rows.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE(all[i].name);
        const auto& r = rows[i];
        ASSERT_EQ(r.size(), 10u);
        const int channels = all[i].music ? 2 : 1;
        const int align = all[i].music ? 1024 : 512;
        EXPECT_EQ(r[0], 1) << "chunk layout";
        EXPECT_EQ(r[1], channels);
        EXPECT_EQ(r[2], 22050);
        EXPECT_EQ(r[3], align);
        EXPECT_EQ(r[4], 1017);
        EXPECT_EQ(r[5], static_cast<double>((*s_pcm)[all[i].name].size() / channels));
        EXPECT_EQ(r[7], 1) << "sox sees IMA ADPCM";
        EXPECT_EQ(r[8], channels);
        EXPECT_EQ(r[9], 22050);
    }
}

TEST_F(SoundContentTest, SoxAndTheFrameworkDecodeAlikeCloseToTheSynthesisedSound)
{
    ASSERT_TRUE(s_written);
    test_support::TempFolder raw;
    std::string pairs;
    for (const SoundEntry& entry : SoundCatalogue())
    {
        SCOPED_TRACE(entry.name);
        const std::vector<short> decoded = sound_test::DecodeAll(File(entry.name));
        const std::vector<short> sox = sound_test::SoxDecode(File(entry.name));
        ASSERT_EQ(decoded.size(), sox.size());
        ASSERT_TRUE(decoded == sox);
        test_support::writeBytes(raw.path(entry.name + ".pcm"), RawBytes((*s_pcm)[entry.name]));
        test_support::writeBytes(raw.path(entry.name + ".dec"), RawBytes(decoded));
        pairs += raw.path(entry.name + ".pcm") + " " + raw.path(entry.name + ".dec") + " " +
                 std::to_string(entry.channels) + "\n";
    }
    const auto rows = test_support::runNumpyOracle(kScripts + "sound_compare.py", pairs);
    ASSERT_EQ(rows.size(), SoundCatalogue().size() + 1);
    for (size_t i = 0; i < SoundCatalogue().size(); ++i)
        EXPECT_GE(rows[i].at(0), 25.0) << SoundCatalogue()[i].name << " SNR in dB";
    // No two sounds share their spectrogram: each is told apart by its own pitch pattern.
    EXPECT_LT(rows.back().at(0), 0.95);
}

TEST_F(SoundContentTest, EncoderNibblesMatchAudioopFromTheSameState)
{
    ASSERT_TRUE(s_written);
    test_support::TempFolder raw;
    // A tonal and a noisy sound, a first, a middle and a last block.
    const std::pair<const char*, int> blocks[] = {
        {"menu_confirm", 0}, {"rain_hard", 20}, {"rain_hard", 65}, {"vfx_hooked", 1}};
    for (const auto& b : blocks)
    {
        SCOPED_TRACE(std::string(b.first) + " block " + std::to_string(b.second));
        const std::string pcm = raw.path(std::string(b.first) + ".pcm");
        test_support::writeBytes(pcm, RawBytes((*s_pcm)[b.first]));
        const std::string out = raw.path("nibbles.txt");
        ASSERT_EQ(test_support::runCommand(test_support::pythonWithNumpy() + " '" + kScripts + "nibble_check.py' '" +
                                           File(b.first) + "' '" + pcm + "' " + std::to_string(b.second) + " > '" +
                                           out + "'"),
                  0);
        int same = 0, endIndex = -2, nextIndex = -2;
        ASSERT_EQ(std::sscanf(test_support::readBytes(out).c_str(), "%d %d %d", &same, &endIndex, &nextIndex), 3);
        EXPECT_EQ(same, 1);
        // The next block starts from the step index the encoder reached.
        if (nextIndex >= 0)
        {
            EXPECT_EQ(endIndex, nextIndex);
        }
    }
}

TEST_F(SoundContentTest, LoopsJoinWithoutAJumpAndEffectsEnd)
{
    ASSERT_TRUE(s_written);
    int loops = 0;
    for (const SoundEntry& entry : SoundCatalogue())
    {
        SCOPED_TRACE(entry.name);
        sound_test::OpenedWave wave(File(entry.name));
        ASSERT_TRUE(wave.headersRead);
        CSoundDecoderMSADPCM decoder(wave.file, wave.riff, wave.format);
        ASSERT_TRUE(decoder.IsValid());
        const int channels = entry.channels;
        const int frames = decoder.GetNbEffectiveSamples();
        if (!entry.loops)
        {
            // Effects are finite and fade out: the last block is silent at its end.
            EXPECT_LT(frames, 5 * content::kSoundRate);
            const std::vector<short>& pcm = (*s_pcm)[entry.name];
            EXPECT_EQ(pcm.back(), 0);
            continue;
        }
        ++loops;
        // Twice through, as the looping stream plays it.
        const int perDecode = decoder.GetNumSamplesPerDecode(content::kSoundRate / 24);
        std::vector<short> twice, piece(static_cast<size_t>(perDecode) * channels);
        while (twice.size() < static_cast<size_t>(2 * frames * channels))
        {
            const int got = decoder.Decode(piece.data(), perDecode, true);
            ASSERT_GT(got, 0);
            twice.insert(twice.end(), piece.begin(), piece.begin() + got * channels);
        }
        ASSERT_EQ(twice.size(), static_cast<size_t>(2 * frames * channels));
        for (int c = 0; c < channels; ++c)
        {
            int largest = 0;
            for (int i = 1; i < frames; ++i)
                largest = std::max(largest, std::abs(twice[i * channels + c] - twice[(i - 1) * channels + c]));
            const int seam = std::abs(twice[frames * channels + c] - twice[(frames - 1) * channels + c]);
            EXPECT_LE(seam, largest) << "channel " << c;
        }
    }
    EXPECT_EQ(loops, 12 + 34);
}

TEST(AdpcmEncoderTest, PadsToWholeBlocksAndCountsTheFramesGiven)
{
    struct Case
    {
        int channels, blockAlign, frames, blocks;
    } cases[] = {{1, 512, 1, 1},     {1, 512, 1017, 1},  {1, 512, 1018, 2},
                 {2, 1024, 1017, 1}, {2, 1024, 2035, 3}, {1, 256, 600, 2}};
    test_support::TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channels) + " " + std::to_string(c.blockAlign) + " " + std::to_string(c.frames));
        std::vector<short> pcm(static_cast<size_t>(c.frames) * c.channels);
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<short>((i * 37 % 200) * 40 - 4000);
        const std::string file = content::EncodeAdpcmWave(pcm, c.channels, 22050, c.blockAlign);
        EXPECT_EQ(file.size(), 60u + static_cast<size_t>(c.blocks) * c.blockAlign);
        test_support::writeBytes(folder.path("f.wav"), file);
        sound_test::OpenedWave wave(folder.path("f.wav"));
        ASSERT_TRUE(wave.headersRead);
        CSoundDecoderMSADPCM decoder(wave.file, wave.riff, wave.format);
        ASSERT_TRUE(decoder.IsValid());
        EXPECT_EQ(decoder.GetNbEffectiveSamples(), c.frames);
        EXPECT_EQ(decoder.GetTotalSamples(), c.blocks * content::AdpcmSamplesPerBlock(c.channels, c.blockAlign));
        // Every block header carries its first frame exactly.
        const std::vector<short> decoded = sound_test::DecodeAll(folder.path("f.wav"));
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ(decoded[ch], pcm[ch]);
    }
}

TEST(AdpcmEncoderTest, RefusesLayoutsTheDecoderCannotRead)
{
    const std::vector<short> pcm(100, 0);
    EXPECT_THROW(content::EncodeAdpcmWave(pcm, 3, 22050, 512), std::invalid_argument);
    EXPECT_THROW(content::EncodeAdpcmWave(pcm, 1, 22050, 4), std::invalid_argument);
    EXPECT_THROW(content::EncodeAdpcmWave(pcm, 2, 22050, 1020), std::invalid_argument);
    EXPECT_THROW(content::EncodeAdpcmWave({}, 1, 22050, 512), std::invalid_argument);
}

TEST(AdpcmEncoderTest, NibbleNeverOvershootsAndKeepsTheDecoderState)
{
    // Targets far above, far below and at the prediction, from a small and the largest step.
    struct Case
    {
        int sample, index, target;
    } cases[] = {{0, 0, 32767}, {0, 0, -32768}, {100, 40, 100}, {32000, 88, 32767}, {-32000, 88, -32768}, {0, 30, 50}};
    for (const Case& c : cases)
    {
        AdpcmState encoder, decoder;
        encoder.sample = decoder.sample = static_cast<irr::s16>(c.sample);
        encoder.index = decoder.index = static_cast<irr::u8>(c.index);
        const unsigned nibble = content::EncodeAdpcmNibble(encoder, static_cast<short>(c.target));
        ASSERT_LT(nibble, 16u);
        AdpcmDecoder::Step(decoder, nibble);
        EXPECT_EQ(encoder.sample, decoder.sample);
        EXPECT_EQ(encoder.index, decoder.index);
        // The chosen code is the one closest to the target among all sixteen.
        int best = 1 << 30;
        for (unsigned n = 0; n < 16; ++n)
        {
            AdpcmState trial;
            trial.sample = static_cast<irr::s16>(c.sample);
            trial.index = static_cast<irr::u8>(c.index);
            best = std::min(best, std::abs(AdpcmDecoder::Step(trial, n) - c.target));
        }
        EXPECT_EQ(std::abs(encoder.sample - c.target), best) << c.sample << " → " << c.target;
    }
}

TEST(SoundPackTest, UnknownNameIsRefusedAndOnlyTheNamedFilesAreWritten)
{
    test_support::TempFolder folder;
    EXPECT_FALSE(content::WriteSounds(folder.root(), {"menu_back", "no_such_sound"}));
    ASSERT_TRUE(content::WriteSounds(folder.root(), {"menu_back", "title"}));
    EXPECT_FALSE(test_support::readBytes(folder.path("sound/menu_back.msadpcm")).empty());
    EXPECT_FALSE(test_support::readBytes(folder.path("sound/title.msadpcm")).empty());
    EXPECT_TRUE(test_support::readBytes(folder.path("sound/menu_browse.msadpcm")).empty());
}
} // namespace
