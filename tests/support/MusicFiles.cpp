/*
 * Writes and reads sound files through libsndfile and makes interleaved sine tones.
 * WriteShortTrack looks up a format and rate by file extension, builds a stereo tone with
 * ToneSamples and hands it to WriteTrack.
 */
#include "support/MusicFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace test_support
{
bool WriteTrack(const std::string& path, int format, int rate, int channels, const std::vector<short>& samples)
{
    // Creates the parent folders first, so a path inside a fresh temporary folder can be opened
    // for writing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    // Integer division drops any trailing partial frame: 9 samples in stereo make 4 frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    // Reports success only when libsndfile wrote every frame.
    const bool written = sf_writef_short(file, samples.data(), frames) == frames;
    sf_close(file);
    return written;
}

std::vector<short> ReadTrack(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<short> samples;
    // A file libsndfile cannot open gives an empty vector.
    if (!file)
        return samples;
    // The buffer is sized from the frame count in the header; any samples the read does not fill
    // stay zero.
    samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

std::vector<short> ToneSamples(int frames, int channels, double cyclesPerFrame, double amplitude)
{
    std::vector<short> samples;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples.push_back(
                static_cast<short>(std::lround(amplitude * std::sin(2.0 * M_PI * cyclesPerFrame * (c + 1) * f))));
    return samples;
}

bool WriteShortTrack(const std::string& path)
{
    // The extension is lowercased, so ".WAV" matches ".wav".
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Kind
    {
        const char* extension;
        int format;
        int rate;
    };
    // Opus gets 48000 Hz, the rate that Opus codes natively; every other format uses 44100 Hz.
    const Kind kinds[] = {
        {".wav", kWav16, 44100},
        {".aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100},
        {".aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100},
        {".caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 44100},
        {".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100},
        {".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100},
        {".oga", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100},
        {".opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000},
        {".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100},
    };
    for (const Kind& kind : kinds)
        if (extension == kind.extension)
            return WriteTrack(path, kind.format, kind.rate, 2, ToneSamples(kind.rate / 10, 2, 440.0 / kind.rate, 8000));
    // An extension not in the table writes nothing.
    return false;
}
} // namespace test_support
