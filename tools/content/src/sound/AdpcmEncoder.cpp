/*
 * Encodes interleaved 16-bit samples as a WAVE with the 0x0011 (IMA ADPCM) format tag.
 * EncodeAdpcmWave checks the layout, pads the frames to whole blocks and hands each block to
 * EncodeAdpcmBlock. That function writes each channel's header and packs the nibbles from
 * EncodeAdpcmNibble. The per-channel states carry their step index from one block to the next.
 */
#include "content/sound/AdpcmEncoder.h"

#include "content/ByteWriter.h"
#include "msadpcm/AdpcmDecoder.h"

#include <stdexcept>

namespace content
{

// Mono with a blockAlign of 256 gives (256 - 4) * 2 / 1 + 1 = 505; stereo with 512 gives (512 - 8)
// * 2 / 2 + 1 = 505; the +1 is the header's sample.
int AdpcmSamplesPerBlock(int channels, int blockAlign)
{
    // After the 4-byte header of each channel every byte holds two samples of one channel.
    return (blockAlign - 4 * channels) * 2 / channels + 1;
}

unsigned EncodeAdpcmNibble(AdpcmState& state, short sample)
{
    int diff = sample - state.sample;
    unsigned nibble = 0;
    if (diff < 0)
    {
        nibble = 8;
        diff = -diff;
    }
    int step = AdpcmDecoder::cAdpcmStepSizeTable[state.index];
    // Successive approximation with halving steps: for a step of 16 and a diff of 27, bit 4 takes
    // 16 (11 left), bit 2 takes 8 (3 left), bit 1 fails on 4, so the nibble is 6, or 14 if the
    // diff was negative.
    for (unsigned bit = 4; bit != 0; bit >>= 1, step >>= 1)
        if (diff >= step)
        {
            nibble |= bit;
            diff -= step;
        }
    // Advancing through the decoder's own Step keeps the encoder's predicted sample and index
    // equal to what decoding the nibble yields, so the quantisation error does not build up.
    AdpcmDecoder::Step(state, nibble);
    return nibble;
}

std::string EncodeAdpcmBlock(const short* frames, int channels, int blockAlign, AdpcmState* states)
{
    ByteWriter out;
    for (int c = 0; c < channels; ++c)
    {
        // The header stores the block's first sample exactly and resets the predictor to it; only
        // the index carries over from the previous block.
        states[c].sample = frames[c];
        out.s16(states[c].sample).u8(states[c].index).u8(0);
    }
    const int samples = AdpcmSamplesPerBlock(channels, blockAlign);
    // Mono: two samples per byte, the earlier in the low nibble. Stereo: groups of eight samples
    // per channel, four bytes of the left channel, then four of the right.
    const int run = channels == 1 ? samples - 1 : 8;
    // For mono, run is samples - 1, so one pass covers the block: 505 samples make 252 bytes after
    // the 4-byte header. For stereo, each pass writes four bytes per channel; the caller's
    // (blockAlign - 8) % 8 check makes these groups fill the block exactly.
    for (int first = 1; first < samples; first += run)
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < run; i += 2)
            {
                const short* at = frames + (first + i) * channels + c;
                const unsigned low = EncodeAdpcmNibble(states[c], at[0]);
                // at[channels] is the next frame's sample of the same channel.
                const unsigned high = EncodeAdpcmNibble(states[c], at[channels]);
                out.u8(low | (high << 4));
            }
    return out.bytes();
}

std::string EncodeAdpcmWave(const std::vector<short>& interleaved, int channels, int rate, int blockAlign)
{
    if (channels < 1 || channels > 2 || blockAlign <= 4 * channels || (channels == 2 && (blockAlign - 8) % 8 != 0) ||
        interleaved.size() < static_cast<size_t>(channels) || rate <= 0)
        throw std::invalid_argument("unsupported ADPCM layout");
    const int perBlock = AdpcmSamplesPerBlock(channels, blockAlign);
    const size_t frames = interleaved.size() / channels;
    const size_t blocks = (frames + perBlock - 1) / perBlock;

    // A trailing partial frame is dropped, and silence fills the last block: 1000 mono frames at
    // 505 per block make 2 blocks of 1010 frames.
    std::vector<short> padded(interleaved.begin(), interleaved.begin() + frames * channels);
    padded.resize(blocks * perBlock * channels, 0);
    AdpcmState states[2];
    states[0].index = states[1].index = 0;
    std::string data;
    for (size_t b = 0; b < blocks; ++b)
        data += EncodeAdpcmBlock(padded.data() + b * perBlock * channels, channels, blockAlign, states);

    ByteWriter out;
    // The RIFF size counts "WAVE" (4), the fmt header and body (8 + 20), the fact chunk (8 + 4)
    // and the data header (8), plus the data.
    out.raw("RIFF").u32(4 + 8 + 20 + 8 + 4 + 8 + static_cast<long long>(data.size())).raw("WAVE");
    out.raw("fmt ").u32(20).u16(0x0011).u16(channels).u32(rate);
    // The average byte rate follows from blocks per second, rate / perBlock, times the bytes per
    // block; 4 is the bits per sample.
    out.u32(static_cast<long long>(rate) * blockAlign / perBlock).u16(blockAlign).u16(4);
    // The 2 gives the size of the extra format field that follows, which holds the samples per
    // block.
    out.u16(2).u16(perBlock);
    out.raw("fact").u32(4).u32(static_cast<long long>(frames));
    out.raw("data").u32(static_cast<long long>(data.size())).raw(data);
    return out.bytes();
}

} // namespace content
