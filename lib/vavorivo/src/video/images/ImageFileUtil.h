// Helpers shared by the image loaders and writers: exact reads and writes, size limits for
// images read from outside, buffers and name tests.
#pragma once

#include "IImage.h"

#include <initializer_list>
#include <memory>

namespace irr
{
namespace io
{
class IReadFile;
class IWriteFile;
} // namespace io

namespace video
{
namespace imagefile
{

//! Largest width or height a loader accepts.
const s64 MaxImageDimension = 32768;
//! Largest decoded image a loader accepts, in bytes (counting four bytes a pixel): 16 million
//! pixels, far above any texture the device takes.
const s64 MaxImageBytes = s64(64) * 1024 * 1024;
//! Most bytes a loader reads into memory from one file.
const s64 MaxFileBytes = 4 * MaxImageBytes;

//! Reads exactly count bytes; false on a short read.
bool readExact(io::IReadFile* file, void* buffer, size_t count);

//! Writes exactly count bytes; false on a short write.
bool writeExact(io::IWriteFile* file, const void* buffer, size_t count);

//! Bytes from the current position to the end of the file (0 when past it).
s64 remainingBytes(io::IReadFile* file);

//! Whether an image of this size is one a loader may decode: positive sizes within the limits,
//! computed in 64 bits. Logs an error with the file's name when it is not.
bool isImageSizeAcceptable(s64 width, s64 height, s64 bytesPerPixel, io::IReadFile* file);

//! Logs that the file ends before the pixel data it declares.
void logTruncated(io::IReadFile* file);

//! Reads from the current position to the end of the file (at most MaxFileBytes) into a new
//! buffer; size receives the count. Null when nothing can be read.
std::unique_ptr<u8[]> readRest(io::IReadFile* file, size_t& size);

//! A zeroed byte buffer, or null when it cannot be had.
std::unique_ptr<u8[]> allocateBuffer(size_t count);

//! A new image of the format and size with zeroed pixels, or null when its storage cannot be had.
IImage* createImage(ECOLOR_FORMAT format, s32 width, s32 height);

//! The same with the pixels left unset, for a decoder that fails unless it wrote every byte.
IImage* createImageToOverwrite(ECOLOR_FORMAT format, s32 width, s32 height);

//! Converts count pixels of one row from source to dest.
typedef void (*RowConverter)(const void* source, s32 count, void* dest);

//! Converts every row of the image into a zeroed buffer of rowBytes and writes it, from the top
//! row or from the bottom one. False at the first short write.
bool writeImageRows(io::IWriteFile* file, IImage* image, RowConverter convert, size_t rowBytes, bool bottomUp);

//! Whether name contains any of the given texts (a plain substring search).
bool nameContains(const c8* name, std::initializer_list<const c8*> texts);

//! Whether the text from name's last '.' to its end equals one of the given extensions.
bool lastExtensionIs(const c8* name, std::initializer_list<const c8*> extensions);

} // namespace imagefile
} // namespace video
} // namespace irr
