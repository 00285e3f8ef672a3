/*
 * Decodes a whole Ogg Vorbis file to 16-bit PCM in memory at construction and hands it to the
 * static-sound buffer; the destructor releases source and buffer. Files with other than one or two
 * channels or an out-of-range rate are refused, and decoding stops before kMaxDecodedBytes would
 * be passed.
 */
#include "CSoundOgg.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <vector>

CSoundOgg::CSoundOgg(const char* name) : IStaticSound(name)
{
    Load();
}

CSoundOgg::~CSoundOgg()
{
    Unload();
}

void CSoundOgg::Load()
{
    FILE* file = BeginLoad();
    if (!file)
        return;
    OggVorbis_File vorbis;
    if (ov_open(file, &vorbis, nullptr, 0) < 0)
    {
        // A file ov_open refuses stays the caller's to close.
        std::fclose(file);
        std::printf("%s is not an Ogg Vorbis file\n", m_name);
        return;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || info->rate > 384000)
    {
        std::printf("Cannot play %s: only mono and stereo Ogg Vorbis are supported\n", m_name);
        ov_clear(&vorbis);
        return;
    }
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);

    std::vector<char> data;
    char piece[4096];
    int section = 0;
    for (;;)
    {
        // The arguments ask for little-endian, 2-byte, signed samples. got is the number of bytes
        // written: 0 at the end of the stream and negative on a read error, and both end the loop.
        const long got = ov_read(&vorbis, piece, sizeof(piece), 0, 2, 1, &section);
        if (got <= 0)
            break;
        if (data.size() + static_cast<size_t>(got) > kMaxDecodedBytes)
        {
            std::printf("%s is too long: cut after %u bytes\n", m_name, kMaxDecodedBytes);
            break;
        }
        data.insert(data.end(), piece, piece + got);
    }
    // Whole frames only.
    data.resize(data.size() - data.size() % (2u * channels));
    SetBufferData(channels, 16, data.data(), static_cast<int>(data.size()), rate);
    ov_clear(&vorbis);
}

void CSoundOgg::Unload()
{
    DeleteSourceAndBuffer();
}
