/*
 * Decodes 4-bit IMA ADPCM WAVE data from an open file into 16-bit samples. The constructor checks
 * the format, works out the frames per block and calls ReadChunks, which walks to the data chunk,
 * keeps only whole blocks, reads any fact count and allocates the read buffer before setting
 * m_valid. Decode reads whole blocks into that buffer and DecodeBlock expands each with
 * AdpcmDecoder into interleaved frames, while m_bytesRead tracks the data consumed; GoTo(0)
 * rewinds for looping.
 */
#include "msadpcm/CSoundDecoderMSADPCM.h"

#include "msadpcm/AdpcmDecoder.h"

#include <climits>
#include <cstring>

namespace
{
// Reads go in pieces of about this many bytes, rounded down to whole blocks.
constexpr irr::u32 kReadPiece = 4096;
} // namespace

// The file must sit just after the fmt chunk's first 16 bytes; an unsupported format or a failed
// chunk walk leaves m_valid false, and Decode then returns 0.
CSoundDecoderMSADPCM::CSoundDecoderMSADPCM(FILE* file, const RiffHeader& riff, const FormatHeader& format)
    : m_file(file), m_readBuffer(nullptr), m_readBufferSize(0), m_riff(riff), m_format(format), m_factFrames(0),
      m_dataSize(0), m_dataOffset(0), m_pcmSize(0), m_effectiveSamples(0), m_samplesPerBlock(0), m_headerBytes(0),
      m_bytesRead(0), m_valid(false)
{
    IRR_ASSERT(m_file);
    if (!IsSupportedFormat(format))
        return;
    m_headerBytes = static_cast<irr::u8>(4 * format.channels);
    // Each channel's 4-byte header holds one frame and each data byte two: mono blockAlign 36
    // gives 32*2+1 = 65, stereo blockAlign 72 gives 72-7 = 65.
    m_samplesPerBlock = format.channels == 1 ? (format.blockAlign - 4u) * 2u + 1u : format.blockAlign - 7u;
    ReadChunks();
}

CSoundDecoderMSADPCM::~CSoundDecoderMSADPCM()
{
    delete[] m_readBuffer;
}

bool CSoundDecoderMSADPCM::IsSupportedFormat(const FormatHeader& format)
{
    if (format.formatTag != WaveHeaders::kFormatImaAdpcm || format.bitsPerSample != 4)
        return false;
    if (format.sampleRate == 0 || format.sampleRate > 384000)
        return false;
    if (format.channels == 1)
        return format.blockAlign > 4;
    // Stereo data comes in 8-byte groups, one 4-byte half per channel, after the 8 header bytes.
    if (format.channels == 2)
        return format.blockAlign > 8 && (format.blockAlign - 8) % 8 == 0;
    return false;
}

void CSoundDecoderMSADPCM::ReadChunks()
{
    // The rest of the fmt chunk (the usual IMA header carries 4 more bytes).
    if (!WaveHeaders::SkipChunkRest(m_file, m_format.chunkSize, 16))
        return;
    bool haveFact = false;
    char id[4];
    irr::u32 size = 0;
    for (;;)
    {
        if (!WaveHeaders::ReadChunkHeader(m_file, id, size))
            return;
        if (std::memcmp(id, "data", 4) == 0)
            break;
        irr::u32 consumed = 0;
        if (std::memcmp(id, "fact", 4) == 0 && size >= 4)
        {
            if (!WaveHeaders::ReadU32(m_file, m_factFrames))
                return;
            haveFact = true;
            consumed = 4;
        }
        if (!WaveHeaders::SkipChunkRest(m_file, size, consumed))
            return;
    }
    m_dataOffset = std::ftell(m_file);
    if (m_dataOffset < 0)
        return;

    // Only the whole blocks that the file really holds are decoded.
    irr::u64 available = WaveHeaders::BytesLeft(m_file);
    if (available > size)
        available = size;
    const irr::u64 blocks = available / m_format.blockAlign;
    // Keeps m_pcmSize, total * 4, within INT_MAX so GetPCMSize can return it as int.
    if (blocks * m_samplesPerBlock > static_cast<irr::u64>(INT_MAX / 4))
        return;
    m_dataSize = static_cast<irr::u32>(blocks * m_format.blockAlign);
    const irr::u32 total = static_cast<irr::u32>(blocks) * m_samplesPerBlock;
    m_pcmSize = total * 4;

    // The fact count is the frames without the last block's padding; one that does not end inside
    // the last block is not trusted.
    m_effectiveSamples = total;
    // Example: 10 blocks of 65 give 650 frames; a fact of 600 is kept (600+65 > 650), while one of
    // 500 is not and all 650 count.
    if (haveFact && m_factFrames <= total && m_factFrames + m_samplesPerBlock > total)
        m_effectiveSamples = m_factFrames;

    // blockAlign 36 gives 113 blocks, a 4068-byte buffer; a block over 4096 bytes still gets one.
    const irr::u32 perRead = kReadPiece / m_format.blockAlign;
    m_readBufferSize = (perRead ? perRead : 1) * m_format.blockAlign;
    m_readBuffer = new irr::u8[m_readBufferSize];
    m_valid = true;
}

// samples counts frames and only whole blocks are decoded, so a request under one block yields 0
// (GetNumSamplesPerDecode rounds up); out needs room for frames times channels, and the return is
// the frames decoded.
int CSoundDecoderMSADPCM::Decode(short* out, int samples, bool loop)
{
    if (!m_valid || samples <= 0)
        return 0;
    const irr::u32 startFrame = m_bytesRead / m_format.blockAlign * m_samplesPerBlock;
    irr::u32 wanted = static_cast<irr::u32>(samples) / m_samplesPerBlock * m_format.blockAlign;
    if (wanted > m_dataSize - m_bytesRead)
        wanted = m_dataSize - m_bytesRead;

    const irr::u32 channels = m_format.channels;
    irr::u32 frames = 0;
    while (wanted > 0)
    {
        const irr::u32 piece = wanted < m_readBufferSize ? wanted : m_readBufferSize;
        const irr::u32 got = static_cast<irr::u32>(std::fread(m_readBuffer, 1, piece, m_file));
        const irr::u32 blocks = got / m_format.blockAlign;
        for (irr::u32 b = 0; b < blocks; ++b)
        {
            DecodeBlock(m_readBuffer + b * m_format.blockAlign, out + frames * channels);
            frames += m_samplesPerBlock;
        }
        // A short read's trailing partial block is discarded.
        if (got < piece)
        {
            // The file ended early (it shrank after it was opened): the data ends here.
            m_bytesRead = m_dataSize;
            break;
        }
        m_bytesRead += got;
        wanted -= piece;
    }

    // At the end with looping, the data is rewound and the count trimmed to the effective frames:
    // effective 600 from start frame 585 with 65 decoded returns 15.
    if (loop && m_bytesRead == m_dataSize)
    {
        GoTo(0);
        if (m_effectiveSamples > startFrame && m_effectiveSamples - startFrame < frames)
            frames = m_effectiveSamples - startFrame;
    }
    return static_cast<int>(frames);
}

void CSoundDecoderMSADPCM::DecodeBlock(const irr::u8* block, short* out)
{
    const irr::u32 align = m_format.blockAlign;
    // Mono: the header gives the first frame, then each byte gives two, low nibble first.
    if (m_format.channels == 1)
    {
        *out++ = AdpcmDecoder::LoadHeader(m_left, block);
        for (irr::u32 i = 4; i < align; ++i)
        {
            const irr::u8 byte = block[i];
            *out++ = AdpcmDecoder::Step(m_left, byte & 15u);
            *out++ = AdpcmDecoder::Step(m_left, byte >> 4);
        }
        return;
    }

    out[0] = AdpcmDecoder::LoadHeader(m_left, block);
    out[1] = AdpcmDecoder::LoadHeader(m_right, block + 4);
    short* frame = out + 2;
    // Groups of 8 bytes: 4 of the left channel (8 frames), then 4 of the right.
    for (irr::u32 g = 8; g < align; g += 8, frame += 16)
    {
        const irr::u8* group = block + g;
        for (irr::u32 i = 0; i < 4; ++i)
        {
            // Left nibbles fill the even slots of frames 2i and 2i+1; right nibbles fill the odd
            // slots below.
            frame[i * 4] = AdpcmDecoder::Step(m_left, group[i] & 15u);
            frame[i * 4 + 2] = AdpcmDecoder::Step(m_left, group[i] >> 4);
        }
        for (irr::u32 i = 0; i < 4; ++i)
        {
            frame[i * 4 + 1] = AdpcmDecoder::Step(m_right, group[4 + i] & 15u);
            frame[i * 4 + 3] = AdpcmDecoder::Step(m_right, group[4 + i] >> 4);
        }
    }
}

void CSoundDecoderMSADPCM::GoTo(int sample)
{
    // Only a rewind to the data start is supported.
    IRR_ASSERT(sample == 0);
    if (!m_valid)
        return;
    std::fseek(m_file, m_dataOffset, SEEK_SET);
    m_bytesRead = 0;
}

int CSoundDecoderMSADPCM::GetNumSamplesPerDecode(int wanted)
{
    // Rounds up to whole blocks: with 65 per block, 100 gives 130 and 10 gives 65.
    const int perBlock = m_samplesPerBlock ? static_cast<int>(m_samplesPerBlock) : 1;
    int needed = wanted <= perBlock ? perBlock : wanted;
    if (needed % perBlock)
        needed += perBlock - needed % perBlock;
    IRR_ASSERT(needed == perBlock * (needed / perBlock));
    IRR_ASSERT(needed >= perBlock);
    return needed;
}

int CSoundDecoderMSADPCM::GetSamplingRate() const
{
    return static_cast<int>(m_format.sampleRate);
}

int CSoundDecoderMSADPCM::GetChannel() const
{
    return m_format.channels;
}

int CSoundDecoderMSADPCM::GetPCMSize() const
{
    return static_cast<int>(m_pcmSize);
}

int CSoundDecoderMSADPCM::GetNbEffectiveSamples() const
{
    return static_cast<int>(m_effectiveSamples);
}

int CSoundDecoderMSADPCM::GetTotalSamples() const
{
    // Counts every decodable frame, padding included, unlike GetNbEffectiveSamples.
    return static_cast<int>(m_dataSize / (m_format.blockAlign ? m_format.blockAlign : 1) * m_samplesPerBlock);
}

bool CSoundDecoderMSADPCM::IsAtEnd() const
{
    return m_bytesRead == m_dataSize;
}
