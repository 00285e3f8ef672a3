// CMSWavStreamedSound: a stream over an IMA ADPCM WAVE file (".msadpcm").
#pragma once

#include "CStreamedSound.h"
#include "msadpcm/WaveHeaders.h"

class CMSWavStreamedSound : public CStreamedSound
{
public:
    //! Opens the file and prepares the decoder and buffers. A file that is missing, malformed or
    //! not IMA ADPCM gives a silent stream that stays stopped (one log line).
    explicit CMSWavStreamedSound(const char* name);
    ~CMSWavStreamedSound() override;

private:
    RiffHeader m_riffHeader;
    FormatHeader m_formatHeader;
};
