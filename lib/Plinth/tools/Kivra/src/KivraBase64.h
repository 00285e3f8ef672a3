// Standard Base64 (RFC 4648, "=" fill) for the pictures, icons and texts the client sends and
// receives as text. Both functions hand back a new buffer (delete[]) and its length.
#pragma once

//! out: the text with its terminating zero, outLength without it. Null data: out null, outLength
//! -1; length 0: a buffer holding 0, outLength 0.
void base64_encode(const unsigned char* data, int length, char*& out, int& outLength);
//! Decodes the whole groups of four characters among the first length (a partial group at the end
//! is dropped); characters outside the alphabet read as 0, trailing "=" shorten the result. Null
//! text: out null, outLength -1; length 0: a buffer holding 0, outLength 0. out carries one zero
//! byte past outLength.
void base64_decode(const char* text, int length, unsigned char*& out, int& outLength);
