// Text to number: the engine's fast decimal readers over narrow text.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace core
{
//! Fraction factors: entry 0 is 0, entry n is 10 to the power −n (n = 1 … 15).
extern const f32 fast_atof_table[16];

//! Reads unsigned decimal digits (none gives 0; a value beyond 32 bits saturates at 0xFFFFFFFF).
//! out, when given, receives the position after the digits.
u32 strtoul10(const c8* in, const c8** out = nullptr);

//! Like strtoul10 after an optional "-" or "+"; saturates at the 32-bit signed limits.
s32 strtol10(const c8* in, const c8** out = nullptr);

//! Reads a float: optional "-" ("+" is not accepted), digits, and only after a "." its digits
//! (at most 15 count, further ones are skipped), and only after those an "e", an optional "-" and
//! exponent digits. No digits give 0. Returns the position of the first character not read.
const c8* fast_atof_move(const c8* in, f32& out);

//! The decimal reader behind fast_atof_move. With exponentOnlyAfterFraction cleared, an "e"
//! exponent may also follow the integer digits directly ("1e5" then reads as 100000).
const c8* readDecimal(const c8* in, f32& out, bool exponentOnlyAfterFraction);

//! The float at the start of the text (0 when there is none, and for a null text).
f32 fast_atof(const c8* in, const c8** out = nullptr);
} // namespace core
} // namespace irr
