// IStaticSound: a sound decoded whole into one OpenAL buffer at construction.
#pragma once

#include "ISound.h"

#include <cstdio>

class IStaticSound : public ISound
{
public:
    explicit IStaticSound(const char* name) : ISound(name), m_buffer(0) {}

    virtual void Load() = 0;
    virtual void Unload() = 0;

protected:
    //! Generates the source and the buffer and opens the file; null (with one log line when the
    //! file is missing) when there is no OpenAL context or no file. The caller closes the file.
    FILE* BeginLoad();
    //! Deletes the source, then the buffer.
    void DeleteSourceAndBuffer();
    //! Fills the buffer with 16-bit or 8-bit PCM and attaches it to the source.
    void SetBufferData(int channels, int bits, const void* data, int bytes, int rate);

    ALuint m_buffer;
};
