#include "host/LineBreakRules.h"

namespace host
{

namespace
{
bool isOneOf(char32_t c, const char32_t* set)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

// Closing punctuation, small kana and the length mark: never the first character of a line.
bool neverStartsALine(char32_t c)
{
    return isOneOf(c, U"!%),.:;?]}\u00B0\u2019\u201D\u2025\u2026\u3001\u3002\u3005\u3009\u300B\u300D\u300F"
                      U"\u3011\u3015\u3017\u301C\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
                      U"\u308E\u309D\u309E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE"
                      U"\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B"
                      U"\uFF1F\uFF3D\uFF5D\uFF5E\uFF61\uFF63\uFF64\uFF65\uFF70");
}

// Opening punctuation: never the last character of a line.
bool neverEndsALine(char32_t c)
{
    return isOneOf(c, U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u301D\uFF08\uFF3B\uFF5B"
                      U"\uFF62");
}

bool isLatinLetterOrDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

bool isHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x309F;
}
} // namespace

bool isWideScript(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool breaksBetween(char32_t before, char32_t after)
{
    // Unless that leaves punctuation on the wrong side or parts a Latin word or a number from the
    // particle or counter written right after it ("PDA를", "3匹").
    return before != 0 && (isWideScript(before) || isWideScript(after)) && !neverStartsALine(after) &&
           !neverEndsALine(before) && !(isLatinLetterOrDigit(before) && isWideScript(after));
}

bool endsAPhrase(char32_t before, char32_t after)
{
    if (isOneOf(before, U"!),.:;?\u3001\u3002\u300D\u300F\u3011\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F"))
        return true;
    // A particle counts only where a kanji, katakana or Latin word follows it, since the same kana
    // also start and end words ("もう", "です"); "を" is never anything but a particle.
    if (before == U'\u3092')
        return true;
    return isOneOf(before, U"\u306F\u304C\u306B\u3067\u3068\u3082\u306E\u3078") && !isHiragana(after);
}

} // namespace host
