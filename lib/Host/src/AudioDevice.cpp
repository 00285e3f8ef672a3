#include "host/AudioDevice.h"

#include <AL/alext.h>

namespace host
{

ALCdevice* openAudioDevice(bool loopback)
{
    if (!loopback)
        return alcOpenDevice(nullptr);
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open ? open(nullptr) : nullptr;
}

ALCcontext* createAudioContext(ALCdevice* device, bool loopback, int frequency)
{
    if (!device)
        return nullptr;
    ALCint attributes[] = {ALC_FREQUENCY, frequency, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0, 0, 0, 0, 0};
    if (loopback)
    {
        attributes[4] = ALC_FORMAT_CHANNELS_SOFT;
        attributes[5] = ALC_STEREO_SOFT;
        attributes[6] = ALC_FORMAT_TYPE_SOFT;
        attributes[7] = ALC_SHORT_SOFT;
    }
    return alcCreateContext(device, attributes);
}

bool renderAudio(ALCdevice* device, short* out, int frames)
{
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!render || !device || frames < 0)
        return false;
    render(device, out, frames);
    return true;
}

} // namespace host
