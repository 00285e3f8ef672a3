/*
 * Reports a failed assertion's condition and location on stderr, flushes it, then aborts the
 * process.
 */
#include "BaseTypes.h"

#include <cstdio>
#include <cstdlib>

namespace irr
{
void assertionFailed(const char* function, const char* file, int line, const char* condition)
{
    std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", condition, function, file, line);
    std::fflush(stderr);
    std::abort();
}
} // namespace irr
