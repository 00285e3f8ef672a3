// The IMA ADPCM tables and the per-nibble step shared by the framework's ADPCM decoders.
#pragma once

#include "io/LittleEndian.h"
#include "msadpcm/AdpcmState.h"

class AdpcmDecoder
{
public:
    static const irr::s16 cAdpcmStepSizeTable[89];
    static const irr::s8 cAdpcmIndexTable[16];

    //! Loads a channel's state from its 4-byte block header (sample, step index, reserved) and
    //! returns the header sample, the channel's first output sample. A step index past the table
    //! is clamped to its last entry.
    static irr::s16 LoadHeader(AdpcmState& state, const irr::u8* header)
    {
        state.sample = static_cast<irr::s16>(irr::io::readLE16(header));
        state.index = header[2] > 88 ? 88 : header[2];
        state.reserved = header[3];
        return state.sample;
    }

    //! Decodes one 4-bit code against the channel's state and returns the new sample.
    static irr::s16 Step(AdpcmState& state, unsigned nibble)
    {
        const int step = cAdpcmStepSizeTable[state.index];
        int diff = step >> 3;
        if (nibble & 4)
            diff += step;
        if (nibble & 2)
            diff += step >> 1;
        if (nibble & 1)
            diff += step >> 2;
        int sample = state.sample;
        if (nibble & 8)
        {
            sample -= diff;
            if (sample < -32768)
                sample = -32768;
        }
        else
        {
            sample += diff;
            if (sample > 32767)
                sample = 32767;
        }
        int index = state.index + cAdpcmIndexTable[nibble & 15];
        if (index < 0)
            index = 0;
        else if (index > 88)
            index = 88;
        state.sample = static_cast<irr::s16>(sample);
        state.index = static_cast<irr::u8>(index);
        return state.sample;
    }
};
