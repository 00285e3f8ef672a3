// How long a test waits for the loopback services' replies before it fails. A wait that succeeds
// ends as soon as the replies are in; the limit only ends a wait that never would, so it is set for
// a small machine running the whole suite at once, not for a quiet one.
#pragma once

#include <chrono>

namespace test_support
{
constexpr std::chrono::seconds kReplyWaitLimit{60};
} // namespace test_support
