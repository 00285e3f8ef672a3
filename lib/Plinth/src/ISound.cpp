/*
 * Wraps one OpenAL source per sound. CreateSource must run before the playback calls. Pause is
 * emulated by saving the sample offset and stopping the source, and Resume restores that offset.
 * The gain is this sound's volume times the master volumes of the shared static manager: the music
 * volume for music, and otherwise the sound volume times the volume of the sound's group.
 */
#include "ISound.h"

#include "CSoundManager.h"

#include <AL/alext.h>

// This pointer is shared by every sound; while it is null, ComputeGain returns the sound's own
// volume alone.
CSoundManager* ISound::s_manager = nullptr;

ISound::ISound(const char* name)
    : m_source(0), m_name(name), m_loop(false), m_paused(false), m_savedOffset(0), m_isMusic(false), m_volume(1.0f),
      m_group(0)
{
}

ISound::~ISound() {}

void ISound::CreateSource()
{
    // Clears any pending error, so the check after alGenSources reports only that call.
    alGetError();
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR)
    {
        // A zero source means there is none; DeleteSource and GetLength both return early on it.
        m_source = 0;
        return;
    }
    alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alGetError();
}

void ISound::DeleteSource()
{
    if (!m_source)
        return;
    alGetError();
    alSourceStop(m_source);
    alDeleteSources(1, &m_source);
    alGetError();
    m_source = 0;
}

float ISound::ComputeGain() const
{
    if (!s_manager)
        return m_volume;
    if (m_isMusic)
        return s_manager->GetMasterMusicVolume() * m_volume;
    return s_manager->GetMasterSoundVolume() * s_manager->GetSoundGroupVolume(m_group) * m_volume;
}

void ISound::Play(bool loop)
{
    alGetError();
    // A looping sound that is playing is left alone, so a repeated Play does not restart it; a
    // non-looping sound restarts on each call.
    if (m_loop && !m_paused)
        return;
    m_paused = false;
    m_loop = loop;
    alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(m_source);
}

void ISound::Stop()
{
    m_loop = false;
    m_paused = false;
    m_savedOffset = 0;
    alSourceStop(m_source);
}

void ISound::Pause()
{
    // Only a playing sound (state 0) is paused; an already paused sound reports 1, so its saved
    // offset is never overwritten.
    if (GetState() != 0)
        return;
    alSourcePause(m_source);
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    m_savedOffset = offset;
    // The source is stopped rather than left paused, so the saved offset and m_paused are what let
    // Resume continue.
    alSourceStop(m_source);
    m_paused = true;
}

void ISound::Resume()
{
    if (!m_paused)
        return;
    alSourcei(m_source, AL_SAMPLE_OFFSET, m_savedOffset);
    alSourcePlay(m_source);
    m_paused = false;
}

void ISound::Rewind()
{
    alSourceStop(m_source);
    alSourceRewind(m_source);
    m_paused = false;
}

int ISound::GetState()
{
    // Pause stops the source and keeps the position itself, so the flag tells a paused sound: read
    // from the source alone, a paused sound would say it was stopped (2), and a caller that starts
    // stopped sounds again would play it from the beginning instead of resuming it.
    if (m_paused)
        return 1;
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return 0;
    if (state == AL_PAUSED)
        return 1;
    return 2;
}

void ISound::SetVolume(float volume)
{
    // A negative volume keeps the previous volume but still reapplies the gain, which refreshes
    // the sound after a master volume changes.
    if (volume >= 0.0f)
        m_volume = volume;
    alSourcef(m_source, AL_GAIN, ComputeGain());
}

void ISound::SetPitch(float pitch)
{
    alSourcef(m_source, AL_PITCH, pitch);
}

void ISound::SetPosition(const irr::core::vector3d<float>& position)
{
    alSource3f(m_source, AL_POSITION, position.X, position.Y, position.Z);
}

float ISound::GetLength()
{
    if (!m_source)
        return 0.0f;
    ALint buffer = 0;
    alGetSourcei(m_source, AL_BUFFER, &buffer);
    if (buffer <= 0)
        return 0.0f;
    ALint size = 0, channels = 0, bits = 0, frequency = 0;
    const ALuint name = static_cast<ALuint>(buffer);
    alGetBufferi(name, AL_SIZE, &size);
    alGetBufferi(name, AL_CHANNELS, &channels);
    alGetBufferi(name, AL_BITS, &bits);
    alGetBufferi(name, AL_FREQUENCY, &frequency);
    alGetError();
    if (size <= 0 || channels <= 0 || bits <= 0 || frequency <= 0)
        return 0.0f;
    // Seconds are sample frames over the frequency, computed in integers first: 176400 bytes, 2
    // channels, 16 bits at 44100 Hz gives 176400/2*8/16 = 44100 frames, which is 1.0 s.
    return static_cast<float>(size / channels * 8 / bits) / static_cast<float>(frequency);
}
