// CSoundWav: a PCM WAVE file (8 or 16 bits, mono or stereo) decoded whole into one buffer.
#pragma once

#include "IStaticSound.h"

class CSoundWav : public IStaticSound
{
public:
    //! Loads the file at once. A missing or unreadable file leaves a silent sound (one log line).
    explicit CSoundWav(const char* name);
    ~CSoundWav() override;

    void Load() override;
    void Unload() override;
};
