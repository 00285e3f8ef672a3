// CSoundOgg: an Ogg Vorbis file (mono or stereo) decoded whole into one 16-bit buffer.
#pragma once

#include "IStaticSound.h"

class CSoundOgg : public IStaticSound
{
public:
    //! Loads the file at once. A missing or invalid file leaves a silent sound (one log line).
    explicit CSoundOgg(const char* name);
    ~CSoundOgg() override;

    void Load() override;
    void Unload() override;

    //! The most decoded bytes kept: a longer stream is cut there (static sounds are short effects).
    static constexpr unsigned int kMaxDecodedBytes = 64u << 20;
};
