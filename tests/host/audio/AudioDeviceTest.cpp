// The default sound output on a machine without a sound device. This executable opens OpenAL's
// default device first of all, since OpenAL chooses its output system once per process.
#include "host/AudioDevice.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{

TEST(AudioDevice, WithoutASoundDeviceFallsBackQuietlyToTheNullOutput)
{
    // No ALSA device (an empty ALSA configuration knows no "default" PCM) and no sound server.
    const auto dir = std::filesystem::temp_directory_path() / ("audio_device_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "asound.conf").close();
    setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    unsetenv("PULSE_SERVER");
    unsetenv("ALSOFT_DRIVERS");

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
    EXPECT_EQ(state, AL_STOPPED);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    std::filesystem::remove_all(dir);
}

} // namespace
