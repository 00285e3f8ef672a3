// Reads the input as a WAVE file twice: as IMA ADPCM, decoding every block and then once more
// with looping, and as PCM through the header reader, turning its data into native samples.
// Every count the decoder reports must fit the buffer it was given.
#include "msadpcm/CSoundDecoderMSADPCM.h"
#include "msadpcm/WaveHeaders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A read-only stdio stream over a copy of the bytes; null for empty input.
FILE* OpenBytes(std::vector<uint8_t>& bytes)
{
    return bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "rb");
}

void DecodeAdpcm(std::vector<uint8_t>& bytes)
{
    FILE* file = OpenBytes(bytes);
    if (!file)
        return;
    RiffHeader riff{};
    FormatHeader format{};
    if (WaveHeaders::ReadRiffHeader(file, riff) && WaveHeaders::ReadFormatHeader(file, format))
    {
        CSoundDecoderMSADPCM decoder(file, riff, format);
        if (decoder.IsValid())
        {
            const int channels = decoder.GetChannel();
            Require(channels == 1 || channels == 2);
            const int perDecode = decoder.GetNumSamplesPerDecode(decoder.GetSamplingRate() / 24);
            Require(perDecode > 0 && perDecode % decoder.GetSamplesPerBlock() == 0);
            std::vector<short> pcm(static_cast<size_t>(perDecode) * channels);
            int total = 0;
            while (!decoder.IsAtEnd())
            {
                const int frames = decoder.Decode(pcm.data(), perDecode, false);
                Require(frames > 0 && frames <= perDecode);
                total += frames;
            }
            Require(total == decoder.GetTotalSamples());
            Require(decoder.GetNbEffectiveSamples() <= total);

            decoder.GoTo(0);
            const int looped = decoder.Decode(pcm.data(), perDecode, true);
            Require(looped >= 0 && looped <= perDecode);
        }
    }
    std::fclose(file);
}

void ReadPcm(std::vector<uint8_t>& bytes)
{
    FILE* file = OpenBytes(bytes);
    if (!file)
        return;
    FormatHeader format{};
    irr::u32 dataBytes = 0;
    if (WaveHeaders::ReadPcmHeaders(file, format, dataBytes))
    {
        Require(dataBytes <= bytes.size());
        std::vector<irr::u8> data(dataBytes);
        Require(std::fread(data.data(), 1, dataBytes, file) == dataBytes);
        if (format.bitsPerSample == 16)
            WaveHeaders::PcmToNative16(data.data(), data.size());
    }
    std::fclose(file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    DecodeAdpcm(bytes);
    ReadPcm(bytes);
    return 0;
}
