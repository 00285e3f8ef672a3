#include "host/AudioDevice.h"

#include <AL/alext.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace host
{

namespace
{

// A configuration file is outside data: what lies past this many bytes is not read.
constexpr size_t kMaxAlsoftConfBytes = 1u << 20;

std::string trimmedAlsoft(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The general block's last "drivers" of one configuration file into value; value stays as it was
// when the file is missing or names none.
void readAlsoftDrivers(const std::string& path, std::string& value)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    std::string text(kMaxAlsoftConfBytes, '\0');
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    std::istringstream in(text);
    std::string line;
    bool general = true; // the lines before the first block belong to the general one
    while (std::getline(in, line))
    {
        line = trimmedAlsoft(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        if (line[0] == '[')
        {
            std::string block = line.substr(1, line.find(']') - 1);
            std::transform(block.begin(), block.end(), block.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            general = block == "general";
            continue;
        }
        const size_t equals = line.find('=');
        if (!general || equals == std::string::npos || trimmedAlsoft(line.substr(0, equals)) != "drivers")
            continue;
        std::string drivers = trimmedAlsoft(line.substr(equals + 1));
        if (drivers.size() >= 2 && drivers.front() == '"' && drivers.back() == '"')
            drivers = drivers.substr(1, drivers.size() - 2);
        value = drivers;
    }
}

// OpenAL's configuration files in the order it reads them.
std::vector<std::string> alsoftConfigFiles()
{
    std::vector<std::string> files = {"/etc/openal/alsoft.conf"};
    std::string dirs = environmentValue("XDG_CONFIG_DIRS");
    if (dirs.empty())
        dirs = "/etc/xdg";
    // Read last to first, so that the first folder overrides the others.
    std::vector<std::string> systemFiles;
    size_t start = 0;
    while (start <= dirs.size())
    {
        const size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, colon - start);
        if (!dir.empty() && dir[0] == '/')
            systemFiles.insert(systemFiles.begin(), dir + "/alsoft.conf");
        start = colon + 1;
    }
    files.insert(files.end(), systemFiles.begin(), systemFiles.end());
    const std::string home = environmentValue("HOME");
    if (!home.empty())
        files.push_back(home + "/.alsoftrc");
    const std::string configHome = environmentValue("XDG_CONFIG_HOME");
    if (!configHome.empty())
        files.push_back(configHome + "/alsoft.conf");
    else if (!home.empty())
        files.push_back(home + "/.config/alsoft.conf");
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0)
    {
        const std::string path(program, static_cast<size_t>(length));
        files.push_back(path.substr(0, path.rfind('/') + 1) + "alsoft.conf");
    }
    const std::string named = environmentValue("ALSOFT_CONF");
    if (!named.empty())
        files.push_back(named);
    return files;
}
// ALSA's error handler and PCM calls, looked up in the library OpenAL loads itself, so that the
// program needs no link to it and runs where it is missing.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);
using AlsaPcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
using AlsaPcmClose = int (*)(void* pcm);
constexpr int kAlsaPlayback = 0;
constexpr int kAlsaNonBlocking = 1;

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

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

// Chooses OpenAL's outputs before its first use, where the user has not chosen them (in the
// environment or in OpenAL's configuration files): without an ALSA output, the sound server when
// one may run, else the null output, which mixes in time and plays nowhere. Leaving it to OpenAL
// would fill the terminal with ALSA's errors and leave no device, since OpenAL settles on one
// output system for the whole run.
void chooseOutputs()
{
    static bool chosen = false;
    if (chosen)
        return;
    chosen = true;
    if (userChoseOutputs() || alsaOutputOpens())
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

bool userChoseOutputs(std::string* drivers)
{
    std::string value;
    const char* environment = std::getenv("ALSOFT_DRIVERS");
    if (environment)
        value = environment;
    else
        for (const std::string& file : alsoftConfigFiles())
            readAlsoftDrivers(file, value);
    if (drivers)
        *drivers = value;
    return environment || !value.empty();
}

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
