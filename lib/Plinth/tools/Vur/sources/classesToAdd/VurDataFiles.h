// Readers of the catalogue's data files: picture records and blobs inside packages and page
// picture files, the MD5 check of a package file and the demo files unpacked on the first visit.
//
// A picture record is a kind byte, then for kind 0 a 32-bit length and the picture's bytes, for
// any other kind a 32-bit file offset of an earlier inline record whose body it shares.
#pragma once

#include <cstdio>

class VurTexture;

namespace irr
{
namespace video
{
class IImage;
}
} // namespace irr

//! Reads the picture record at the file position into buffer (which holds VUR_SCRATCH_SIZE
//! bytes); its byte length, or -1 for a record cut short, over the buffer, or a reference that
//! does not point at an inline record inside the file. After a reference the position is just
//! past its offset.
int readPicture(FILE* file, char* buffer);

//! The picture of the record at the file position (the caller drops it), or null.
irr::video::IImage* loadImage(FILE* file, char* buffer);

//! A new texture made from the record at the file position, or null when the record or its
//! picture is bad.
VurTexture* loadTexture(FILE* file, char* buffer, bool landscape, int format);

//! Moves past one picture record; false when it is cut short.
bool skipTexture(FILE* file);

//! Reads one length-prefixed blob into buffer (VUR_SCRATCH_SIZE bytes); false when it is cut
//! short or larger than the buffer.
bool bufferFromFile(FILE* file, char* buffer, int* length);

//! The picture of the bytes (the caller drops it), or null.
irr::video::IImage* imageFromBuffer(char* data, int length);

//! Reads a signed little-endian 32-bit number; false at the end of the file.
bool readInt32(FILE* file, int* value);

//! 1 when the MD5 digest of the file (bundle, then Documents) written in capitals equals the first
//! 32 characters of md5; 0 otherwise, and for files over VUR_SCRATCH_SIZE bytes.
int MD5Matches(const char* fileName, const char* md5);

//! Copies the demo files of the bundle's "demodata" to the Documents folder on the first visit,
//! then writes the marker "first_run"; does nothing once the marker exists. languageCount is the
//! number of languages of "vurdata". False when the file is missing or bad (no marker is then
//! written, so the next visit tries again).
bool UnpackDemoFiles(int languageCount);
