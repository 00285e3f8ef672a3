// Basic sized types of the engine and the assertion that stays enabled in every build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace irr
{
typedef uint8_t u8;
typedef int8_t s8;
typedef char c8;
typedef uint16_t u16;
typedef int16_t s16;
typedef uint32_t u32;
typedef int32_t s32;
typedef uint64_t u64;
typedef int64_t s64;
typedef float f32;
typedef double f64;

//! Prints "Assertion failed: function, file, line, "condition"" and stops the program.
[[noreturn]] void assertionFailed(const char* function, const char* file, int line, const char* condition);
} // namespace irr

//! A programming error: stops with the function, source file, line and condition.
#define IRR_ASSERT(cond)                                                                                               \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(cond))                                                                                                   \
            ::irr::assertionFailed(__func__, __FILE__, __LINE__, #cond);                                               \
    } while (0)
