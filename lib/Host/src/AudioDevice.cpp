#include "host/AudioDevice.h"

#include <AL/alext.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace host
{

namespace
{

// ALSA's error handler and PCM calls, looked up in the library OpenAL loads itself, so that the
// program needs no link to it and runs where it is missing.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);
using AlsaPcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
using AlsaPcmClose = int (*)(void* pcm);
constexpr int kAlsaPlayback = 0;
constexpr int kAlsaNonBlocking = 1;

void quietAlsa(const char*, int, const char*, int, const char*, ...)
{
}

// Whether ALSA's default output opens, asked with ALSA's messages silenced. Unknown (true) when
// ALSA is not there: OpenAL then cannot use it either and prints nothing of it.
bool alsaOutputOpens()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return true;
    auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    auto pcmOpen = reinterpret_cast<AlsaPcmOpen>(dlsym(alsa, "snd_pcm_open"));
    auto pcmClose = reinterpret_cast<AlsaPcmClose>(dlsym(alsa, "snd_pcm_close"));
    bool opens = true;
    if (setHandler && pcmOpen && pcmClose)
    {
        setHandler(quietAlsa);
        void* pcm = nullptr;
        opens = pcmOpen(&pcm, "default", kAlsaPlayback, kAlsaNonBlocking) == 0;
        if (opens)
            pcmClose(pcm);
        setHandler(nullptr);
    }
    // Kept loaded: unloading ALSA under OpenAL, which may hold it too, gains nothing.
    return opens;
}

// Whether a sound server may take the sound in ALSA's place: one is named, or its socket is there.
bool soundServerMayRun()
{
    if (std::getenv("PULSE_SERVER"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && access((std::string(runtime) + "/pulse/native").c_str(), F_OK) == 0;
}

// Chooses OpenAL's outputs before its first use, where the user has not chosen them: without an
// ALSA output, the sound server when one may run, else the null output, which mixes in time and
// plays nowhere. Leaving it to OpenAL would fill the terminal with ALSA's errors and leave no
// device, since OpenAL settles on one output system for the whole run.
void chooseOutputs()
{
    static bool chosen = false;
    if (chosen)
        return;
    chosen = true;
    if (std::getenv("ALSOFT_DRIVERS") || alsaOutputOpens())
        return;
    if (soundServerMayRun())
    {
        setenv("ALSOFT_DRIVERS", "pulse,null", 1);
        return;
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::fprintf(stderr, "sound: no sound device; the game plays silently\n");
}

} // namespace

ALCdevice* openAudioDevice(bool loopback)
{
    if (!loopback)
    {
        chooseOutputs();
        return alcOpenDevice(nullptr);
    }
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
