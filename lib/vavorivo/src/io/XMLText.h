// Loading of XML text: the whole source is read, its format detected from the byte-order mark,
// and the text brought to the reader's character width.
#pragma once

#include "BaseTypes.h"
#include "IXMLReader.h"

namespace irr
{
namespace io
{
class IFileReadCallBack;

//! A loaded text: length characters from begin, followed by a zero character. storage (from
//! new[] of bytes) owns the memory and is null when nothing could be read.
struct SXMLText
{
    u8* storage = nullptr;
    void* begin = nullptr;
    u32 length = 0;
    ETEXT_FORMAT sourceFormat = ETF_ASCII;
};

//! Format from the first bytes: UTF-32 and UTF-16 marks in either order; anything else (a UTF-8
//! mark included) is ASCII.
ETEXT_FORMAT detectTextFormat(const u8* data, u32 size);

//! Reads the whole source into 4-byte characters: UTF-32 is used in place (byte-swapped when
//! big-endian), UTF-16 is decoded with its surrogate pairs, and text without a mark is decoded
//! as UTF-8, a byte that starts no valid sequence standing for itself.
SXMLText loadWideXMLText(IFileReadCallBack* callback);

//! Reads the whole source into 8-bit characters: text without a mark stays as it is, UTF-16 and
//! UTF-32 are encoded as UTF-8.
SXMLText loadUTF8XMLText(IFileReadCallBack* callback);

} // namespace io
} // namespace irr
