// Free functions the catalogue shares: the debug trace with its channels.
#pragma once

//! Channels of the debug trace.
enum VurTraceChannel
{
    VUR_TRACE_UPDATER = 1,
    VUR_TRACE_TEXTURES = 2,
    VUR_TRACE_LINKS = 4,
    VUR_TRACE_LOADING = 8,
    VUR_TRACE_GAMES = 16,
    VUR_TRACE_CONFIG = 32,
    VUR_TRACE_RELEASE_GAMES = 64,
    VUR_TRACE_RELEASE_LINKS = 128,
};

//! Channels that print; the others are muted.
const int VUR_TRACE_MASK = 0x1F1;

//! Prints "[Debug n]" and the formatted message on standard output when the channel is not muted;
//! n is the channel's bit position plus one.
void trace(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

#include <cstdio>
#include <string>
#include <vector>

//! Size of the catalogue's scratch buffer: the largest picture, blob, demo file or package it reads.
const int VUR_SCRATCH_SIZE = 524288;

//! Opens a catalogue data file for reading: the bundle's first, else the Documents folder's; null
//! when neither opens or the name is not a plain file name (isSafeFileName).
FILE* openFile(const char* name);

//! 1 when openFile finds the file, else 0.
int fileExists(const char* name);

//! Whether a name taken from data may become a file name: only A-Z, a-z, 0-9, "_", "@", ".", "-",
//! not empty and without "..".
bool isSafeFileName(const char* name);

//! The Documents folder's path of a file name.
std::string documentsPath(const char* name);

//! Writes the bytes under the name in the Documents folder through a temporary file, so that an
//! interrupted write leaves no half file under the real name; false when it cannot.
bool writeDocumentFile(const char* name, const char* data, int length);

//! Bytes left in the file from its position (-1 when it cannot be told).
long bytesLeft(FILE* file);

//! The full path of name in the Documents folder (inDocuments) or in the bundle; an absolute name
//! is used unchanged, and a name the bundle does not hold stays plain.
std::string GetFileName(const char* name, bool inDocuments);

//! The demo files of a free version in the Documents folder: its icon (the caller drops it), its
//! title and description in the language (UTF-8). Null or false when the file is missing, too
//! large, or the code or language is not a plain name.
namespace irr
{
namespace video
{
class IImage;
}
} // namespace irr
irr::video::IImage* loadDemoIcon(const char* code);
bool loadDemoTitle(const char* code, const char* language, std::string& text);
bool loadDemoDescription(const char* code, const char* language, std::string& text);

//! The address template with each placeholder replaced by its value percent-encoded. Placeholders
//! are looked for in the given order at each place of the template, in one pass, so a value is
//! never searched for placeholders itself.
struct VurFill
{
    const char* placeholder;
    std::string value;
};
std::string fillTemplate(const std::string& pattern, const std::vector<VurFill>& fills);

//! UTF-8 of a UTF-16 text; what is not a character becomes U+FFFD.
std::string toUtf8(const std::u16string& text);

//! Whether the text is an e-mail address: a local part (quoted parts allowed) and a domain with at
//! least one dot, without the special characters ( ) < > @ , ; : \ " [ ] outside quotes.
bool spc_email_isvalid(const char* address);
