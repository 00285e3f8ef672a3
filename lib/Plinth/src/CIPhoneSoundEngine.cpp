/*
 * Runs the OpenAL device and context and the platform audio session for the game's sound. Init
 * sets the session to the ambient category, opens the device (a loopback one when
 * UseLoopbackDevice(true) came first) and its context, and makes the context current. Suspend and
 * Resume release and restore both around interruptions. DeInit releases the music player's audio
 * and closes both. The engine also listens for videos ending, then suspends and resumes with the
 * ambient category.
 */
#include "CIPhoneSoundEngine.h"

#include "Device.h"
#include "GlobalServices.h"
#include "CMediaPlayer.h"
#include "CSoundManager.h"
#include "ISound.h"

#include "host/AudioDevice.h"
#include "host/AudioSession.h"
#include "host/MusicPlayer.h"

#include <AL/al.h>

#include <atomic>
#include <cstdio>

namespace
{
// Shared by all engines and read only when Init opens a device, so a change takes effect for the
// next device opened.
std::atomic<bool> s_loopback{false};

const unsigned long kAmbient = host::fourCharCode("ambi");

bool AlcFailed(ALCdevice* device)
{
    // alcGetError also clears the device's error, so each check sees only errors raised since the
    // previous one.
    return alcGetError(device) != ALC_NO_ERROR;
}

} // namespace

CIPhoneSoundEngine::CIPhoneSoundEngine(ISoundPackDef* packDef)
    : m_otherAudio(0), m_packDef(packDef), m_device(nullptr), m_context(nullptr)
{
    if (Device::s_instance)
        Device::s_instance->AddVideoListener(this);
}

CIPhoneSoundEngine::~CIPhoneSoundEngine()
{
    if (Device::s_instance)
        Device::s_instance->RemoveVideoListener(this);
    // The destructor runs DeInit only when a device or context is still open.
    if (m_device || m_context)
        DeInit();
}

void CIPhoneSoundEngine::UseLoopbackDevice(bool loopback)
{
    s_loopback = loopback;
}

bool CIPhoneSoundEngine::IsUsingLoopbackDevice()
{
    return s_loopback;
}

void CIPhoneSoundEngine::Init()
{
    alGetError();
    host::AudioSession::initialize();
    const bool musicEnabled = ISound::s_manager && ISound::s_manager->IsMusicEnabled();
    // The other-audio flag is taken only when the game's music is off; otherwise it keeps its
    // earlier value.
    if (!musicEnabled)
        m_otherAudio = host::AudioSession::otherAudioIsPlaying() ? 1 : 0;
    host::AudioSession::setCategory(static_cast<uint32_t>(kAmbient));
    host::AudioSession::setActive(true);

    // The device and context are each made once; a second Init reuses them and only remakes the
    // context current.
    if (!m_device)
    {
        m_device = host::openAudioDevice(s_loopback);
        if (!m_device)
            std::printf("Error creating device\n");
    }
    if (!m_context && m_device)
    {
        // The mixer runs at 44100 Hz and, like the platform's, without a limiter on its output.
        m_context = host::createAudioContext(m_device, s_loopback, kMixerRate);
        if (!m_context || AlcFailed(m_device))
            std::printf("Error creating context\n");
    }
    // The game's music is on: the device's music player (OS 3.0 and later) stops for it.
    if (musicEnabled && GGetOSVersionAsFloat() >= 3.0f && Device::s_instance)
        Device::s_instance->GetMediaPlayer()->Stop();
    // Runs even after a failed device or context; failures along the way are only printed, never
    // returned.
    if (!alcMakeContextCurrent(m_context) || AlcFailed(m_device))
        std::printf("Error in alcMakeContextCurrent\n");
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alGetError();
}

void CIPhoneSoundEngine::Suspend()
{
    host::AudioSession::setActive(false);
    // The context stops being current before it is suspended, and Resume makes it current again
    // before processing resumes.
    alcMakeContextCurrent(nullptr);
    if (m_context)
        alcSuspendContext(m_context);
    if (m_device && AlcFailed(m_device))
        std::printf("Error at CIPhoneSoundEngine::SuspendContext()\n");
}

void CIPhoneSoundEngine::Resume(unsigned long category)
{
    host::AudioSession::setCategory(static_cast<uint32_t>(category));
    host::AudioSession::setActive(true);
    alcMakeContextCurrent(m_context);
    if (m_context)
        alcProcessContext(m_context);
    if (m_device && AlcFailed(m_device))
        std::printf("Error at CIPhoneSoundEngine::RestoreContext()\n");
}

void CIPhoneSoundEngine::DeInit()
{
    host::AudioSession::setActive(false);
    alGetError();
    host::MusicPlayer::releaseAllAudio();
    alcMakeContextCurrent(nullptr);
    if (m_context)
        alcDestroyContext(m_context);
    m_context = nullptr;
    // A failed close is printed, but the pointer is cleared anyway, so the destructor does not
    // close the device again.
    if (m_device && !alcCloseDevice(m_device))
        std::printf("Error at CIPhoneSoundEngine::DeInit()\n");
    m_device = nullptr;
}

void CIPhoneSoundEngine::OnVideoFinished()
{
    Suspend();
    Resume(kAmbient);
}
