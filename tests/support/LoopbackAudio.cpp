/*
 * Test helpers that switch the sound engine to OpenAL's loopback device, pull its rendered mix
 * into memory, and make sound files by running sox. An ADPCM file is made in two steps: sox first
 * writes a 16-bit PCM WAVE beside the target, then recodes it. A sox failure is recorded as a
 * nonfatal test failure and also returned as false, so callers can stop early.
 */
#include "support/LoopbackAudio.h"

#include "host/AudioDevice.h"

#include "CIPhoneSoundEngine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <AL/alext.h>

#include <cstdio>

namespace test_support
{
void UseLoopback()
{
    CIPhoneSoundEngine::UseLoopbackDevice(true);
}

std::vector<short> Render(ALCdevice* device, int frames)
{
    // Two shorts per frame, because the loopback mix is interleaved stereo; 1470 frames give 2940
    // samples. If rendering fails, the test is marked failed but the zero-filled buffer is still
    // returned.
    std::vector<short> out(static_cast<size_t>(frames) * 2);
    if (!host::renderAudio(device, out.data(), frames))
        ADD_FAILURE() << "no loopback device";
    return out;
}

bool MakeAdpcmFile(const std::string& path, int rate, int channels, const std::string& synth, bool blockPerRate)
{
    const std::string pcm = path + ".in.wav";
    if (!MakePcmFile(pcm, rate, channels, 16, synth))
        return false;
    // Both writers tell the container from the extension: write a .wav and rename it.
    const std::string wav = path + ".out.wav";
    // With blockPerRate, sox writes through its libsndfile handler; otherwise its own WAVE writer
    // does the coding.
    const std::string writer = blockPerRate ? " -t sndfile" : "";
    const std::string cmd = "sox -V1 '" + pcm + "'" + writer + " -e ima-adpcm '" + wav + "'";
    const int status = runCommand(cmd);
    EXPECT_EQ(status, 0) << cmd;
    // The rename runs only after sox succeeds, so path never receives a half-made file.
    return status == 0 && std::rename(wav.c_str(), path.c_str()) == 0;
}

bool MakePcmFile(const std::string& path, int rate, int channels, int bits, const std::string& synth)
{
    // -n gives sox no input file, so synth generates all the audio; the single quotes keep a path
    // with spaces as one shell argument.
    const std::string cmd = "sox -V1 -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b " +
                            std::to_string(bits) + " '" + path + "' synth " + synth;
    const int status = runCommand(cmd);
    EXPECT_EQ(status, 0) << cmd;
    return status == 0;
}
} // namespace test_support
