// The RIFF WAVE headers the framework's sounds read, and a small chunk reader over a stdio file.
// Every field is read little-endian through the engine's bounded reader.
#pragma once

#include "BaseTypes.h"

#include <cstdio>

//! The first twelve bytes of a WAVE file: "RIFF", the RIFF size, "WAVE".
struct RiffHeader
{
    char id[4];
    irr::u32 size;
    char type[4];
};

//! The "fmt " chunk header and its first 16 bytes.
struct FormatHeader
{
    char id[4];
    irr::u32 chunkSize;
    irr::u16 formatTag;
    irr::u16 channels;
    irr::u32 sampleRate;
    irr::u32 byteRate;
    irr::u16 blockAlign;
    irr::u16 bitsPerSample;
};

namespace WaveHeaders
{
//! Format tags of the "fmt " chunk.
constexpr irr::u16 kFormatPCM = 0x0001;
constexpr irr::u16 kFormatImaAdpcm = 0x0011;
//! The extended layout: the real tag is the first two bytes of the chunk's sub-format GUID.
constexpr irr::u16 kFormatExtensible = 0xFFFE;

//! Reads the RIFF header; false when the file is too short or is not "RIFF" … "WAVE".
bool ReadRiffHeader(FILE* file, RiffHeader& out);

//! Reads one chunk header (identifier and size) at the current position; false at the end.
bool ReadChunkHeader(FILE* file, char id[4], irr::u32& size);

//! Reads a little-endian 32-bit value at the current position; false when the file ends first.
bool ReadU32(FILE* file, irr::u32& value);

//! Skips what is left of a chunk of `size` bytes of which `consumed` were read, and its pad byte
//! when the size is odd. False when the file ends first.
bool SkipChunkRest(FILE* file, irr::u32 size, irr::u32 consumed);

//! From the current position, walks the chunks up to the one named `id` (other chunks are skipped)
//! and leaves the file at its first data byte. False when the file ends first.
bool FindChunk(FILE* file, const char* id, irr::u32& size);

//! Walks the chunks after the RIFF header to "fmt " and reads its first 16 bytes; the file is left
//! just after them (the rest of the chunk, chunkSize − 16 bytes, is still to be skipped). A chunk
//! in the extended layout (tag kFormatExtensible) gives the tag of its sub-format. False when there
//! is no such chunk, it is shorter than 16 bytes, or its extended layout is incomplete or names a
//! sub-format without a tag.
bool ReadFormatHeader(FILE* file, FormatHeader& out);

//! The bytes left in the file from the current position (0 when it cannot be told).
irr::u64 BytesLeft(FILE* file);

//! Reads the headers of a PCM WAVE file (8 or 16 bits, mono or stereo, 1 … 384000 Hz) up to its
//! data, where the file is left. `dataBytes` is the whole frames of the data chunk that the file
//! really holds. False when the file is not such a file.
bool ReadPcmHeaders(FILE* file, FormatHeader& format, irr::u32& dataBytes);

//! Turns little-endian 16-bit samples into native ones in place (`bytes` is even).
void PcmToNative16(irr::u8* data, size_t bytes);
} // namespace WaveHeaders
