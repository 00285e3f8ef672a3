// Opening the sound output: OpenAL's default device, or its loopback device, which plays nowhere
// and whose mix the caller renders itself (headless runs and tests). OpenAL reads its own
// configuration files; the default device's outputs are chosen here only for a user who chose none.
#pragma once

#include <AL/alc.h>

#include <string>

namespace host
{

//! The default output, or the loopback device; null when none can be opened. Without a sound
//! device (and unless the user chose OpenAL's outputs: userChoseOutputs()) the default output is
//! OpenAL's null output, announced by one log line, and ALSA's own error messages are kept off the
//! terminal.
ALCdevice* openAudioDevice(bool loopback);

//! Whether the user chose OpenAL's outputs, and *drivers the list chosen: the ALSOFT_DRIVERS
//! variable when set (even empty), else the last "drivers" value of the general block (the lines
//! before any block, or "[general]") of OpenAL's configuration files, read in OpenAL's order, each
//! overriding the ones before: /etc/openal/alsoft.conf, alsoft.conf in each folder of
//! XDG_CONFIG_DIRS (/etc/xdg when unset; the first folder counts most), ~/.alsoftrc,
//! $XDG_CONFIG_HOME/alsoft.conf (~/.config/alsoft.conf when unset), alsoft.conf beside the program,
//! then the file ALSOFT_CONF names. An empty value from the files is no choice ("drivers =" leaves
//! the order to OpenAL).
bool userChoseOutputs(std::string* drivers = nullptr);

//! A context on the device mixing at the given rate without an output limiter (a loopback device
//! mixes 16-bit stereo). Null when refused; the caller checks the device's error state as well.
ALCcontext* createAudioContext(ALCdevice* device, bool loopback, int frequency);

//! Pulls frames of a loopback device's mix into out (interleaved 16-bit stereo, 2 × frames
//! samples). False when the device is null or cannot render.
bool renderAudio(ALCdevice* device, short* out, int frames);

} // namespace host
