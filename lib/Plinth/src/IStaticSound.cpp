/*
 * Loads a static sound in steps. BeginLoad creates the source and a buffer and opens the named
 * file. The caller reads the file and passes the decoded samples to SetBufferData, which uploads
 * them and attaches the buffer to the source. DeleteSourceAndBuffer releases both.
 */
#include "IStaticSound.h"

FILE* IStaticSound::BeginLoad()
{
    CreateSource();
    if (!m_source)
        return nullptr;
    alGetError();
    alGenBuffers(1, &m_buffer);
    if (alGetError() != AL_NO_ERROR)
    {
        m_buffer = 0;
        DeleteSource();
        return nullptr;
    }
    // When the file cannot be opened, the source and buffer stay allocated; DeleteSourceAndBuffer
    // frees them.
    FILE* file = m_name ? std::fopen(m_name, "rb") : nullptr;
    if (!file)
        std::printf("%s not found!\n", m_name ? m_name : "(null)");
    return file;
}

void IStaticSound::DeleteSourceAndBuffer()
{
    DeleteSource();
    if (m_buffer)
    {
        alGetError();
        alDeleteBuffers(1, &m_buffer);
        alGetError();
        m_buffer = 0;
    }
}

void IStaticSound::SetBufferData(int channels, int bits, const void* data, int bytes, int rate)
{
    // Any bit depth other than 8 selects a 16-bit format, and any channel count other than 1
    // selects stereo.
    const ALenum format = bits == 8 ? (channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8)
                                    : (channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
    alGetError();
    alBufferData(m_buffer, format, data, bytes, rate);
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
    alGetError();
}
