/*
 * Start switches the sound engine to the loopback device and installs an after-tick callback that
 * turns each tick's seconds into 44100 Hz sample frames and renders them; Stop removes the
 * callback and switches the engine back.
 */
#include "iphone/VirtualTimeSound.h"

#include "CIPhoneSoundEngine.h"

#include "host/AudioDevice.h"
#include "host/FrameTimer.h"

#include <AL/alc.h>

#include <memory>
#include <vector>

namespace VirtualTimeSound
{
void Start()
{
    CIPhoneSoundEngine::UseLoopbackDevice(true);
    auto owed = std::make_shared<double>(0.0);
    auto scratch = std::make_shared<std::vector<short>>();
    host::FrameTimer::main().setAfterTick(
        [owed, scratch](double seconds)
        {
            ALCcontext* context = alcGetCurrentContext();
            ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
            *owed += seconds * 44100.0;
            // The fraction carries over in owed: a 0.01 s tick gives 441 frames, and 1.5 owed
            // frames render 1 and keep 0.5.
            const int frames = static_cast<int>(*owed);
            *owed -= frames;
            scratch->resize(static_cast<size_t>(frames) * 2);
            if (device && frames > 0)
                host::renderAudio(device, scratch->data(), frames);
        });
}

void Stop()
{
    host::FrameTimer::main().setAfterTick(nullptr);
    CIPhoneSoundEngine::UseLoopbackDevice(false);
}
} // namespace VirtualTimeSound
