// The game's sound files: their layout as read by independent tools, sox's decoding against the
// framework's, the encoder against audioop, the quality and loops of the synthesised sounds, their
// lengths and levels by kind, their loudness and make-up, the spoken lines, and the size of the
// whole bundle.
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
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

// The sounds are synthesised once for the whole suite and compared with the files the generator
// wrote into the bundle at build time, in another process. The tests read copies, since the tools
// they run leave their output beside the files.
class SoundContentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new test_support::TempFolder();
        std::filesystem::create_directory(s_folder->path("sound"));
        s_pcm = new std::map<std::string, std::vector<short>>();
        for (const SoundEntry& entry : SoundCatalogue())
        {
            std::error_code error;
            std::filesystem::copy_file(std::string(ANGLECREST_BUNDLE_DIR) + "/sound/" + entry.name + ".msadpcm",
                                       File(entry.name), error);
            (*s_pcm)[entry.name] = content::SynthesiseSound(entry);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_pcm;
        delete s_folder;
    }

    static std::string File(const std::string& name) { return s_folder->path("sound/" + name + ".msadpcm"); }

    static test_support::TempFolder* s_folder;
    static std::map<std::string, std::vector<short>>* s_pcm;
};

test_support::TempFolder* SoundContentTest::s_folder = nullptr;
std::map<std::string, std::vector<short>>* SoundContentTest::s_pcm = nullptr;

TEST_F(SoundContentTest, TheBundleHoldsTheSameBytesAsAnotherRunMakes)
{
    // Speech and noise included: nothing depends on the time, the order of making or the process.
    for (const SoundEntry& entry : SoundCatalogue())
        EXPECT_TRUE(
            test_support::readBytes(File(entry.name)) ==
            content::EncodeAdpcmWave((*s_pcm)[entry.name], entry.channels, content::kSoundRate, entry.blockAlign))
            << entry.name;
}

TEST_F(SoundContentTest, EveryFileHasTheChunksAndFormatTheGameReads)
{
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
        // Mono throughout, so that half a minute of every track fits the bundle.
        const int channels = 1;
        const int align = 512;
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
    // The encoder codes every sound at least as closely as a reference coder, and nothing is lost
    // in noise.
    for (size_t i = 0; i < SoundCatalogue().size(); ++i)
    {
        ASSERT_EQ(rows[i].size(), 2u);
        EXPECT_GE(rows[i][0], rows[i][1] - 1.0) << SoundCatalogue()[i].name << " SNR in dB against audioop's";
        EXPECT_GE(rows[i][0], 10.0) << SoundCatalogue()[i].name << " SNR in dB";
    }
    // No two sounds share their spectrogram: each is told apart by its own pitch pattern.
    EXPECT_LT(rows.back().at(0), 0.95);
}

TEST_F(SoundContentTest, EncoderNibblesMatchAudioopFromTheSameState)
{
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
            // The step across the seam is no larger than all but the largest hundredth of the
            // steps within the sound.
            std::vector<int> steps;
            for (int i = 1; i < frames; ++i)
                steps.push_back(std::abs(twice[i * channels + c] - twice[(i - 1) * channels + c]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int seam = std::abs(twice[frames * channels + c] - twice[(frames - 1) * channels + c]);
            EXPECT_LE(seam, std::max(steps[steps.size() * 99 / 100], 16)) << "channel " << c;
        }
    }
    EXPECT_EQ(loops, 12 + 34);
}

// Length and loudness by kind: a tick is short, thunder rolls for seconds, a loop is long enough
// not to be heard repeating, and ambiences and music sit below the effects.
struct Kind
{
    const char* prefix;
    double shortest, longest; //!< seconds
    double quietest, loudest; //!< RMS in dB of full scale
};
const Kind kKinds[] = {{"splash_", 0.8, 2.5, -24, -15},
                       {"luresplash", 0.3, 1.0, -24, -15},
                       {"bubbles", 0.3, 1.5, -24, -15},
                       {"drag_", 0.6, 1.6, -26, -15},
                       {"cast_start", 0.4, 1.2, -29, -15},
                       {"cast_loop", 0.8, 2, -25, -19},
                       {"line_breaks", 0.25, 1, -26, -15},
                       {"thunder", 3, 6, -24, -15},
                       {"birds", 0.8, 2.5, -24, -15},
                       {"eagle", 1, 2.5, -24, -15},
                       {"frog", 0.8, 3, -24, -15},
                       {"cicada", 2, 4, -24, -15},
                       {"crowd", 1.5, 4, -29, -15},
                       {"menu_", 0.03, 0.8, -24, -15},
                       {"pda_", 0.03, 0.8, -24, -15},
                       {"location_browse", 0.1, 0.6, -24, -15},
                       {"spot_browse", 0.1, 0.6, -24, -15},
                       {"deck_", 0.3, 1.2, -24, -15},
                       {"interface_letterstamp", 0.15, 0.6, -24, -15},
                       {"interface_tension", 1.5, 3, -25, -19},
                       {"progress_jingle", 0.8, 2, -24, -15},
                       {"amusement_park", 2, 5, -24, -15},
                       {"lake_", 6, 12.5, -33, -19},
                       {"ocean_", 6, 12.5, -25, -19},
                       {"rain_", 5, 9, -33, -19},
                       {"underwater", 4, 8, -25, -19},
                       {"reel_in", 1, 2, -25, -19},
                       {"vfx_", 0.4, 2.6, -23, -16}};

double RmsDb(const std::vector<short>& pcm)
{
    double sum = 0;
    for (short s : pcm)
        sum += static_cast<double>(s) * s;
    return 10 * std::log10(sum / pcm.size() / (32768.0 * 32768.0));
}

TEST_F(SoundContentTest, EverySoundHasTheLengthAndLevelOfItsKind)
{
    for (const SoundEntry& entry : SoundCatalogue())
    {
        SCOPED_TRACE(entry.name);
        const std::vector<short>& pcm = (*s_pcm)[entry.name];
        const double seconds = static_cast<double>(pcm.size()) / entry.channels / content::kSoundRate;
        // Tracks are tunes of half a minute or more, under the effects; the rest are measured
        // against their kind. Graded variants step down from the strongest.
        Kind kind{"", 30, 33, -27, -23};
        if (!entry.music)
        {
            const Kind* found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                             [&](const Kind& k) { return entry.name.rfind(k.prefix, 0) == 0; });
            ASSERT_NE(found, std::end(kKinds)) << "a sound of no known kind";
            kind = *found;
        }
        EXPECT_GE(seconds, kind.shortest);
        EXPECT_LE(seconds, kind.longest);
        EXPECT_GE(RmsDb(pcm), kind.quietest);
        EXPECT_LE(RmsDb(pcm), kind.loudest);
        // Nothing is clipped: the loudest sample stays under full scale.
        const short peak =
            *std::max_element(pcm.begin(), pcm.end(), [](short a, short b) { return std::abs(a) < std::abs(b); });
        EXPECT_LE(std::abs(peak), 0.92 * 32767);
    }
}

// Loudness as a listener hears it (K-weighted, gated, in LUFS), the share of energy above 150 Hz
// and the closest the signal comes to itself 10 s or more later, measured by sound_loudness.py.
TEST_F(SoundContentTest, LoudnessIsGradedMusicSitsUnderEffectsAndNothingRepeatsOrRumblesAlone)
{
    test_support::TempFolder raw;
    std::string files;
    for (const SoundEntry& entry : SoundCatalogue())
    {
        ASSERT_EQ(entry.channels, 1);
        test_support::writeBytes(raw.path(entry.name + ".pcm"), RawBytes((*s_pcm)[entry.name]));
        files += raw.path(entry.name + ".pcm") + "\n";
    }
    const auto rows = test_support::runNumpyOracle(kScripts + "sound_loudness.py", files);
    ASSERT_EQ(rows.size(), SoundCatalogue().size());
    struct Measure
    {
        double lufs, above150Hz, repeat;
    };
    std::map<std::string, Measure> measured;
    std::vector<double> effects;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const SoundEntry& entry = SoundCatalogue()[i];
        ASSERT_EQ(rows[i].size(), 3u);
        measured[entry.name] = {rows[i][0], rows[i][1], rows[i][2]};
        if (!entry.music && !entry.loops && entry.name.rfind("vfx_", 0) != 0)
            effects.push_back(rows[i][0]);
    }

    // Each step of a graded set is plainly louder than the one below it.
    const char* const graded[][3] = {{"rain_soft", "rain_medium", "rain_hard"},
                                     {"lake_small", "lake_medium", "lake_big"},
                                     {"cast_start_small", "cast_start_medium", "cast_start_hard"},
                                     {"crowd_third_place", "crowd_second_place", "crowd_first_place"}};
    for (const auto& steps : graded)
        for (int k = 0; k < 2; ++k)
            EXPECT_GE(measured[steps[k + 1]].lufs - measured[steps[k]].lufs, 3.0) << steps[k] << " → " << steps[k + 1];

    // Music stays well under the effects, and no span of ten seconds or more comes round again.
    std::nth_element(effects.begin(), effects.begin() + effects.size() / 2, effects.end());
    const double effectsMedian = effects[effects.size() / 2];
    for (const SoundEntry& entry : SoundCatalogue())
        if (entry.music)
        {
            EXPECT_LE(measured[entry.name].lufs, effectsMedian - 6) << entry.name;
            EXPECT_LT(measured[entry.name].repeat, 0.6) << entry.name;
        }

    // Thunder cracks and rattles too, and is heard on a small speaker.
    for (const char* thunder : {"thunder_1", "thunder_2", "thunder_3"})
        EXPECT_GE(measured[thunder].above150Hz, 0.15) << thunder;
}

TEST_F(SoundContentTest, VoiceLinesSpeakTheirWords)
{
    EXPECT_EQ(content::VoiceLineWords("menu_back"), "");
    int lines = 0;
    std::set<std::string> said;
    for (const SoundEntry& entry : SoundCatalogue())
    {
        if (entry.name.rfind("vfx_", 0) != 0)
            continue;
        SCOPED_TRACE(entry.name);
        ++lines;
        const std::string words = content::VoiceLineWords(entry.name);
        ASSERT_FALSE(words.empty());
        // Numbered variants say different things.
        EXPECT_TRUE(said.insert(words).second) << words;
        // From the first sound to the last: the pace of speech, about a fifth to two fifths of a
        // second a word, with a little room for long words.
        const std::vector<short>& pcm = (*s_pcm)[entry.name];
        auto loud = [](short s) { return std::abs(s) > 600; };
        const auto first = std::find_if(pcm.begin(), pcm.end(), loud);
        const auto last = std::find_if(pcm.rbegin(), pcm.rend(), loud);
        ASSERT_NE(first, pcm.end());
        const double spoken = static_cast<double>((pcm.rend() - last) - (first - pcm.begin())) / content::kSoundRate;
        const int count = static_cast<int>(std::count(words.begin(), words.end(), ' ')) + 1;
        EXPECT_GE(spoken, 0.18 * count) << words;
        EXPECT_LE(spoken, 0.45 + 0.4 * count) << words;
    }
    EXPECT_EQ(lines, 40);
}

TEST_F(SoundContentTest, ALineSpokenAgainComesOutTheSame)
{
    // The speech engine carries state from one line to the next; a line asked for again, after
    // others, is still the same.
    for (const SoundEntry& entry : SoundCatalogue())
        if (entry.name == "vfx_line_break_1")
        {
            EXPECT_TRUE(content::SynthesiseSound(entry) == (*s_pcm)[entry.name]);
        }
}

TEST(SoundBundleTest, TheBundleStaysUnderThirtyMegabytes)
{
    uintmax_t sounds = 0, bundle = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(ANGLECREST_BUNDLE_DIR))
        if (file.is_regular_file())
        {
            bundle += file.file_size();
            if (file.path().parent_path().filename() == "sound")
                sounds += file.file_size();
        }
    EXPECT_GT(sounds, 0u);
    EXPECT_LE(bundle, 30u * 1024 * 1024) << bundle << " bytes, of which " << sounds << " are sounds";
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
