// Sound through OpenAL's loopback device: the mix rendered into memory instead of played, and the
// sound files the tests play, made by sox at test time.
#pragma once

#include <AL/alc.h>

#include <string>
#include <vector>

namespace test_support
{
//! Mixes into OpenAL's loopback device (16-bit stereo at 44100 Hz) from now on.
void UseLoopback();

//! Pulls `frames` frames of the mix of the device: interleaved left and right samples.
std::vector<short> Render(ALCdevice* device, int frames);

//! The frames of one frame of the game at 30 per second.
constexpr int kFramesPerTick = 1470;

//! Makes `path` with sox: `synth` (sox's synth arguments, e.g. "1 sine 440") at the rate and
//! channel count, coded as IMA ADPCM. With `blockPerRate` the block size grows with the rate
//! (256 bytes below 12 kHz·channel, 512 below 23 kHz, 1024 below 44 kHz, else 2048); otherwise
//! every channel gets 256 bytes per block and the fact chunk holds the exact frame count.
//! Fails the test (and returns false) when sox fails.
bool MakeAdpcmFile(const std::string& path, int rate, int channels, const std::string& synth, bool blockPerRate);

//! Makes a PCM WAVE file with sox.
bool MakePcmFile(const std::string& path, int rate, int channels, int bits, const std::string& synth);
} // namespace test_support
