// Opening the sound output: OpenAL's default device, or its loopback device, which plays nowhere
// and whose mix the caller renders itself (headless runs and tests).
#pragma once

#include <AL/alc.h>

namespace host
{

//! The default output, or the loopback device; null when none can be opened. Without a sound
//! device (and unless ALSOFT_DRIVERS chooses otherwise) the default output is OpenAL's null
//! output, announced by one log line, and ALSA's own error messages are kept off the terminal.
ALCdevice* openAudioDevice(bool loopback);

//! A context on the device mixing at the given rate without an output limiter (a loopback device
//! mixes 16-bit stereo). Null when refused; the caller checks the device's error state as well.
ALCcontext* createAudioContext(ALCdevice* device, bool loopback, int frequency);

//! Pulls frames of a loopback device's mix into out (interleaved 16-bit stereo, 2 × frames
//! samples). False when the device is null or cannot render.
bool renderAudio(ALCdevice* device, short* out, int frames);

} // namespace host
