#include "OsServices.h"

#include "host/Clock.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace irr
{
namespace os
{

// ---- Timer ----

u32 Timer::StaticTime = 0;
u32 Timer::StartRealTime = 0;
u32 Timer::LastVirtualTime = 0;
f32 Timer::VirtualTimerSpeed = 1.0f;
s32 Timer::VirtualTimerStopCounter = 0;

u32 Timer::getRealTime()
{
    // Milliseconds of the monotonic host clock, kept in 32 bits: differences survive the wrap.
    return static_cast<u32>(host::Clock::nowMillis());
}

void Timer::initTimer()
{
    restartFromNow();
}

u32 Timer::getTime()
{
    if (VirtualTimerStopCounter != 0)
        return LastVirtualTime;

    // Speed is never negative, so the product is too; it wraps like the real time does.
    const f64 elapsed = static_cast<f64>(static_cast<u32>(StaticTime - StartRealTime)) * VirtualTimerSpeed;
    const u64 scaled = static_cast<u64>(std::fmod(elapsed, 4294967296.0));
    return LastVirtualTime + static_cast<u32>(scaled);
}

void Timer::setTime(u32 time)
{
    restartFromNow();
    LastVirtualTime = time;
}

void Timer::stopTimer()
{
    if (VirtualTimerStopCounter == 0)
        freezeVirtualTime();
    --VirtualTimerStopCounter;
    // A stop that balances an earlier unmatched start runs the clock again from now.
    if (VirtualTimerStopCounter == 0)
        restartFromNow();
}

void Timer::startTimer()
{
    // A start without a stop also stops the clock: keep the virtual time it had reached.
    if (VirtualTimerStopCounter == 0)
        freezeVirtualTime();
    ++VirtualTimerStopCounter;
    if (VirtualTimerStopCounter == 0)
        restartFromNow();
}

void Timer::setSpeed(f32 speed)
{
    LastVirtualTime = getTime();
    restartFromNow();
    // Also refuses NaN, which would make every later virtual time meaningless.
    VirtualTimerSpeed = speed >= 0.0f ? speed : 0.0f;
}

f32 Timer::getSpeed()
{
    return VirtualTimerSpeed;
}

bool Timer::isStopped()
{
    return VirtualTimerStopCounter != 0;
}

void Timer::tick()
{
    StaticTime = getRealTime();
}

void Timer::freezeVirtualTime()
{
    LastVirtualTime = getTime();
}

void Timer::restartFromNow()
{
    StaticTime = getRealTime();
    StartRealTime = StaticTime;
}

// ---- Printer ----

ILogger* Printer::Logger = nullptr;

void Printer::log(const c8* text, ELOG_LEVEL ll)
{
    if (Logger)
        Logger->log(text, ll);
}

void Printer::log(const c8* text, const c8* hint, ELOG_LEVEL ll)
{
    if (Logger)
        Logger->log(text, hint, ll);
}

void Printer::log(const wchar_t* text, ELOG_LEVEL ll)
{
    if (Logger)
        Logger->log(text, ll);
}

void Printer::setLogLevel(ELOG_LEVEL ll)
{
    if (Logger)
        Logger->setLogLevel(ll);
}

ELOG_LEVEL Printer::getLogLevel()
{
    return Logger ? Logger->getLogLevel() : ELL_NONE;
}

void Printer::print(const c8* text)
{
    std::puts(text ? text : "");
}

// ---- DamagedFile ----

DamagedFile::Handler DamagedFile::OnDamage = nullptr;
u32 DamagedFile::s_required = 0;

void DamagedFile::report(const c8* file, const c8* problem)
{
    if (OnDamage)
        OnDamage(file ? file : "", problem ? problem : "is damaged");
}

void DamagedFile::reportMissing(const c8* file)
{
    if (s_required > 0)
        report(file, "is missing");
}

// ---- Byteswap ----

u16 Byteswap::byteswap(u16 num)
{
    return static_cast<u16>((num >> 8) | (num << 8));
}

s16 Byteswap::byteswap(s16 num)
{
    return static_cast<s16>(byteswap(static_cast<u16>(num)));
}

u32 Byteswap::byteswap(u32 num)
{
    return (num >> 24) | ((num >> 8) & 0x0000FF00u) | ((num << 8) & 0x00FF0000u) | (num << 24);
}

s32 Byteswap::byteswap(s32 num)
{
    return static_cast<s32>(byteswap(static_cast<u32>(num)));
}

f32 Byteswap::byteswap(f32 num)
{
    u32 bits;
    std::memcpy(&bits, &num, sizeof(bits));
    bits = byteswap(bits);
    f32 result;
    std::memcpy(&result, &bits, sizeof(result));
    return result;
}

// ---- Randomizer ----

s32 Randomizer::seed = 0x0F0F0F0F;

s32 Randomizer::rand()
{
    // Schrage's method: 52,774 and 3,791 are the quotient and remainder of the modulus by the
    // multiplier, so nothing overflows 32 bits.
    const s32 m = 2147483399;
    const s32 a = 40692;
    const s32 q = m / a; // 52,774
    const s32 r = m % a; // 3,791
    seed = a * (seed % q) - r * (seed / q);
    if (seed < 0)
        seed += m;
    return seed;
}

} // namespace os
} // namespace irr
