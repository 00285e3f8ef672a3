// The default sound output on a machine without a sound device, and with the user's own choice of
// outputs. Each suite runs in a process of its own and opens OpenAL's default device first of all,
// since OpenAL chooses its output system once per process.
#include "host/AudioDevice.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{

//! No ALSA device (an empty ALSA configuration knows no "default" PCM), no sound server and no
//! OpenAL configuration of the user's, in a temporary folder.
class NoSoundDevice
{
public:
    NoSoundDevice() { std::ofstream(m_folder.path("asound.conf")).close(); }
    std::string path(const std::string& name) const { return m_folder.path(name); }

private:
    test_support::TempFolder m_folder;
    test_support::ScopedEnv m_alsa{"ALSA_CONFIG_PATH", m_folder.path("asound.conf").c_str()};
    test_support::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", m_folder.root().c_str()};
    test_support::ScopedEnv m_pulse{"PULSE_SERVER", nullptr};
    test_support::ScopedEnv m_drivers{"ALSOFT_DRIVERS", nullptr};
    test_support::ScopedEnv m_home{"HOME", m_folder.root().c_str()};
    test_support::ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_folder.path("config").c_str()};
    test_support::ScopedEnv m_configDirs{"XDG_CONFIG_DIRS", m_folder.path("xdg").c_str()};
    test_support::ScopedEnv m_named{"ALSOFT_CONF", nullptr};
};

//! Plays a short silence through the context's device and waits until it has played.
ALint PlaySilence()
{
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alGenSources(1, &source);
    const short silence[441] = {};
    alBufferData(buffer, AL_FORMAT_MONO16, silence, sizeof silence, 44100);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(source);
    ALint state = AL_PLAYING;
    for (int i = 0; i < 200 && state == AL_PLAYING; ++i)
    {
        usleep(5000);
        alGetSourcei(source, AL_SOURCE_STATE, &state);
    }
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    return state;
}

TEST(AudioDevice, WithoutASoundDeviceFallsBackQuietlyToTheNullOutput)
{
    NoSoundDevice machine;

    testing::internal::CaptureStderr();
    ALCdevice* device = host::openAudioDevice(false);
    ALCcontext* context = host::createAudioContext(device, false, 44100);
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_NE(device, nullptr);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(log, "sound: no sound device; the game plays silently\n");
    EXPECT_STREQ(std::getenv("ALSOFT_DRIVERS"), "null");

    // The null output mixes in time: a source plays and ends.
    ASSERT_TRUE(alcMakeContextCurrent(context));
    EXPECT_EQ(PlaySilence(), AL_STOPPED);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

// Outputs the user chose in OpenAL's own configuration are kept, though no sound device is there:
// here OpenAL's file writer, which plays into the file the configuration names.
TEST(AudioDeviceUserConfiguration, TheOutputsOfTheUsersConfigurationAreKept)
{
    NoSoundDevice machine;
    const std::string out = machine.path("out.wav");
    test_support::writeBytes(machine.path("config/alsoft.conf"), "drivers = wave\n[wave]\nfile = " + out + "\n");

    testing::internal::CaptureStderr();
    ALCdevice* device = host::openAudioDevice(false);
    ALCcontext* context = host::createAudioContext(device, false, 44100);
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_NE(device, nullptr);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(log.find("no sound device"), std::string::npos) << log;
    EXPECT_EQ(std::getenv("ALSOFT_DRIVERS"), nullptr);
    ASSERT_TRUE(alcMakeContextCurrent(context));
    EXPECT_EQ(PlaySilence(), AL_STOPPED);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);

    const std::string written = test_support::readBytes(out);
    ASSERT_GT(written.size(), 44u) << "the file writer wrote nothing";
    EXPECT_EQ(written.substr(0, 4), "RIFF");
    EXPECT_EQ(written.substr(8, 4), "WAVE");
}

} // namespace
