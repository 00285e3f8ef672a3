// Encoding of Unicode code points as UTF-8, shared by the XML reader and the framework's texts.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace core
{
//! Writes the UTF-8 form of code point cp (at most 0x10FFFF) to out, which has room for 4 bytes;
//! returns the number of bytes written (1 to 4).
u32 encodeUTF8(u32 cp, u8* out);
} // namespace core
} // namespace irr
