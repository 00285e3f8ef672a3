/*
 * Helpers shared by the sound tests: reference decodings through sox or the MS ADPCM decoder,
 * builders for little-endian fields and whole RIFF WAVE files, and a loopback fixture. The fixture
 * owns a temporary folder for the suite and an initialised engine for each test. Ticks and the
 * Expect helpers compare mixed output against references within 2 per sample.
 */
#include "SoundTestSupport.h"

#include "CIPhoneSoundEngine.h"
#include "IReleaseable.h"
#include "ISound.h"
#include "msadpcm/CSoundDecoderMSADPCM.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sound_test
{
// Writes a raw file beside the input, then reads it back as little-endian pairs with the low byte
// first; an odd trailing byte is dropped.
std::vector<short> SoxDecode(const std::string& path)
{
    const std::string raw = path + ".raw";
    const std::string cmd = "sox -V1 -t wav '" + path + "' -e signed -b 16 -t raw '" + raw + "'";
    EXPECT_EQ(test_support::runCommand(cmd), 0) << cmd;
    const std::string bytes = test_support::readBytes(raw);
    std::vector<short> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return samples;
}

OpenedWave::OpenedWave(const std::string& path) : file(std::fopen(path.c_str(), "rb"))
{
    // Short-circuit order matters here: the format header is read only once the file has opened
    // and its RIFF header has been read.
    headersRead = file && WaveHeaders::ReadRiffHeader(file, riff) && WaveHeaders::ReadFormatHeader(file, format);
}

OpenedWave::~OpenedWave()
{
    if (file)
        std::fclose(file);
}

std::vector<short> DecodeAll(const std::string& path)
{
    std::vector<short> all;
    OpenedWave wave(path);
    if (!wave.headersRead)
    {
        ADD_FAILURE() << "no WAVE headers in " << path;
        return all;
    }
    CSoundDecoderMSADPCM decoder(wave.file, wave.riff, wave.format);
    EXPECT_TRUE(decoder.IsValid());
    // The piece size comes from a request for a 24th of a second (44100 / 24 = 1837 frames), times
    // the channel count.
    const int perDecode = decoder.GetNumSamplesPerDecode(decoder.GetSamplingRate() / 24);
    std::vector<short> piece(static_cast<size_t>(perDecode) * decoder.GetChannel());
    for (;;)
    {
        const int frames = decoder.Decode(piece.data(), perDecode, false);
        // Decode returns frames, so the copy multiplies by the channel count. Zero or less ends
        // the loop, and the decoder must then be at its end.
        if (frames <= 0)
            break;
        all.insert(all.end(), piece.begin(), piece.begin() + frames * decoder.GetChannel());
    }
    EXPECT_TRUE(decoder.IsAtEnd());
    return all;
}

std::string Le16(unsigned v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string Le32(irr::u32 v)
{
    // The low half goes first, so 0x12345678 becomes the bytes 78 56 34 12.
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

std::string ExtendedFormat(irr::u16 validBits, irr::u16 subFormat, bool foreign)
{
    static const char kTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
    std::string tail(kTail, sizeof(kTail) - 1);
    if (foreign)
        tail[13] = '\x72';
    // The size field says 22, exactly what follows it: 2 + 4 + 2 + 14 tail bytes. Foreign changes
    // only the tail's last byte.
    return Le16(22) + Le16(validBits) + Le32(3) + Le16(subFormat) + tail;
}

std::string WaveFile(irr::u16 tag, irr::u16 channels, irr::u32 rate, irr::u16 blockAlign, irr::u16 bits,
                     const std::string& fmtExtra, const std::string& factChunk, const std::string& extraChunks,
                     const std::string& data)
{
    std::string fmt =
        Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) + Le16(blockAlign) + Le16(bits) + fmtExtra;
    std::string body = "WAVE";
    body += "fmt " + Le32(static_cast<irr::u32>(fmt.size())) + fmt;
    // An odd-sized chunk is followed by a pad byte, as RIFF requires; the data chunk gets no such
    // pad.
    if (fmt.size() & 1)
        body += '\0';
    body += factChunk + extraChunks;
    body += "data" + Le32(static_cast<irr::u32>(data.size())) + data;
    return "RIFF" + Le32(static_cast<irr::u32>(body.size())) + body;
}
test_support::TempFolder* LoopbackTest::s_folder = nullptr;

void LoopbackTest::SetUpTestSuite()
{
    s_folder = new test_support::TempFolder();
}

void LoopbackTest::TearDownTestSuite()
{
    delete s_folder;
    s_folder = nullptr;
}

void LoopbackTest::SetUp()
{
    // Loopback is chosen before the engine is initialised, and without a context the test stops
    // here.
    UseLoopback();
    m_engine.Init();
    ASSERT_NE(m_engine.GetContext(), nullptr);
}

void LoopbackTest::TearDown()
{
    // Deletes whatever is still in the release list, so that no sound outlives its test.
    IReleaseable::DeleteAll();
}

std::vector<short> LoopbackTest::Ticks(ISound& sound, int count, std::vector<int>* states)
{
    std::vector<short> out;
    for (int i = 0; i < count; ++i)
    {
        sound.Update();
        // Only changes are recorded, so states holds the distinct states in the order they
        // appeared.
        if (states && (states->empty() || states->back() != sound.GetState()))
            states->push_back(sound.GetState());
        const std::vector<short> piece = Render(m_engine.GetDevice(), kFramesPerTick);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

void ExpectScaled(const std::vector<short>& out, const std::vector<short>& expected, float gain, size_t count,
                  size_t outOffset)
{
    // A count of zero compares the whole reference. The first sample off by more than 2 is
    // reported and ends the check.
    if (count == 0)
        count = expected.size();
    ASSERT_LE(count, expected.size());
    ASSERT_LE(outOffset + count, out.size());
    for (size_t i = 0; i < count; ++i)
    {
        const long want = std::lround(expected[i] * gain);
        if (std::labs(out[outOffset + i] - want) > 2)
        {
            ADD_FAILURE() << "sample " << i << ": " << out[outOffset + i] << " instead of " << want;
            return;
        }
    }
}

void ExpectSilent(const std::vector<short>& out, size_t begin, size_t end)
{
    ASSERT_LE(end, out.size());
    for (size_t i = begin; i < end; ++i)
        if (std::abs(out[i]) > 2)
        {
            ADD_FAILURE() << "sample " << i << " is " << out[i] << ", not silent";
            return;
        }
}
} // namespace sound_test
