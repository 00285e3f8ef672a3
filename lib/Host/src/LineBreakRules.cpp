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

bool isKatakana(char32_t c)
{
    return (c >= 0x30A1 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool isHan(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005;
}

bool isHangul(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}

// Punctuation that closes a clause or a name.
bool closesAClause(char32_t c)
{
    return isOneOf(c, U"!),.:;?\u3001\u3002\u300D\u300F\u3011\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F");
}

// After punctuation that closes a clause or a name, or after a particle that closes a word
// ("記録を", "これまでの", "红色的").
bool endsAPhrase(char32_t before, char32_t after, char32_t previous)
{
    if (closesAClause(before))
        return true;
    // A Japanese particle counts only where a kanji, katakana or Latin word follows it, since the
    // same kana also start and end words ("もう", "です"); "を" is never anything but a particle.
    if (before == U'\u3092')
        return true;
    if (isOneOf(before, U"\u306F\u304C\u306B\u3067\u3068\u3082\u306E\u3078") && !isHiragana(after))
        return true;
    // After a katakana or kanji word the same kana are particles before a hiragana word too
    // ("マップに|もどる"), but after a kanji "が" and "も" also go on a word ("上がる", "力もち"), and
    // "でき" is the verb ("ファイトできる").
    if (isHiragana(after) && isOneOf(before, U"\u306F\u304C\u306B\u3067\u3068\u3082\u306E\u3078") &&
        (isKatakana(previous) || (isHan(previous) && before != U'\u304C' && before != U'\u3082')) &&
        !(before == U'\u3067' && after == U'\u304D'))
        return true;
    // The Chinese particle that closes a modifier, before the word it modifies.
    return before == U'\u7684' && isHan(after);
}

// A particle written right after its word, which a line never starts with: the Japanese "を"
// anywhere, the other case particles after a kanji or katakana word or a closing quote ("道具は",
// "「そうび」を"), where the same kana could only go on the word, and the Chinese "的" of a modifier.
bool keepsToTheWordBefore(char32_t before, char32_t after)
{
    if (after == U'\u3092' || after == U'\u7684')
        return true;
    return isOneOf(after, U"\u306F\u304C\u306B\u3067\u3068\u3082\u306E\u3078") &&
           (isHan(before) || isKatakana(before) || isOneOf(before, U"\u300D\u300F\uFF09"));
}

// Where kana meets a kanji or katakana word, or Japanese meets Latin: a new word starts; but the
// polite prefixes stay with their word ("お試し", "ご確認").
bool startsAWord(char32_t before, char32_t after)
{
    if (isLatinLetterOrDigit(after) || neverEndsALine(after))
        return true;
    if (before == U'\u304A' || before == U'\u3054')
        return false;
    return (isHiragana(before) && (isHan(after) || isKatakana(after))) || (isKatakana(before) && isHan(after)) ||
           (isHan(before) && isKatakana(after));
}
} // namespace

bool isWideScript(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool startsALine(char32_t c)
{
    return !neverStartsALine(c);
}

BreakKind breakKind(char32_t before, char32_t after, char32_t next, char32_t previous)
{
    // Unless that leaves punctuation on the wrong side or parts a word from the particle or counter
    // written right after it ("PDA를", "3匹", "道具を", "大的").
    if (before == 0 || !(isWideScript(before) || isWideScript(after)) || neverStartsALine(after) ||
        neverEndsALine(before) || (isLatinLetterOrDigit(before) && isWideScript(after)) ||
        keepsToTheWordBefore(before, after))
        return BreakKind::None;
    const bool hangul = isHangul(before) || isHangul(after);
    // One character carried over before the punctuation that closes its clause ("ません|。" as
    // "ませ|ん。", "更重的|鱼。") or before the "的" that closes its modifier ("傍晚|的" as "傍|晚的")
    // reads as torn off: the line ends before the one ahead of it instead.
    if (!hangul && next != 0 && (closesAClause(next) || next == U'\u7684') && startsALine(after) &&
        !isLatinLetterOrDigit(after))
        return BreakKind::None;
    if (closesAClause(before))
        return BreakKind::Clause;
    if (endsAPhrase(before, after, previous))
        return BreakKind::Phrase;
    if (hangul)
        return BreakKind::Anywhere;
    return startsAWord(before, after) ? BreakKind::WordStart : BreakKind::InWord;
}

bool startsAPath(const char32_t* text, size_t length)
{
    size_t i = 0;
    while (i < length && isOneOf(text[i], U"\"'([{\u00AB\u2018\u201C\u300C\u300E\uFF08"))
        ++i;
    if (i < length && text[i] == U'~')
        ++i;
    return i + 1 < length && text[i] == U'/' && text[i + 1] != U' ';
}

bool breaksBetween(char32_t before, char32_t after)
{
    return breakKind(before, after) != BreakKind::None;
}

bool isPunctuation(char32_t c)
{
    if (c < 0x80)
        return c > U' ' && c != 0x7F && !isLatinLetterOrDigit(c);
    return isOneOf(c, U"\u00A1\u00AB\u00B0\u00BB\u00BF\u2013\u2014\u2018\u2019\u201C\u201D\u2026") ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20);
}

bool opensAPhrase(char32_t c)
{
    return neverEndsALine(c) || isOneOf(c, U"\"'<\u00A1\u00AB\u00BF");
}

int chooseLineEnd(const LineBreakPlace* places, int count, float width, int lineCharacters, int restCharacters)
{
    // The characters from a place to the paragraph's end, and whether taking it leaves one alone
    // there or on this line.
    const auto rest = [&](const LineBreakPlace& p) { return lineCharacters - p.characters + restCharacters; };
    const auto alone = [&](const LineBreakPlace& p)
    { return !p.blank && p.kind != BreakKind::Anywhere && (rest(p) < 2 || p.characters < 2); };
    const auto endsClause = [](const LineBreakPlace& p) { return p.blank || p.kind == BreakKind::Clause; };
    const auto endsPhrase = [&](const LineBreakPlace& p) { return endsClause(p) || p.kind == BreakKind::Phrase; };
    // The characters that fit on the line, less one for the punctuation that may ride at the end; a
    // place the rest of the paragraph fits after, with the line at least a third full there.
    const int room = lineCharacters - 2;
    const auto restFits = [&](const LineBreakPlace& p) { return rest(p) <= room && p.width >= width / 3.0f; };

    int last = count - 1;
    while (last >= 0 && alone(places[last]))
        --last;
    if (last < 0)
        return count - 1;
    // A place after a particle gives way to an earlier end of a clause with the line at least half
    // full, or one the rest of the paragraph fits after ("から、|前にふって", not "から、前に|ふって").
    const auto clauseBefore = [&](int chosen)
    {
        if (places[chosen].kind != BreakKind::Phrase)
            return chosen;
        for (int p = chosen - 1; p >= 0; --p)
        {
            if (!endsClause(places[p]) || alone(places[p]))
                continue;
            if (places[p].width >= width / 2.0f || restFits(places[p]))
                return p;
            break;
        }
        return chosen;
    };
    const LineBreakPlace& end = places[last];
    if (endsClause(end))
        return last;
    if (end.kind == BreakKind::Phrase)
        return clauseBefore(last);
    const bool inWords = end.kind == BreakKind::InWord || end.kind == BreakKind::WordStart;
    // The latest end of a phrase before it, when near enough; only the latest can be, since the
    // line is emptier and the rest longer at every earlier one.
    for (int p = last - 1; p >= 0; --p)
    {
        if (!endsPhrase(places[p]) || alone(places[p]))
            continue;
        // Near: the line at least half full there (half of what it holds up to the break inside the
        // word, for Japanese and Chinese), or the rest of the paragraph fits on the next line.
        if (places[p].width >= (inWords ? end.width : width) / 2.0f || (inWords && restFits(places[p])))
            return inWords ? clauseBefore(p) : p;
        break;
    }
    if (end.kind == BreakKind::InWord)
        for (int p = last - 1; p >= 0; --p)
        {
            if (places[p].kind != BreakKind::WordStart || alone(places[p]))
                continue;
            if (places[p].width >= width * 2.0f / 3.0f || restFits(places[p]))
                return p;
            break;
        }
    return last;
}

} // namespace host
