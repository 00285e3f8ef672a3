/*
 * Bounded scanning over OBJ and MTL text: each helper moves a pointer forward and stops at end,
 * never reading past it.
 */
#include "loaders/OBJTextScan.h"

#include "FastAtof.h"

namespace irr
{
namespace scene
{
namespace obj_scan
{
bool isWhitespace(c8 c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const c8* goFirstWord(const c8* text, const c8* end, bool acrossNewlines)
{
    while (text < end && isWhitespace(*text) && (acrossNewlines || *text != '\n'))
        ++text;
    return text;
}

const c8* goNextWord(const c8* text, const c8* end)
{
    // A zero byte also ends the word.
    while (text < end && *text && !isWhitespace(*text))
        ++text;
    return goFirstWord(text, end, false);
}

const c8* goNextLine(const c8* text, const c8* end)
{
    while (text < end && *text != '\n' && *text != '\r')
        ++text;
    return text;
}

const c8* goAndCopyNextWord(c8* out, const c8* text, u32 outSize, const c8* end)
{
    text = goNextWord(text, end);
    u32 i = 0;
    // i + 1 < outSize leaves room for the terminator, so out must hold at least one character.
    while (text + i < end && text[i] && !isWhitespace(text[i]) && i + 1 < outSize)
    {
        out[i] = text[i];
        ++i;
    }
    out[i] = 0;
    return text;
}

std::string copyLine(const c8* text, const c8* end)
{
    const c8* lineEnd = goNextLine(text, end);
    // The line end is included; of a carriage return and line feed pair, only the carriage return
    // is.
    if (lineEnd < end)
        ++lineEnd;
    return std::string(text, lineEnd);
}

f32 readNextNumber(const c8*& text, const c8* end, u32 wordSize)
{
    c8 word[256];
    // The word size is clamped to the local buffer.
    text = goAndCopyNextWord(word, text, wordSize < sizeof(word) ? wordSize : sizeof(word), end);
    return core::fast_atof(word);
}
} // namespace obj_scan
} // namespace scene
} // namespace irr
