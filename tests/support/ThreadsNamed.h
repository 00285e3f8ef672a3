// Counts a process's own threads by name, for the tests that check which threads a library starts.
#pragma once

#include <string>

namespace test_support
{
//! The threads of this process whose name starts with prefix (from /proc/self/task).
int threadsNamed(const std::string& prefix);
} // namespace test_support
