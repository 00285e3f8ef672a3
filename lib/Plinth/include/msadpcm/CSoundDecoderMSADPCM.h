// Decoder of IMA ADPCM WAVE data ("fmt " tag 0x0011, 4 bits per sample, mono or stereo) into
// interleaved signed 16-bit PCM, reading whole blocks from a stdio file.
#pragma once

#include "msadpcm/AdpcmState.h"
#include "msadpcm/ISoundDecoder.h"
#include "msadpcm/WaveHeaders.h"

#include <cstdio>

class CSoundDecoderMSADPCM : public ISoundDecoder
{
public:
    //! `file` stands just after the first 16 bytes of the "fmt " chunk (as ReadFormatHeader
    //! leaves it); the decoder reads the rest of that chunk, an optional "fact" chunk and the
    //! "data" chunk header, skipping any other chunk. The file stays the caller's.
    CSoundDecoderMSADPCM(FILE* file, const RiffHeader& riff, const FormatHeader& format);
    ~CSoundDecoderMSADPCM() override;

    CSoundDecoderMSADPCM(const CSoundDecoderMSADPCM&) = delete;
    CSoundDecoderMSADPCM& operator=(const CSoundDecoderMSADPCM&) = delete;

    //! Whether the format is one this decoder reads: tag 0x0011, 1 or 2 channels, 4 bits, a rate
    //! of 1 … 384000 Hz and a block holding the channels' headers and at least one data byte
    //! (for stereo, whole 8-byte groups).
    static bool IsSupportedFormat(const FormatHeader& format);

    //! False when the format is not supported or the data chunk was not found; a decoder that is
    //! not valid decodes nothing.
    bool IsValid() const { return m_valid; }

    //! Decodes whole blocks only: (samples / samples per block) blocks at most. At the end of the
    //! data with `loop`, goes back to the first block and returns only the frames up to the
    //! file's frame count, so the padding of the last block is not played.
    int Decode(short* out, int samples, bool loop) override;

    //! Only sample 0 (the first block) is a valid position.
    void GoTo(int sample) override;

    //! The count rounded up to whole blocks (at least one block).
    int GetNumSamplesPerDecode(int wanted) override;

    int GetSamplingRate() const override;
    int GetChannel() const override;
    int GetPCMSize() const override;
    int GetNbEffectiveSamples() const override;
    int GetTotalSamples() const override;
    bool IsAtEnd() const override;

    int GetSamplesPerBlock() const { return static_cast<int>(m_samplesPerBlock); }

private:
    void ReadChunks();
    void DecodeBlock(const irr::u8* block, short* out);

    AdpcmState m_left;
    AdpcmState m_right;
    FILE* m_file;
    irr::u8* m_readBuffer;
    irr::u32 m_readBufferSize;
    RiffHeader m_riff;
    FormatHeader m_format;
    irr::u32 m_factFrames;
    irr::u32 m_dataSize; //!< whole blocks of the data chunk that the file holds
    long m_dataOffset;
    irr::u32 m_pcmSize;
    irr::u32 m_effectiveSamples;
    irr::u32 m_samplesPerBlock;
    irr::u8 m_headerBytes;
    irr::u32 m_bytesRead;
    bool m_valid;
};
