// The one place where the engine's read and write files open platform files, and the stream
// operations both of them share. Every operation accepts an unopened (null) stream.
#pragma once

#include "BaseTypes.h"

#include <cstdio>

namespace irr
{
namespace io
{
//! fopen with the name and the stdio mode unchanged; null on failure or for an empty name.
FILE* openPlatformFile(const c8* name, const c8* mode);

//! fread / fwrite of whole bytes; 0 for a null stream or buffer.
s32 readPlatformFile(FILE* file, void* buffer, u32 sizeToRead);
s32 writePlatformFile(FILE* file, const void* buffer, u32 sizeToWrite);

//! Seeks from the start or from the current position; true when the platform reports success.
bool seekPlatformFile(FILE* file, s32 finalPos, bool relativeMovement);

//! The stream's position, clamped to the 32-bit range (0 when it cannot be read).
s32 platformFilePos(FILE* file);
} // namespace io
} // namespace irr
