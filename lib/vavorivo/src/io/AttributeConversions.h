// Number and text conversions shared by the attribute kinds.
#pragma once

#include "BaseTypes.h"
#include "CoreString.h"

namespace irr
{
namespace io
{
//! Reads one decimal number: an optional "-", digits, optionally "." and digits, optionally "e", an
//! optional "-" and exponent digits ("E" and "+" are not recognised). No digits give 0. Returns the
//! position of the first character not read.
const c8* readAttributeDecimal(const c8* in, f32& out);

//! The decimal number at the start of the text (0 for a null text).
f32 attributeTextToFloat(const c8* text);

//! The C library's atoi without its overflow: leading white space, an optional sign, digits;
//! saturates at the 32-bit limits; no number gives 0.
s32 attributeTextToInt(const c8* text);

//! A number truncated toward zero, saturated at the 32-bit limits; NaN gives 0.
s32 truncateToS32(f64 value);

//! The text widened byte by byte, each byte as a signed 8-bit value (null gives the empty text).
core::stringw widenSigned(const c8* text);

//! The text narrowed to the low 8 bits of each character (null gives the empty text).
core::stringc narrowLow8(const wchar_t* text);

//! The number printed with "%0.6f".
core::stringc formatFloat(f32 value);
} // namespace io
} // namespace irr
