/*
 * Reads a PCM WAV file whole at construction and hands its samples to the static-sound buffer; the
 * destructor releases source and buffer. A bad header, size or short read prints a message and
 * leaves the sound without data.
 */
#include "CSoundWav.h"

#include "msadpcm/WaveHeaders.h"

#include <cstdio>
#include <vector>

CSoundWav::CSoundWav(const char* name) : IStaticSound(name)
{
    Load();
}

CSoundWav::~CSoundWav()
{
    Unload();
}

void CSoundWav::Load()
{
    FILE* file = BeginLoad();
    if (!file)
        return;
    FormatHeader format{};
    irr::u32 bytes = 0;
    // The cap keeps the byte count within int for the cast below; an empty data chunk counts as a
    // failure.
    bool ok = WaveHeaders::ReadPcmHeaders(file, format, bytes) && bytes > 0 && bytes <= 0x7FFFFFFFu;
    std::vector<irr::u8> data(ok ? bytes : 0);
    ok = ok && std::fread(data.data(), 1, data.size(), file) == data.size();
    if (ok)
    {
        if (format.bitsPerSample == 16)
            WaveHeaders::PcmToNative16(data.data(), data.size());
        SetBufferData(format.channels, format.bitsPerSample, data.data(), static_cast<int>(data.size()),
                      static_cast<int>(format.sampleRate));
    }
    else
    {
        std::printf("Cannot read sound file %s\n", m_name);
    }
    std::fclose(file);
}

void CSoundWav::Unload()
{
    DeleteSourceAndBuffer();
}
