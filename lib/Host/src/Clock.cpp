/*
 * Gives the time in microseconds, either from CLOCK_MONOTONIC or, after useVirtual, from a stored
 * counter that only advanceMicros and sleepMillis move. useMonotonic returns to the real clock but
 * leaves the counter as it is. nowMillis and now both derive from nowMicros.
 */
#include "host/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace host
{
namespace
{
// Atomics so a reader on another thread (audio, frame timer) never sees a torn value.
std::atomic<bool> g_virtual{false};
std::atomic<uint64_t> g_virtualMicros{0};

uint64_t monotonicMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // For example, 3 s and 250000 ns give 3000250 microseconds.
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}
} // namespace

uint64_t Clock::nowMicros()
{
    return g_virtual.load() ? g_virtualMicros.load() : monotonicMicros();
}

uint64_t Clock::nowMillis()
{
    return nowMicros() / 1000u;
}

ClockTime Clock::now()
{
    const uint64_t micros = nowMicros();
    ClockTime t;
    t.seconds = static_cast<int64_t>(micros / 1000000u);
    // For example, 2500000 microseconds give 2 seconds and 500000 microseconds.
    t.microseconds = static_cast<int32_t>(micros % 1000000u);
    return t;
}

void Clock::useVirtual(uint64_t startMicros)
{
    g_virtualMicros.store(startMicros);
    // The counter is stored before the flag, so a reader that sees the flag on also sees the start
    // value.
    g_virtual.store(true);
}

void Clock::advanceMicros(uint64_t micros)
{
    g_virtualMicros.fetch_add(micros);
}

void Clock::useMonotonic()
{
    g_virtual.store(false);
}

bool Clock::isVirtual()
{
    return g_virtual.load();
}

void Clock::sleepMillis(uint32_t ms)
{
    if (g_virtual.load())
    {
        // In virtual mode nothing waits: 250 ms adds 250000 to the counter.
        advanceMicros(static_cast<uint64_t>(ms) * 1000u);
        return;
    }
    timespec delay{};
    delay.tv_sec = static_cast<time_t>(ms / 1000);
    // For example, 1500 ms splits into 1 s and 500000000 ns.
    delay.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // A signal cuts the wait short: wait out the rest.
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR)
    {
    }
}

} // namespace host
