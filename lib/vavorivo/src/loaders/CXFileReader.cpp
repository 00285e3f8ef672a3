// The X file's reading layer: the header, the tokens of the text and binary encodings, numbers,
// strings, colours, matrices, separators, and skipping templates and unknown objects. Every read
// stops at the end of the data, where tokens are empty and numbers 0.
#include "loaders/CXMeshFileLoader.h"

#include "FastAtof.h"
#include "IReadFile.h"
#include "OsServices.h"
#include "loaders/LoaderFiles.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
bool isSpace(c8 c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Delimiters end a token in text and are returned as tokens of their own.
bool isDelimiter(c8 c)
{
    return c == ';' || c == ',' || c == '{' || c == '}';
}

bool isDigit(c8 c)
{
    return c >= '0' && c <= '9';
}

//! The token text of a binary code without payload; null for codes that have none.
const c8* binaryTokenText(s16 code)
{
    static const c8* const punctuation[] = {"{", "}", "(", ")", "[", "]", "<", ">", ".", ",", ";"};
    static const c8* const types[] = {"WORD",   "DWORD", "FLOAT",  "DOUBLE",  "CHAR",    "UCHAR", "SWORD",
                                      "SDWORD", "void",  "string", "unicode", "cstring", "array"};
    // Codes 10 to 20 map in order to the punctuation, 31 to template, and 40 to 52 to the type
    // names.
    if (code >= 10 && code <= 20)
        return punctuation[code - 10];
    if (code == 31)
        return "template";
    if (code >= 40 && code <= 52)
        return types[code - 40];
    return nullptr;
}

//! A double narrowed to float; values beyond the float range become infinities.
f32 narrow(f64 value)
{
    // Values within float range are simply cast.
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<f32>(value);
}

//! v × 255 as an unsigned integer, negative values (and NaN) giving 0; the low 8 bits are kept.
u32 channelOf(f32 v)
{
    // 1.0 gives 255 and 0.5 gives 127.5, which becomes 127. 2.0 gives 510, and 510 & 0xFF gives
    // 254. The upper bound keeps the cast to u64 in range.
    const f32 scaled = v * 255.f;
    if (!(scaled > 0.f) || !(scaled < 18446744073709551616.f))
        return 0;
    return static_cast<u32>(static_cast<u64>(scaled) & 0xFF);
}
} // namespace

// Loads the whole file into m_buffer and sets m_p and m_end, which all the reading functions
// share. It also reads the encoding and float width from the header and stores the file's folder
// for texture lookups. Returns false, with a warning, if the file is too small, cannot be read, or
// has an unsupported header.
bool CXMeshFileLoader::readFileIntoMemory(io::IReadFile* file)
{
    const s32 size = file->getSize();
    // The header alone takes 16 bytes; nothing shorter can name its encoding and float width.
    if (size < 16)
    {
        os::Printer::log("X File is too small.", ELL_WARNING);
        return false;
    }
    m_buffer.assign(static_cast<size_t>(size), 0);
    if (file->read(m_buffer.data(), static_cast<u32>(size)) != size)
    {
        os::Printer::log("Could not read from x file.", ELL_WARNING);
        return false;
    }
    m_end = m_buffer.data() + m_buffer.size();
    const c8* header = m_buffer.data();
    // Header layout: bytes 0 to 3 are the magic, 8 to 11 the encoding, and 12 to 15 the float
    // width. Bytes 4 to 7 are not checked.
    if (std::strncmp(header, "xof ", 4) != 0)
    {
        os::Printer::log("Not an x file, wrong header.", ELL_WARNING);
        return false;
    }
    if (std::strncmp(header + 8, "txt ", 4) == 0)
        m_binary = false;
    else if (std::strncmp(header + 8, "bin ", 4) == 0)
        m_binary = true;
    else
    {
        os::Printer::log("Only uncompressed x files currently supported.", ELL_WARNING);
        return false;
    }
    // No binary number list is in progress at the start.
    m_binaryNumCount = 0;
    if (std::strncmp(header + 12, "0032", 4) == 0)
        m_floatSize = 4;
    else if (std::strncmp(header + 12, "0064", 4) == 0)
        m_floatSize = 8;
    else
    {
        os::Printer::log("Float size not supported.", ELL_WARNING);
        return false;
    }
    m_p = header + 16;
    if (!m_binary)
    {
        // In text, whatever follows the header on its line is passed over.
        while (m_p < m_end && *m_p != '\r' && *m_p != '\n')
            ++m_p;
        if (m_p < m_end)
            ++m_p;
    }
    m_filePath = stripPathFromString(file->getFileName(), true);
    return true;
}

// Skips spaces and comments that start with # or // and run to the end of the line.
void CXMeshFileLoader::skipWhitespaceAndComments()
{
    while (m_p < m_end)
    {
        if (isSpace(*m_p))
            ++m_p;
        else if (*m_p == '#' || (*m_p == '/' && m_p + 1 < m_end && m_p[1] == '/'))
        {
            while (m_p < m_end && *m_p != '\r' && *m_p != '\n')
                ++m_p;
            if (m_p < m_end)
                ++m_p;
        }
        else
            break;
    }
}

namespace
{
//! Little-endian unsigned value of width bytes at p, moving p; 0 (and p at the end) when fewer
//! bytes are left.
u64 readLittleEndian(const c8*& p, const c8* end, u32 width)
{
    // Bytes 0x34 0x12 with width 2 give 0x1234.
    if (end - p < static_cast<ptrdiff_t>(width))
    {
        p = end;
        return 0;
    }
    u64 value = 0;
    for (u32 i = 0; i < width; ++i)
        value |= static_cast<u64>(static_cast<u8>(p[i])) << (8 * i);
    p += width;
    return value;
}

void skipBytes(const c8*& p, const c8* end, u64 count)
{
    // Skipping past the end stops at the end.
    p = count < static_cast<u64>(end - p) ? p + count : end;
}
} // namespace

// Returns the next token, or an empty string at the end. Binary codes 1 and 2 return their text.
// Codes 3, 5, 6 and 7 skip their data and return placeholders such as "<int_list>", so callers
// that only look for structure can step over data. Other binary codes map through binaryTokenText.
core::stringc CXMeshFileLoader::getNextToken()
{
    if (m_binary)
    {
        if (m_end - m_p < 2)
        {
            m_p = m_end;
            return core::stringc();
        }
        const s16 code = static_cast<s16>(readLittleEndian(m_p, m_end, 2));
        switch (code)
        {
        case 1:
        case 2:
        {
            // A length past the end is cut to the bytes left. Code 2 is also followed by a 2-byte
            // field, which is skipped.
            const u64 length = readLittleEndian(m_p, m_end, 4);
            const c8* start = m_p;
            skipBytes(m_p, m_end, length);
            core::stringc text(start, static_cast<u32>(m_p - start));
            if (code == 2)
                skipBytes(m_p, m_end, 2);
            return text;
        }
        case 3:
            skipBytes(m_p, m_end, 4);
            return "<integer>";
        case 5:
            skipBytes(m_p, m_end, 16);
            return "<guid>";
        case 6:
            skipBytes(m_p, m_end, readLittleEndian(m_p, m_end, 4) * 4);
            return "<int_list>";
        case 7:
            skipBytes(m_p, m_end, readLittleEndian(m_p, m_end, 4) * static_cast<u64>(m_floatSize));
            return "<flt_list>";
        default:
            return core::stringc(binaryTokenText(code));
        }
    }

    skipWhitespaceAndComments();
    if (m_p >= m_end)
        return core::stringc();
    const c8* start = m_p;
    // "Mesh{" is read as "Mesh" and then "{".
    if (isDelimiter(*m_p))
        return core::stringc(start, static_cast<u32>(++m_p - start));
    while (m_p < m_end && !isSpace(*m_p) && !isDelimiter(*m_p))
        ++m_p;
    return core::stringc(start, static_cast<u32>(m_p - start));
}

// In text, the string must be in double quotes with a semicolon straight after the closing quote;
// the quotes are not included. In binary, the next token is taken as the string.
bool CXMeshFileLoader::getNextTokenAsString(core::stringc& out)
{
    if (m_binary)
    {
        out = getNextToken();
        return true;
    }
    skipWhitespaceAndComments();
    if (m_p >= m_end || *m_p != '"')
        return false;
    const c8* start = ++m_p;
    while (m_p < m_end && *m_p != '"')
        ++m_p;
    // The text is appended, so callers pass an empty string.
    out.append(core::stringc(start, static_cast<u32>(m_p - start)));
    if (m_end - m_p < 2 || m_p[1] != ';')
        return false;
    m_p += 2;
    return true;
}

// Binary numbers come in lists: code 6 for integers, 7 for floats. m_binaryNumCount remembers how
// many values of the current list are still unread, so successive reads take from one list. Any
// other code is taken as introducing a single value.
u64 CXMeshFileLoader::readBinaryValue(u16 listCode, u32 width)
{
    if (m_binaryNumCount == 0)
    {
        const u16 code = static_cast<u16>(readLittleEndian(m_p, m_end, 2));
        if (code == listCode)
        {
            m_binaryNumCount = static_cast<u32>(readLittleEndian(m_p, m_end, 4));
            // An empty list holds no value; its counter must not wrap round.
            if (m_binaryNumCount == 0)
                return 0;
        }
        else
            m_binaryNumCount = 1;
    }
    --m_binaryNumCount;
    return readLittleEndian(m_p, m_end, width);
}

namespace
{
//! Moves p to the next digit, '-' or '.', passing over comments.
void skipToNumber(const c8*& p, const c8* end)
{
    // Anything that is not a digit, '-' or '.' is passed over, including separators such as ';'
    // and ','.
    while (p < end && !isDigit(*p) && *p != '-' && *p != '.')
    {
        if (*p == '#' || (*p == '/' && p + 1 < end && p[1] == '/'))
        {
            while (p < end && *p != '\r' && *p != '\n')
                ++p;
            if (p == end)
                return;
        }
        ++p;
    }
}

//! Decimal digits accumulated with 32-bit wrapping; count receives how many there were.
u32 readDigits(const c8*& p, const c8* end, u32& count)
{
    // Digits wrap mod 2^32: "4294967296" gives 0.
    u32 value = 0;
    count = 0;
    for (; p < end && isDigit(*p); ++p, ++count)
        value = value * 10u + static_cast<u32>(*p - '0');
    return value;
}
} // namespace

// In text, reads the next run of digits, passing over anything before it. In binary, reads the
// next 4-byte value.
u32 CXMeshFileLoader::readInt()
{
    if (m_binary)
        return static_cast<u32>(readBinaryValue(6, 4));
    skipToNumber(m_p, m_end);
    u32 count;
    return readDigits(m_p, m_end, count);
}

// In binary, takes the next value and reads its bits as a float or, for 8-byte floats, as a double
// narrowed to float. In text, reads sign, integer part, an optional fraction and an exponent that
// follows the fraction. "1.5e-2" gives 1.5 × 10^-2 = 0.015.
f32 CXMeshFileLoader::readFloat()
{
    if (m_binary)
    {
        const u64 bits = readBinaryValue(7, static_cast<u32>(m_floatSize));
        if (m_floatSize == 8)
        {
            f64 value;
            std::memcpy(&value, &bits, sizeof(value));
            return narrow(value);
        }
        const u32 low = static_cast<u32>(bits);
        f32 value;
        std::memcpy(&value, &low, sizeof(value));
        return value;
    }

    skipToNumber(m_p, m_end);
    if (m_p >= m_end)
        return 0.f;
    const bool negative = *m_p == '-';
    if (negative)
        ++m_p;
    u32 count;
    f32 value = static_cast<f32>(readDigits(m_p, m_end, count));
    if (m_p < m_end && *m_p == '.')
    {
        ++m_p;
        // Digits past the table's reach are passed over.
        u32 fraction = 0, digits = 0;
        for (; m_p < m_end && isDigit(*m_p); ++m_p)
            if (digits < 15)
            {
                fraction = fraction * 10u + static_cast<u32>(*m_p - '0');
                ++digits;
            }
        // "1.25" gives 1, plus 25 scaled by the table entry for 2 digits.
        value += static_cast<f32>(fraction) * core::fast_atof_table[digits];
        if (m_p < m_end && *m_p == 'e')
        {
            ++m_p;
            const bool negativeExponent = m_p < m_end && *m_p == '-';
            if (negativeExponent)
                ++m_p;
            const u32 exponent = readDigits(m_p, m_end, count);
            value = narrow(value *
                           std::pow(10.0, negativeExponent ? -static_cast<f64>(exponent) : static_cast<f64>(exponent)));
        }
    }
    return negative ? -value : value;
}

bool CXMeshFileLoader::readRGBA(video::SColor& colour)
{
    const u32 r = channelOf(readFloat());
    const u32 g = channelOf(readFloat());
    const u32 b = channelOf(readFloat());
    const u32 a = channelOf(readFloat());
    // SColor takes alpha first, while the file gives it last.
    colour = video::SColor(a, r, g, b);
    return checkForOneFollowingSemicolons();
}

void CXMeshFileLoader::readRGB(video::SColor& colour)
{
    const u32 r = channelOf(readFloat());
    const u32 g = channelOf(readFloat());
    const u32 b = channelOf(readFloat());
    colour = video::SColor(255, r, g, b);
    checkForOneFollowingSemicolons();
}

void CXMeshFileLoader::readMatrix(core::matrix4& matrix)
{
    for (u32 i = 0; i < 16; ++i)
        matrix[i] = readFloat();
    // Clears the identity flag, so later matrix math uses the values as read.
    matrix.setDefinitelyIdentityMatrix(false);
    checkForOneFollowingSemicolons();
}

// In binary, no separator is consumed here, and the check passes without reading.
bool CXMeshFileLoader::checkForOneFollowingSemicolons()
{
    if (m_binary)
        return true;
    return getNextToken() == ";";
}

bool CXMeshFileLoader::checkForTwoFollowingSemicolons()
{
    if (m_binary)
        return true;
    return getNextToken() == ";" && getNextToken() == ";";
}

bool CXMeshFileLoader::checkForClosingBrace()
{
    return getNextToken() == "}";
}

// Accepts "{" at once, or a name followed by "{". name is set only in the second case, so an
// unnamed object leaves it unchanged.
bool CXMeshFileLoader::readHeadOfDataObject(core::stringc* name)
{
    const core::stringc token = getNextToken();
    if (token == "{")
        return true;
    if (name)
        *name = token;
    return getNextToken() == "{";
}

// Skips to the first "{" and then to its matching "}". Tokens "{ a { b } }" take depth 1, 2, 1, 0.
// Returns false if the data ends first.
bool CXMeshFileLoader::parseUnknownDataObject()
{
    for (;;)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return false;
        if (token == "{")
            break;
    }
    u32 depth = 1;
    while (depth > 0)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return false;
        if (token == "{")
            ++depth;
        else if (token == "}")
            --depth;
    }
    return true;
}

// Templates are skipped: after the name and "{", one token, then everything up to the first "}",
// with no nesting counted.
bool CXMeshFileLoader::parseDataObjectTemplate()
{
    core::stringc name;
    if (!readHeadOfDataObject(&name))
    {
        os::Printer::log("Left delimiter in template data object missing.", name.c_str(), ELL_ERROR);
        return false;
    }
    getNextToken();
    for (;;)
    {
        const core::stringc token = getNextToken();
        if (token.empty())
            return false;
        if (token == "}")
            return true;
    }
}

// Refuses counts larger than the remaining bytes could hold. In binary, 1000 entries of 3 values
// at 4 bytes need 12000 bytes. In text, each value needs at least two bytes, a digit and a
// separator, so 3000 values need 6000 bytes.
bool CXMeshFileLoader::countFits(u32 count, u32 valuesPerEntry, u32 binaryWidth, const c8* what) const
{
    const u64 left = static_cast<u64>(m_end - m_p);
    const u64 values = static_cast<u64>(count) * valuesPerEntry;
    const bool fits = m_binary ? values * binaryWidth <= left : values <= left / 2;
    if (!fits)
        os::Printer::log("X loader: more entries than the file holds in", what, ELL_WARNING);
    return fits;
}

} // namespace scene
} // namespace irr
