// Small global services of the framework: the shared random generator, the millisecond and
// microsecond clocks, the OS and OpenGL ES versions and text replacement.
#pragma once

#include <string>

//! State of the one shared linear congruential generator (0 until seeded).
extern unsigned int g_nRandomSeed;

//! Seeds the shared generator.
void setRand(int seed);

//! Advances the generator once and returns a value in low … high, both included.
//! An empty range (high < low) yields low.
int getRand(int low, int high);

//! Advances the generator once and returns a value in low … high, both bounds reachable.
float getRand(float low, float high);

//! Milliseconds counted from the start of the clock second of the first call, so the first
//! value lies in 0 … 999. The framework's time base for frames and state times.
unsigned int GetCurrentTimeMiliseconds();

//! Microseconds counted from the start of the clock second of this clock's own first call.
//! Wraps after about 71 minutes: use it for differences over short spans only.
unsigned int GetCurrentTimeMicroseconds();

//! The leading number of the device's OS version (host::DeviceFacts::osVersion: "3.1.3" gives
//! 3.1); cached until a device fact is set or reset.
float GGetOSVersionAsFloat();

//! The leading "major.minor" number of a version text; 0 when the text starts with no digit.
float GVersionTextToFloat(const char* text);

//! The highest OpenGL ES API the platform can make a context for (host::DeviceFacts::glesVersion:
//! 2 or 1, probed on first use).
int GGetOpenGLESVersion();

//! Replaces every occurrence of pattern in text by replacement, scanning left to right.
//! Inserted text is never searched again, so a replacement containing the pattern is safe.
//! An empty pattern changes nothing.
void find_and_replace(std::string& text, std::string pattern, std::string replacement);
