/*
 * Gives the Vantor code its C-style helpers: string and memory wrappers, field parsing of
 * separator-delimited text, a text encoding of byte blobs, file access by integer handle, a
 * millisecond clock and formatted debug output. Several of them exist twice, at global scope and
 * in namespace kivra. The global file, blob and debug helpers work through
 * VantorKit::Leaderboard(), the kivra ones through VantorKit::Client(), so each side uses its own
 * file table and profile.
 */
#include "QVApi.h"

#include "VantorKit.h"
#include "host/Clock.h"
#include "host/Folders.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{
const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";

char AlphabetChar(int index)
{
    // index & 63 keeps any int within the 64 characters: 65 gives 'b' and -1 gives '-'.
    return kAlphabet[index & 63];
}

void CopyCut(char* buf, size_t size, const std::string& text)
{
    if (!buf || size == 0)
        return;
    // A size of 4 and the text "hello" give "hel" and its terminator.
    const size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buf, text.data(), length);
    buf[length] = '\0';
}

size_t FileItems(size_t (*op)(void*, size_t, size_t, FILE*), void* buf, size_t size, size_t count, FILE* file)
{
    // A handle with no file reads or writes nothing and returns 0.
    return file ? op(buf, size, count, file) : 0;
}

size_t ReadOp(void* buf, size_t size, size_t count, FILE* file)
{
    return std::fread(buf, size, count, file);
}

size_t WriteOp(void* buf, size_t size, size_t count, FILE* file)
{
    return std::fwrite(buf, size, count, file);
}

long FileLength(FILE* file)
{
    if (!file)
        return 0;
    // The length is measured from the end, and the file is left at its start rather than at its
    // previous position.
    std::fseek(file, 0, SEEK_SET);
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    return length;
}
} // namespace

namespace vantor
{
char* EncodeBlob(const unsigned char* bytes, size_t length, bool padFullGroups)
{
    // Bits are taken least significant first, six at a time.
    char* out = new char[(length * 8 + 5) / 6 + 2];
    size_t used = 0;
    unsigned bits = 0;
    int count = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // The byte 65 alone gives index 1 ('b'); its 2 leftover bits, value 1, give a second 'b',
        // so the result is "bb".
        bits |= static_cast<unsigned>(bytes[i]) << count;
        count += 8;
        while (count >= 6)
        {
            out[used++] = AlphabetChar(bits & 63);
            bits >>= 6;
            count -= 6;
        }
    }
    if (count > 0)
        out[used++] = AlphabetChar(bits & 63);
    // Whole groups of 3 bytes leave no partial character, so padFullGroups appends an 'a' (index
    // 0) to mark them.
    if (padFullGroups && length > 0 && length % 3 == 0)
        out[used++] = AlphabetChar(0);
    out[used] = '\0';
    // The caller owns the array and frees it with delete[].
    return out;
}

int ParseField(const char* src, char* dst, size_t dstSize, int n, char sep)
{
    if (dst && dstSize > 0)
        dst[0] = '\0';
    if (!src)
        return -1;
    // counter reaches 0 inside field n and falls below 0 at the separator after it. For "a|bc|d"
    // with n 1, the result is dst "bc" and the return value 2.
    int counter = n;
    int first = -1;
    size_t copied = 0;
    for (int i = 0; src[i] != '\0'; ++i)
    {
        // Stops once field n has ended, so later fields are never scanned.
        if (counter < 0)
            break;
        if (src[i] == sep)
        {
            --counter;
            continue;
        }
        if (counter != 0)
            continue;
        if (first < 0)
            first = i;
        if (dst && copied + 1 < dstSize)
        {
            dst[copied++] = src[i];
            dst[copied] = '\0';
        }
    }
    // The offset of field n's first character, or -1 when src is null, n is negative, or field n
    // is empty or absent.
    return first;
}

std::vector<std::string> SplitFields(const char* src, char sep, size_t maxFields, size_t fieldSize)
{
    std::vector<std::string> fields;
    if (!src || maxFields == 0)
        return fields;
    // A fieldSize of 0 keeps no characters, and every field then comes out empty.
    const size_t keep = fieldSize > 0 ? fieldSize - 1 : 0;
    const char* start = src;
    for (;;)
    {
        const char* end = std::strchr(start, sep);
        const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
        // Each field is cut to fieldSize - 1 characters; "a|b|" gives "a", "b" and a final empty
        // field.
        fields.emplace_back(start, length < keep ? length : keep);
        // Once maxFields are taken, the rest of src is dropped and not merged into the last field.
        if (!end || fields.size() == maxFields)
            break;
        start = end + 1;
    }
    return fields;
}

int ParseFieldNew(const char* src, char** out, int n, char sep)
{
    // A field can never be longer than src, so one buffer of src's size is never cut; a null src
    // gets a 1-byte empty field.
    const size_t size = src ? std::strlen(src) + 1 : 1;
    char* field = new char[size];
    const int first = ParseField(src, field, size, n, sep);
    // With out given, the caller owns the field and frees it with delete[]; otherwise it is freed
    // here.
    if (out)
        *out = field;
    else
        delete[] field;
    return first;
}
} // namespace vantor

size_t QV_API_STRLEN(const char* s)
{
    return std::strlen(s);
}

char* QV_API_STRCPY(char* d, const char* s)
{
    return std::strcpy(d, s);
}

char* QV_API_STRNCPY(char* d, const char* s, size_t n)
{
    return std::strncpy(d, s, n);
}

char* QV_API_STRCAT(char* d, const char* s)
{
    return std::strcat(d, s);
}

int QV_API_STRCMP(const char* a, const char* b)
{
    return std::strcmp(a, b);
}

const char* QV_API_STRCHR(const char* s, int c, int dir)
{
    // dir 1 finds the first occurrence; any other value finds the last.
    return dir == 1 ? std::strchr(s, c) : std::strrchr(s, c);
}

char* QV_API_STRCHR(char* s, int c, int dir)
{
    return const_cast<char*>(QV_API_STRCHR(static_cast<const char*>(s), c, dir));
}

char* QV_API_STRNEW(const char* s)
{
    const size_t size = std::strlen(s) + 1;
    char* copy = new char[size];
    std::memcpy(copy, s, size);
    return copy;
}

char* QV_API_STRTRIM(char* s)
{
    size_t lead = 0;
    // Only leading spaces are removed, moved down in place with memmove because the ranges
    // overlap.
    while (s[lead] == ' ')
        ++lead;
    if (lead > 0)
        std::memmove(s, s + lead, std::strlen(s + lead) + 1);
    return s;
}

void* QV_API_MEMCPY(void* d, const void* s, size_t n)
{
    return std::memcpy(d, s, n);
}

void* QV_API_MEMSET(void* p, int v, size_t n)
{
    return std::memset(p, v, n);
}

int QV_API_ATOI(const char* s)
{
    return s ? std::atoi(s) : 0;
}

double QV_API_ATOF(const char* s)
{
    return s ? std::atof(s) : 0.0;
}

char* QV_API_ITOA(int v, char* buf, int base)
{
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (base < 2 || base > 36)
        base = 10;
    char reversed[40];
    int count = 0;
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    // -255 in base 16 gives the digits "FF", written as "-FF"; a sign is written for negative
    // values in every base.
    do
    {
        reversed[count++] = kDigits[magnitude % static_cast<unsigned>(base)];
        magnitude /= static_cast<unsigned>(base);
    } while (magnitude > 0);
    char* out = buf;
    if (v < 0)
        *out++ = '-';
    while (count > 0)
        *out++ = reversed[--count];
    *out = '\0';
    return buf;
}

void QV_API_TOLOWER(const char* src, char* dst)
{
    if (!src || !dst)
        return;
    for (; *src; ++src, ++dst)
        *dst = (*src >= 'A' && *src <= 'Z') ? static_cast<char>(*src - 'A' + 'a') : *src;
    *dst = '\0';
}

int QV_API_FILE_OPEN(const char* path, const char* mode)
{
    return VantorKit::Leaderboard().OpenFile(path, mode);
}

size_t QV_API_FILE_READ(void* buf, size_t size, size_t count, int h)
{
    return FileItems(ReadOp, buf, size, count, VantorKit::Leaderboard().File(h));
}

size_t QV_API_FILE_WRITE(const void* buf, size_t size, size_t count, int h)
{
    return FileItems(WriteOp, const_cast<void*>(buf), size, count, VantorKit::Leaderboard().File(h));
}

long QV_API_FILE_GET_LENGTH(int h)
{
    return FileLength(VantorKit::Leaderboard().File(h));
}

void QV_API_FILE_CLOSE(int h)
{
    VantorKit::Leaderboard().CloseFile(h);
}

uint32_t QV_API_GET_TIME()
{
    // Milliseconds cut to 32 bits, so the value wraps about every 49.7 days.
    return static_cast<uint32_t>(host::Clock::nowMillis());
}

void GetConfigFilePath(char* buf, size_t size, const char* name)
{
    // The name is used as it stands, with no folder added.
    CopyCut(buf, size, name ? name : "");
}

void GetSaveFilePath(char* buf, size_t size, const char* name)
{
    // The documents folder, a '/' and the name, cut to size.
    CopyCut(buf, size, host::Folders::documents() + "/" + (name ? name : ""));
}

char* SSEncDec_ByteArray2Blob(const unsigned char* bytes, size_t length)
{
    return vantor::EncodeBlob(bytes, length, VantorKit::Leaderboard().profile().padFullGroups);
}

char* SSEncDec_String2Blob(const char* text)
{
    return SSEncDec_ByteArray2Blob(reinterpret_cast<const unsigned char*>(text), text ? std::strlen(text) : 0);
}

char SSEncDec_GetCharFromKeyByIndex(int index)
{
    return AlphabetChar(index);
}

namespace
{
void FormatDebugOut(const VantorKit& kit, const char* format, va_list args)
{
    // The whole formatting is skipped unless the kit's profile has debugOutput set.
    if (!kit.profile().debugOutput || !format)
        return;
    // The output is cut at the buffer's size rather than written past it.
    static const size_t kBufferBytes = 81920;
    std::string out;
    for (const char* p = format; *p && out.size() < kBufferBytes - 1; ++p)
    {
        if (*p != '%')
        {
            out += *p;
            continue;
        }
        // A lone '%' at the end of the format is dropped.
        if (*++p == '\0')
            break;
        if (*p == 'd')
        {
            char digits[40];
            out += QV_API_ITOA(va_arg(args, int), digits, 10);
        }
        else if (*p == 's')
        {
            // A null string argument prints nothing.
            if (const char* s = va_arg(args, const char*))
                out += s;
        }
        else
            out += *p;
    }
    // A string argument appended near the limit can go past it, so the text is cut again here.
    if (out.size() > kBufferBytes - 1)
        out.resize(kBufferBytes - 1);
    kit.DebugOut(out.c_str());
}
} // namespace

void vantor::DebugOut(const VantorKit& kit, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatDebugOut(kit, format, args);
    va_end(args);
}

void QV_DEBUG_OUT(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatDebugOut(VantorKit::Leaderboard(), format, args);
    va_end(args);
}

namespace kivra
{
int QV_API_STRNCMP(const char* a, const char* b, size_t n)
{
    return std::strncmp(a, b, n);
}

int QV_API_STRICMP(const char* a, const char* b, int n)
{
    // A null argument gives -1 without any comparison.
    if (!a || !b)
        return -1;
    // A negative n compares the whole strings; otherwise at most n characters are compared,
    // ignoring case.
    return n < 0 ? strcasecmp(a, b) : strncasecmp(a, b, static_cast<size_t>(n));
}

void QV_API_STRNSET(char* s, int c, int n)
{
    // An n of zero or below writes nothing.
    if (n > 0)
        std::memset(s, c, static_cast<size_t>(n));
}

void QV_API_STRSET(char* s, int c)
{
    // Fills up to the terminator and keeps it, so the length is unchanged.
    std::memset(s, c, std::strlen(s));
}

int QV_API_FILE_OPEN(const char* path, const char* mode)
{
    // The client's file table, separate from the handles of the global QV_API_FILE_OPEN.
    return VantorKit::Client().OpenFile(path, mode);
}

size_t QV_API_FILE_READ(void* buf, size_t size, size_t count, int h)
{
    return FileItems(ReadOp, buf, size, count, VantorKit::Client().File(h));
}

size_t QV_API_FILE_WRITE(const void* buf, size_t size, size_t count, int h)
{
    return FileItems(WriteOp, const_cast<void*>(buf), size, count, VantorKit::Client().File(h));
}

long QV_API_FILE_GET_LENGTH(int h)
{
    return FileLength(VantorKit::Client().File(h));
}

void QV_API_FILE_CLOSE(int h)
{
    VantorKit::Client().CloseFile(h);
}

char* SSEncDec_String2Blob(const char* text)
{
    // Encoded with the client's profile setting for padding full groups.
    return vantor::EncodeBlob(reinterpret_cast<const unsigned char*>(text), text ? std::strlen(text) : 0,
                              VantorKit::Client().profile().padFullGroups);
}

char Kivra_SSEncDec_GetCharFromKeyByIndex(int index)
{
    return AlphabetChar(index);
}
} // namespace kivra
