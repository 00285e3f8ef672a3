#include "GlobalServices.h"

#include "host/Clock.h"
#include "host/DeviceFacts.h"

#include <cstdint>

unsigned int g_nRandomSeed = 0;

namespace
{
// The OS version as a number, worked out again when the device facts change. Not read yet while
// negative.
float s_osVersion = -1.0f;
unsigned s_osVersionRevision = 0;

uint32_t nextSeed()
{
    g_nRandomSeed = static_cast<uint32_t>(g_nRandomSeed * 1664525u + 1013904223u);
    return g_nRandomSeed;
}

// One clock's origin: the second of its first reading.
struct ClockOrigin
{
    bool set = false;
    int64_t seconds = 0;

    // Whole seconds elapsed since the origin, fixing the origin on the first call.
    int64_t elapsedSeconds(const host::ClockTime& now)
    {
        if (!set)
        {
            seconds = now.seconds;
            set = true;
        }
        return now.seconds - seconds;
    }
};

ClockOrigin s_millisOrigin;
ClockOrigin s_microsOrigin;
} // namespace

void setRand(int seed)
{
    g_nRandomSeed = static_cast<unsigned int>(seed);
}

int getRand(int low, int high)
{
    const uint32_t r = nextSeed() >> 16;
    if (high < low)
        return low;
    // In 64 bits so that the widest int range neither overflows nor divides by zero.
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    return static_cast<int>(low + static_cast<int64_t>(r % span));
}

float getRand(float low, float high)
{
    const uint32_t r = nextSeed() >> 16;
    return low + ((high - low) * 1.5259022e-05f) * static_cast<float>(r);
}

unsigned int GetCurrentTimeMiliseconds()
{
    const host::ClockTime now = host::Clock::now();
    const int64_t ms = s_millisOrigin.elapsedSeconds(now) * 1000 + now.microseconds / 1000;
    return static_cast<unsigned int>(static_cast<uint64_t>(ms));
}

unsigned int GetCurrentTimeMicroseconds()
{
    const host::ClockTime now = host::Clock::now();
    const int64_t us = s_microsOrigin.elapsedSeconds(now) * 1000000 + now.microseconds;
    return static_cast<unsigned int>(static_cast<uint64_t>(us));
}

float GVersionTextToFloat(const char* text)
{
    // A version part longer than this is not a version; the cap keeps the sum finite.
    const int maxDigits = 9;
    if (!text)
        return 0.0f;
    double whole = 0.0;
    int digits = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (digits++ < maxDigits)
            whole = whole * 10.0 + (*p - '0');
    double fraction = 0.0;
    if (digits > 0 && *p == '.')
    {
        double scale = 1.0;
        digits = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p)
            if (digits++ < maxDigits)
            {
                fraction = fraction * 10.0 + (*p - '0');
                scale *= 10.0;
            }
        fraction /= scale;
    }
    return static_cast<float>(whole + fraction);
}

float GGetOSVersionAsFloat()
{
    const unsigned revision = host::DeviceFacts::revision();
    if (s_osVersion < 0.0f || revision != s_osVersionRevision)
    {
        s_osVersion = GVersionTextToFloat(host::DeviceFacts::osVersion().c_str());
        s_osVersionRevision = revision;
    }
    return s_osVersion;
}

int GGetOpenGLESVersion()
{
    return host::DeviceFacts::glesVersion();
}

void find_and_replace(std::string& text, std::string pattern, std::string replacement)
{
    if (pattern.empty())
        return;
    std::string::size_type pos = 0;
    while ((pos = text.find(pattern, pos)) != std::string::npos)
    {
        text.replace(pos, pattern.size(), replacement);
        pos += replacement.size();
    }
}
