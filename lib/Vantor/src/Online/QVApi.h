// The kit's portable string, memory, file and clock functions, its field parsers, its request
// encoder and its debug output. The global functions are the leaderboard kit's; namespace kivra
// holds the community client kit's, which differ in their file table, encoder padding and output.
//
// The field parsers take the size of their destination and cut a longer field there; the array
// forms pass the array's size themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VantorKit;

namespace vantor
{
char* EncodeBlob(const unsigned char* bytes, size_t length, bool padFullGroups);
int ParseField(const char* src, char* dst, size_t dstSize, int n, char sep);
int ParseFieldNew(const char* src, char** out, int n, char sep);
//! Every field of src between sep characters, read in one pass (ParseField reads from the start
//! for each field): at most maxFields (the rest of src is not read), each cut to fieldSize - 1
//! characters as ParseField cuts it. An empty src has one empty field.
std::vector<std::string> SplitFields(const char* src, char sep, size_t maxFields, size_t fieldSize);
//! QV_DEBUG_OUT of the given kit (silent unless its profile prints).
void DebugOut(const VantorKit& kit, const char* format, ...);
} // namespace vantor

size_t QV_API_STRLEN(const char* s);
char* QV_API_STRCPY(char* d, const char* s);
char* QV_API_STRNCPY(char* d, const char* s, size_t n);
char* QV_API_STRCAT(char* d, const char* s);
int QV_API_STRCMP(const char* a, const char* b);
char* QV_API_STRCHR(char* s, int c, int dir);
const char* QV_API_STRCHR(const char* s, int c, int dir);
char* QV_API_STRNEW(const char* s);
char* QV_API_STRTRIM(char* s);
void* QV_API_MEMCPY(void* d, const void* s, size_t n);
void* QV_API_MEMSET(void* p, int v, size_t n);
int QV_API_ATOI(const char* s);
double QV_API_ATOF(const char* s);
char* QV_API_ITOA(int v, char* buf, int base);
void QV_API_TOLOWER(const char* src, char* dst);
int QV_API_FILE_OPEN(const char* path, const char* mode);
size_t QV_API_FILE_READ(void* buf, size_t size, size_t count, int h);
size_t QV_API_FILE_WRITE(const void* buf, size_t size, size_t count, int h);
long QV_API_FILE_GET_LENGTH(int h);
void QV_API_FILE_CLOSE(int h);
//! Milliseconds of host::Clock as a 32-bit count; compare readings by unsigned difference only.
uint32_t QV_API_GET_TIME();
//! The bundle's file name (files of the bundle are opened from the working directory).
void GetConfigFilePath(char* buf, size_t size, const char* name);
//! The path of name in the Documents folder.
void GetSaveFilePath(char* buf, size_t size, const char* name);
char* SSEncDec_ByteArray2Blob(const unsigned char* bytes, size_t length);
char* SSEncDec_String2Blob(const char* text);
char SSEncDec_GetCharFromKeyByIndex(int index);

inline int QV_API_PARSE_DATA(const char* src, char* dst, size_t dstSize, int n, char sep)
{
    return vantor::ParseField(src, dst, dstSize, n, sep);
}
template <size_t N> int QV_API_PARSE_DATA(const char* src, char (&dst)[N], int n, char sep)
{
    return vantor::ParseField(src, dst, N, n, sep);
}
template <size_t N> int getValue(const char* src, char (&dst)[N], int n, char sep)
{
    vantor::ParseField(src, dst, N, n, sep);
    return 0;
}
inline int QV_API_PARSE_DATA_NEW(const char* src, char** out, int n, char sep)
{
    return vantor::ParseFieldNew(src, out, n, sep);
}
template <size_t N> void GetConfigFilePath(char (&buf)[N], const char* name)
{
    GetConfigFilePath(buf, N, name);
}
template <size_t N> void GetSaveFilePath(char (&buf)[N], const char* name)
{
    GetSaveFilePath(buf, N, name);
}

//! Leaderboard kit: "%d" (int) and "%s" only, printed to standard output, at most 81,920 bytes.
void QV_DEBUG_OUT(const char* format, ...);

namespace kivra
{
using ::QV_API_ATOF;
using ::QV_API_ATOI;
using ::QV_API_GET_TIME;
using ::QV_API_MEMCPY;
using ::QV_API_MEMSET;
using ::QV_API_PARSE_DATA;
using ::QV_API_PARSE_DATA_NEW;
using ::QV_API_STRCAT;
using ::QV_API_STRCHR;
using ::QV_API_STRCMP;
using ::QV_API_STRCPY;
using ::QV_API_STRLEN;
using ::QV_API_STRNCPY;
using ::QV_API_STRNEW;
using ::QV_API_STRTRIM;
using ::getValue;

int QV_API_STRNCMP(const char* a, const char* b, size_t n);
//! −1 for a null argument; n < 0 compares whole strings, else the first n characters.
int QV_API_STRICMP(const char* a, const char* b, int n);
void QV_API_STRNSET(char* s, int c, int n);
void QV_API_STRSET(char* s, int c);
int QV_API_FILE_OPEN(const char* path, const char* mode);
size_t QV_API_FILE_READ(void* buf, size_t size, size_t count, int h);
size_t QV_API_FILE_WRITE(const void* buf, size_t size, size_t count, int h);
long QV_API_FILE_GET_LENGTH(int h);
void QV_API_FILE_CLOSE(int h);
char* SSEncDec_String2Blob(const char* text);
char Kivra_SSEncDec_GetCharFromKeyByIndex(int index);
//! The client kit prints nothing.
inline void QV_DEBUG_OUT(const char*, ...) {}
inline void QV_DEBUG_FINALIZE() {}
} // namespace kivra
