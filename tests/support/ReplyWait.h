// Waiting for the loopback services' replies. A wait that succeeds ends as soon as the replies are
// in; the limit only ends a wait that never would, so it is set for a small machine running the
// whole suite at once, not for a quiet one.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace test_support
{
constexpr std::chrono::seconds kReplyWaitLimit{60};

//! Runs step, with a short pause after each, until done holds or the limit has passed; returns
//! whether done holds.
inline bool pumpUntilReplied(const std::function<void()>& step, const std::function<bool()>& done,
                             std::chrono::milliseconds pause = std::chrono::milliseconds(2),
                             std::chrono::seconds limit = kReplyWaitLimit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end)
    {
        step();
        std::this_thread::sleep_for(pause);
    }
    return done();
}
} // namespace test_support
