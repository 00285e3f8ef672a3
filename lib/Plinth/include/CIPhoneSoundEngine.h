// CIPhoneSoundEngine: owns the OpenAL device and context and drives the audio session. Created and
// initialised by the sound manager; suspended on interruption and around changes of music source,
// and resumed with the ambient category.
#pragma once

#include "ISoundEngine.h"
#include "IVideoListener.h"

#include <AL/alc.h>

class ISoundPackDef;

class CIPhoneSoundEngine : public ISoundEngine, public IVideoListener
{
public:
    //! The mixer's output rate.
    static constexpr int kMixerRate = 44100;

    //! Registers the engine with the device as a video listener (when there is a device).
    explicit CIPhoneSoundEngine(ISoundPackDef* packDef);
    //! Unregisters from the device and closes OpenAL.
    virtual ~CIPhoneSoundEngine();

    CIPhoneSoundEngine(const CIPhoneSoundEngine&) = delete;
    CIPhoneSoundEngine& operator=(const CIPhoneSoundEngine&) = delete;

    //! Initialises the audio session (ambient, active) and opens the device and a context mixing
    //! at 44100 Hz, made current. Failures are printed and the engine goes on with what it has.
    void Init() override;
    //! Session inactive, context closed and device closed.
    void DeInit() override;
    void Suspend() override;
    void Resume(unsigned long category) override;

    //! A movie has taken over the audio session: suspend and resume with the ambient category.
    void OnVideoFinished() override;

    ALCdevice* GetDevice() const { return m_device; }
    ALCcontext* GetContext() const { return m_context; }

    //! Mixes into OpenAL's loopback device instead of the default output, for headless runs and
    //! tests: nothing is played, the owner pulls the mix (interleaved 16-bit stereo at 44100 Hz)
    //! with alcRenderSamplesSOFT. Takes effect at the next Init that opens a device.
    static void UseLoopbackDevice(bool loopback);
    static bool IsUsingLoopbackDevice();

private:
    unsigned int m_otherAudio;
    ISoundPackDef* m_packDef;
    ALCdevice* m_device;
    ALCcontext* m_context;
};
