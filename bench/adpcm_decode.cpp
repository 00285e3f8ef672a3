// Decoding an IMA ADPCM WAVE file through the framework's decoder, against sox decoding the same
// file to raw samples into /dev/null. Both report how many times real time they decode; the
// decoder also reports its time as a ratio to one sox run measured alongside it.
#include "msadpcm/CSoundDecoderMSADPCM.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const int Seconds = 60;

// A minute of stereo 44100 Hz sound in 2048-byte blocks, made once per run with sox.
struct AdpcmFile
{
    AdpcmFile()
    {
        char pattern[] = "/tmp/anglecrest-adpcmbench-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/music.wav";
        const std::string pcm = folder + "/pcm.wav";
        const std::string make = "sox -V1 -n -r 44100 -c 2 '" + pcm + "' synth " + std::to_string(Seconds) +
                                 " sine 440 pinknoise vol 0.5 && sox -V1 '" + pcm + "' -t sndfile -e ima-adpcm '" +
                                 path + "'";
        if (std::system(make.c_str()) != 0)
            std::abort();
    }
    ~AdpcmFile() { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string path;
};

AdpcmFile& adpcmFile()
{
    static AdpcmFile f;
    return f;
}

// Decodes the whole file in pieces of about 1/24 s, as a stream does; the frames decoded.
long decodeAll(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    RiffHeader riff{};
    FormatHeader format{};
    if (!file || !WaveHeaders::ReadRiffHeader(file, riff) || !WaveHeaders::ReadFormatHeader(file, format))
        std::abort();
    long frames = 0;
    {
        CSoundDecoderMSADPCM decoder(file, riff, format);
        const int perDecode = decoder.GetNumSamplesPerDecode(decoder.GetSamplingRate() / 24);
        static std::vector<short> out;
        out.resize(static_cast<size_t>(perDecode) * decoder.GetChannel());
        int got;
        while ((got = decoder.Decode(out.data(), perDecode, false)) > 0)
            frames += got;
        benchmark::DoNotOptimize(out.data());
    }
    std::fclose(file);
    return frames;
}

double secondsOfSox(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    if (std::system(("sox -V1 '" + path + "' -t raw -e signed -b 16 /dev/null").c_str()) != 0)
        std::abort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DecoderDecodeAll(benchmark::State& state)
{
    AdpcmFile& f = adpcmFile();
    double decoderSeconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(decodeAll(f.path));
        decoderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(Seconds) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["ratio_to_sox"] = (decoderSeconds / static_cast<double>(state.iterations())) / secondsOfSox(f.path);
}
BENCHMARK(BM_DecoderDecodeAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoxDecodeAll(benchmark::State& state)
{
    AdpcmFile& f = adpcmFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(secondsOfSox(f.path));
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(Seconds) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoxDecodeAll)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
