// The options every sanitized program of this project starts with (SanitizerDefaults.h says why);
// ASAN_OPTIONS adds to them and wins where it names the same option.
//
// Weak: a test program that needs other options defines its own, starting from the same defaults.
#include "SanitizerDefaults.h"

extern "C" const char* __asan_default_options();

extern "C" __attribute__((weak, visibility("default"), used)) const char* __asan_default_options()
{
    return ANGLECREST_ASAN_DEFAULT_OPTIONS;
}
