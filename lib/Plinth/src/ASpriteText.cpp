// Text through a sprite used as a bitmap font: every character selects a frame (its glyph), drawn
// with PaintFrame. Texts carry a few control characters (hiding, inline fonts, half spaces, line
// breaks); pages wrap at spaces and between characters of the scripts written without them.
#include "ASprite.h"

#include "CFont.h"
#include "CFontManager.h"

#include <climits>
#include <cstdio>

int ASprite::_index1 = -1;
int ASprite::_index2 = -1;
int ASprite::_text_w = 0;
int ASprite::_text_h = 0;
int ASprite::lines = 0;
int ASprite::off[ASprite::kMaxPageLines] = {};
int ASprite::starts[ASprite::kMaxPageLines] = {};
const short* ASprite::s_fontMap = nullptr;

namespace
{
const wchar_t kSpace = 0x20;
const wchar_t kNoBreakSpace = 0xA0;
const wchar_t kHalfSpace = 96; // the grave accent
const wchar_t kLineBreak = L'|';
const wchar_t kLineFeed = 0x0A;
const wchar_t kHide = L'^';
const wchar_t kUnhide = L'#';
const wchar_t kPalette = L'~';
const wchar_t kInlineFont = L'*';

// Glyphs the table gives fixed characters.
const int kGlyphSpace = 0;
const int kGlyphLineFeed = 10;
const int kGlyphMetrics = 33; // 'A': its height is the text's height
const int kGlyphMissing = 63;
const int kGlyphLineBreak = 92;
const int kGlyphNoBreakSpace = 128;
// With a character map, characters whose table glyph is this are not drawn.
const int kGlyphMapSkipped = 124;

// The glyph of a character by the fixed table. The copyright sign has a glyph of its own except in
// page layout and single-character sizes, which take the general rule.
int TableGlyph(wchar_t character, bool copyrightByRule)
{
    const unsigned int c = static_cast<unsigned int>(character);
    switch (c)
    {
    case 0x7B:
        return 122;
    case 0xA1:
        return 123;
    case 0x7D:
        return 126;
    case 0xDF:
        return 155;
    case 0xB0:
    case 0xBA:
        return 156;
    case 0xA9:
        if (!copyrightByRule)
            return 122;
        break;
    default:
        break;
    }
    if (c > 0xBE)
        return c > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(c - 100);
    if (c >= 0x21)
        return static_cast<int>(c - 32);
    return static_cast<int>(c);
}

// Hangul, kana, ideographs, their punctuation and the full-width forms: written without blanks, so
// a line may end before or after any of them.
bool IsWideScript(wchar_t c)
{
    const unsigned int u = static_cast<unsigned int>(c);
    return (u >= 0x1100 && u <= 0x11FF) || (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) ||
           (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool IsOneOf(wchar_t c, const wchar_t* set)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

// Closing punctuation, small kana and the length mark: never the first character of a line.
bool NeverStartsALine(wchar_t c)
{
    return IsOneOf(c, L"!%),.:;?]}\u00B0\u2019\u201D\u2025\u2026\u3001\u3002\u3005\u3009\u300B\u300D\u300F"
                      L"\u3011\u3015\u3017\u301C\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
                      L"\u308E\u309D\u309E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE"
                      L"\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B"
                      L"\uFF1F\uFF3D\uFF5D\uFF5E\uFF61\uFF63\uFF64\uFF65\uFF70");
}

// Opening punctuation: never the last character of a line.
bool NeverEndsALine(wchar_t c)
{
    return IsOneOf(c, L"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u301D\uFF08\uFF3B\uFF5B"
                      L"\uFF62");
}

bool IsLatinLetterOrDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// Whether a line may end between two characters that have no blank between them: where one of them
// is of a script written without blanks, unless that leaves punctuation on the wrong side or parts
// a Latin word or a number from the particle or counter written right after it ("PDA를", "3匹").
bool BreaksBetween(wchar_t before, wchar_t after)
{
    return before != 0 && (IsWideScript(before) || IsWideScript(after)) && !NeverStartsALine(after) &&
           !NeverEndsALine(before) && !(IsLatinLetterOrDigit(before) && IsWideScript(after));
}

bool IsHiragana(wchar_t c)
{
    return c >= 0x3041 && c <= 0x309F;
}

// Whether a line that may end between two characters ends a phrase there: after punctuation that
// closes a clause or a speaker's name, or after a Japanese particle that closes a word ("記録を",
// "これまでの"). A particle counts only where a kanji, katakana or Latin word follows it, since the
// same kana also start and end words ("もう", "です"); "を" is never anything but a particle.
bool EndsAPhrase(wchar_t before, wchar_t after)
{
    if (IsOneOf(before, L"!),.:;?\u3001\u3002\u300D\u300F\u3011\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F"))
        return true;
    if (before == L'\u3092')
        return true;
    return IsOneOf(before, L"\u306F\u304C\u306B\u3067\u3068\u3082\u306E\u3078") && !IsHiragana(after);
}

bool IsDigit1To9(wchar_t c)
{
    return c >= L'1' && c <= L'9';
}

bool IsKernA(wchar_t c)
{
    return c == L'A' || c == L'a';
}

bool IsKernV(wchar_t c)
{
    return c == L'V' || c == L'v' || c == L'Y' || c == L'y';
}

// The characters [begin, end) a text operation covers: the shared index range, within the text.
void TextRange(const irr::core::stringw& text, unsigned int& begin, unsigned int& end)
{
    const unsigned int length = text.size();
    end = (ASprite::_index2 >= 0 && static_cast<unsigned int>(ASprite::_index2) < length)
              ? static_cast<unsigned int>(ASprite::_index2)
              : length;
    begin = ASprite::_index1 >= 0 ? static_cast<unsigned int>(ASprite::_index1) : 0;
    if (begin > end)
        begin = end;
}

// What one position of a text means to drawing and measuring.
enum TokenKind
{
    TOKEN_GLYPH,
    TOKEN_SPACE,
    TOKEN_HALF_SPACE,
    TOKEN_NEW_LINE,
    TOKEN_HIDE,
    TOKEN_UNHIDE,
    TOKEN_SKIP
};

struct Token
{
    TokenKind kind;
    //! Characters consumed.
    unsigned int length;
    //! The hidden state of TOKEN_HIDE.
    int hidden;
};
} // namespace

// Glyph metrics. A glyph without a frame measures 0 wide.

const ASprite::Frame* ASprite::GlyphFrame(int glyph) const
{
    return glyph >= 0 && glyph < m_frameCount ? &m_frames[glyph] : nullptr;
}

int ASprite::GlyphWidth(int glyph) const
{
    const Frame* f = GlyphFrame(glyph);
    if (!f)
        return 0;
    return f->rect2.width != 0 ? f->rect2.width : f->rect.width;
}

int ASprite::GetCharSpacing(int glyph)
{
    const Frame* f = GlyphFrame(glyph);
    return f && f->rect2.width != 0 ? 0 : m_charSpacing;
}

int ASprite::GlyphAdvance(int glyph)
{
    const Frame* first = GlyphFrame(0);
    return (first ? first->rect.x : 0) + GlyphWidth(glyph) + GetCharSpacing(glyph);
}

int ASprite::LineHeight() const
{
    const Frame* f = GlyphFrame(kGlyphMetrics);
    return m_lineSpacing + (f ? f->rect.height : 0);
}

int ASprite::MapGlyph(wchar_t character, int glyph, bool check) const
{
    if (s_fontMap)
    {
        const int mapped = s_fontMap[static_cast<unsigned int>(character) & 0xFFFF];
        return (mapped < 0 || mapped >= m_frameCount) ? s_fontMap[kGlyphMissing] : mapped;
    }
    if (check && (glyph < 0 || glyph >= m_frameCount))
        return kGlyphMissing;
    return glyph;
}

int ASprite::Kerning(wchar_t previous, wchar_t current, int glyph) const
{
    const Frame* f = GlyphFrame(glyph);
    if (!f || f->rect2.width != 0)
        return 0;
    if ((IsKernA(previous) && IsKernV(current)) || (IsKernV(previous) && IsKernA(current)))
        return 2 - f->rect.width / 3;
    return 0;
}

namespace
{
// Reads the control character at i (drawing and measuring share these rules).
Token ReadToken(const irr::core::stringw& text, unsigned int i, unsigned int end, bool drawing)
{
    const wchar_t c = text[i];
    const bool hasNext = i + 1 < end;
    if (c == kSpace || (drawing && c == kNoBreakSpace))
        return {TOKEN_SPACE, 1, 0};
    if (c == kHalfSpace)
        return {TOKEN_HALF_SPACE, 1, 0};
    if (c == kLineBreak)
        return {ASprite::s_fontMap ? TOKEN_SKIP : TOKEN_NEW_LINE, 1, 0};
    if (c == kHide)
        return hasNext ? Token{TOKEN_HIDE, 2, static_cast<int>(text[i + 1] - L'1')} : Token{TOKEN_SKIP, 1, 0};
    if (c == kUnhide)
        return {TOKEN_UNHIDE, 1, 0};
    if (c == kPalette && !ASprite::s_fontMap)
        return {TOKEN_SKIP, hasNext ? 2u : 1u, 0};
    if (drawing && ASprite::s_fontMap && TableGlyph(c, false) == kGlyphMapSkipped)
        return {TOKEN_SKIP, 1, 0};
    return {TOKEN_GLYPH, 1, 0};
}

// Applies '^' and '#' to the hidden state; true when the token is not to be drawn or measured:
// a hiding mark itself or anything while hidden (-1 is visible).
bool Hidden(const Token& token, int& hidden, int startHidden)
{
    if (token.kind == TOKEN_HIDE)
        hidden = token.hidden;
    else if (token.kind == TOKEN_UNHIDE)
        hidden = startHidden;
    return hidden != -1 || token.kind == TOKEN_HIDE || token.kind == TOKEN_UNHIDE;
}
} // namespace

void ASprite::SetLineSpacingToDefault()
{
    m_lineSpacing = m_moduleCount > 0 ? m_modules[0].height / 2 : 0;
}

int ASprite::GetCharSize(wchar_t c)
{
    const wchar_t code = static_cast<wchar_t>(static_cast<unsigned int>(c) & 0xFFF);
    if (code == kSpace)
        return GlyphAdvance(kGlyphSpace);
    if (code == kHalfSpace)
        return GlyphAdvance(kGlyphSpace) / 2;
    return GlyphAdvance(TableGlyph(code, true));
}

void ASprite::UpdateStringSize(const irr::core::stringw& text)
{
    unsigned int begin, end;
    TextRange(text, begin, end);
    const int startHidden = m_textHidden;
    int hidden = startHidden;
    const Frame* metrics = GlyphFrame(kGlyphMetrics);
    _text_w = 0;
    _text_h = metrics ? metrics->rect.height : 0;
    int width = 0;
    wchar_t previous = 0;
    for (unsigned int i = begin; i < end;)
    {
        const Token token = ReadToken(text, i, end, false);
        const wchar_t c = text[i];
        i += token.length;
        if (Hidden(token, hidden, startHidden))
            continue;
        switch (token.kind)
        {
        case TOKEN_SPACE:
            width += GlyphAdvance(kGlyphSpace);
            break;
        case TOKEN_HALF_SPACE:
            width += GlyphAdvance(kGlyphSpace) / 2;
            break;
        case TOKEN_NEW_LINE:
            if (width > _text_w)
                _text_w = width;
            _text_h += LineHeight();
            width = 0;
            break;
        case TOKEN_GLYPH:
        {
            const int glyph = c == kNoBreakSpace ? kGlyphNoBreakSpace : MapGlyph(c, TableGlyph(c, false), true);
            width += GlyphAdvance(glyph) + Kerning(previous, c, glyph);
            break;
        }
        default:
            break;
        }
        previous = token.kind == TOKEN_GLYPH ? c : 0;
    }
    if (width > _text_w)
        _text_w = width;
}

int ASprite::GetStringLength(const irr::core::stringw& text)
{
    UpdateStringSize(text);
    return _text_w;
}

bool ASprite::DrawInlineGlyph(int glyph, int x, int y, int alpha, int angle, int scaleX, int scaleY,
                              EXT_DRAW_INFO& inlineInfo)
{
    // An unknown font, or one that never selected a sprite, leaves the glyph to this sprite.
    CFont* font = m_fontManager ? m_fontManager->GetFont(m_inlineFontId) : nullptr;
    if (!font || font->GetCurrentSpriteId() < 0 || !font->GetCurrentPalette())
        return false;
    ASprite* sprite = font->GetCurrentSprite();
    const bool needClip = font->GetNeedClip();
    if (m_needClip)
        font->SetClip(m_clip);
    for (int i = 0; i < 4; ++i)
        inlineInfo.colors[i] = font->GetCurrentPalette()->colors[i];
    sprite->PaintFrame(glyph, x, y, 0, 0, 0, 0, alpha, angle, scaleX, scaleY, 0, 0, &inlineInfo);
    font->SetNeedClip(needClip);
    return true;
}

void ASprite::DrawString(const irr::core::stringw& text, int x, int y, int anchor, int alpha, int angle, int scaleX,
                         int scaleY, bool flagA, bool flagB, EXT_DRAW_INFO* info)
{
    // Glyphs are drawn with a record; a caller without one gets the default record.
    EXT_DRAW_INFO defaults;
    if (!info)
        info = &defaults;
    EXT_DRAW_INFO inlineInfo = *info;
    if (flagA)
        info->secondFlag = true;
    if (flagB)
        info->firstFlag = true;

    const Frame* first = GlyphFrame(0);
    const int firstX = first ? first->rect.x : 0;
    y -= first ? first->rect.y : 0;
    const float fx = static_cast<float>(scaleX) / 100.0f;
    const float fy = static_cast<float>(scaleY) / 100.0f;
    if (anchor & (ANCHOR_RIGHT | ANCHOR_HCENTER | ANCHOR_VCENTER | ANCHOR_BOTTOM))
    {
        UpdateStringSize(text);
        if (anchor & ANCHOR_RIGHT)
            x -= static_cast<int>(fx * static_cast<float>(_text_w));
        else if (anchor & ANCHOR_HCENTER)
            x -= static_cast<int>(fx * static_cast<float>(_text_w / 2));
        if (anchor & ANCHOR_BOTTOM)
            y -= static_cast<int>(fy * static_cast<float>(_text_h));
        else if (anchor & ANCHOR_VCENTER)
            y -= static_cast<int>(fy * static_cast<float>(_text_h / 2));
    }

    unsigned int begin, end;
    TextRange(text, begin, end);
    const int startHidden = m_textHidden;
    const float space =
        static_cast<float>(firstX) + static_cast<float>(GlyphWidth(kGlyphSpace) + GetCharSpacing(kGlyphSpace)) * fx;
    int pen = x;
    for (unsigned int i = begin; i < end;)
    {
        const Token token = ReadToken(text, i, end, true);
        const wchar_t c = text[i];
        const bool hasNext = i + 1 < end;
        const wchar_t next = hasNext ? text[i + 1] : 0;
        i += token.length;
        if (Hidden(token, m_textHidden, startHidden))
            continue;
        switch (token.kind)
        {
        case TOKEN_SPACE:
            pen += static_cast<int>(space);
            break;
        case TOKEN_HALF_SPACE:
            pen += static_cast<int>(space / 2.0f);
            break;
        case TOKEN_NEW_LINE:
            pen = x;
            y += static_cast<int>(static_cast<float>((first ? first->rect.height : 0) + m_lineSpacing) * fy);
            break;
        case TOKEN_GLYPH:
        {
            // Inline font markers: '*' d switches to font d, d '*' back; both characters advance
            // without being drawn.
            if (m_inlineFontCharsLeft == 0 && c == kInlineFont && IsDigit1To9(next))
            {
                m_inlineFont = true;
                m_inlineFontId = static_cast<int>(next - L'0');
                m_inlineFontCharsLeft = 2;
            }
            else if (m_inlineFontCharsLeft == 0 && IsDigit1To9(c) && next == kInlineFont)
            {
                m_inlineFont = false;
                m_inlineFontCharsLeft = 2;
            }
            const int glyph = MapGlyph(c, TableGlyph(c, false), true);
            if (m_inlineFontCharsLeft > 0)
            {
                --m_inlineFontCharsLeft;
            }
            else
            {
                const Frame* f = GlyphFrame(glyph);
                const int glyphX = pen - static_cast<int>(fx * static_cast<float>(f ? f->rect2.x : 0));
                if (!m_inlineFont || !DrawInlineGlyph(glyph, glyphX, y, alpha, angle, scaleX, scaleY, inlineInfo))
                    PaintFrame(glyph, glyphX, y, 0, 0, 0, 0, alpha, angle, scaleX, scaleY, 0, 0, info);
            }
            pen += static_cast<int>(static_cast<float>(firstX + GlyphWidth(glyph) + GetCharSpacing(glyph)) * fx);
            break;
        }
        default:
            break;
        }
    }

    m_textHidden = startHidden;
    _index1 = -1;
    _index2 = -1;
    SetMaterial();
}

void ASprite::UpdatePage(const irr::core::stringw& text, int width)
{
    const unsigned int length = text.size();
    lines = 0;
    starts[0] = 0;
    int running = 0;
    // The width before the remembered break (0: none), and whether that break is a blank the line
    // swallows or falls between two characters.
    int atBreak = 0;
    bool breakIsBlank = true;
    // The last break that ends a phrase (a blank, or a break between characters after a clause's
    // punctuation or a particle): where it is, the width before it (0: none) and its kind.
    unsigned int phrase = 0;
    int atPhrase = 0;
    bool phraseIsBlank = true;
    wchar_t previous = 0; // for kerning
    wchar_t before = 0;   // the last character measured on this line, for breaks between characters
    for (unsigned int i = 0; i < length; ++i)
    {
        const wchar_t c = text[i];
        const bool breakPoint = c == kSpace || (c == kLineBreak && s_fontMap);
        if (breakPoint)
        {
            off[lines] = static_cast<int>(i);
            atBreak = running;
            breakIsBlank = true;
            phrase = i;
            atPhrase = running;
            phraseIsBlank = true;
            running += GlyphAdvance(kGlyphSpace);
            previous = 0;
            before = 0;
            continue;
        }
        if (c == kLineFeed)
        {
            off[lines] = static_cast<int>(i);
            running = 0;
            atBreak = 0;
            atPhrase = 0;
            previous = 0;
            before = 0;
            if (++lines == kMaxPageLines)
                break;
            starts[lines] = static_cast<int>(i) + 1;
            continue;
        }
        if (c == kHide || c == kUnhide || c == kPalette)
        {
            ++i; // and the character after it
            previous = 0;
            before = 0;
            continue;
        }
        if (s_fontMap && TableGlyph(c, false) == kGlyphMapSkipped)
            continue;
        if (c == kHalfSpace)
        {
            running += GlyphAdvance(kGlyphSpace) / 2;
            previous = 0;
            before = 0;
            continue;
        }
        if (BreaksBetween(before, c))
        {
            off[lines] = static_cast<int>(i);
            atBreak = running;
            breakIsBlank = false;
            if (EndsAPhrase(before, c))
            {
                phrase = i;
                atPhrase = running;
                phraseIsBlank = false;
            }
        }
        int glyph;
        if (c == kNoBreakSpace)
            glyph = kGlyphNoBreakSpace;
        else if (c == kLineBreak)
            glyph = kGlyphLineBreak;
        else
            glyph = MapGlyph(c, TableGlyph(c, true), false);
        running += GlyphAdvance(glyph) + Kerning(previous, c, glyph);
        previous = c;
        before = c;
        if (atBreak != 0 && running > width)
        {
            if (atPhrase != 0 && static_cast<int>(phrase) < off[lines] && atPhrase >= width / 2)
            {
                // An earlier break that ends a phrase and leaves the line at least half full is
                // taken over one inside a word ("これまでの|記録", not "これまでの記|録"). The next
                // line is measured again from there: after the blank, which it swallows, or from the
                // character after the break.
                off[lines] = static_cast<int>(phrase);
                if (++lines == kMaxPageLines)
                    break;
                starts[lines] = static_cast<int>(phrase) + (phraseIsBlank ? 1 : 0);
                running = 0;
                atBreak = 0;
                atPhrase = 0;
                previous = 0;
                before = 0;
                i = phraseIsBlank ? phrase : phrase - 1;
                continue;
            }
            // The line ends at the remembered break; a word without a break before it is never split.
            // A blank stays behind; a break between characters puts the next one on the new line.
            running -= atBreak + (breakIsBlank ? GetCharSpacing(glyph) : 0);
            atBreak = 0;
            atPhrase = 0;
            if (++lines == kMaxPageLines)
                break;
            starts[lines] = off[lines - 1] + (breakIsBlank ? 1 : 0);
        }
    }
    if (lines == kMaxPageLines)
    {
        std::printf("Page of more than %d lines: the lines after them are left out\n", kMaxPageLines);
        return;
    }
    off[lines] = static_cast<int>(length);
    ++lines;
}

int ASprite::GetPageHeight(const irr::core::stringw& text, int width)
{
    UpdatePage(text, width);
    return LineHeight() * lines - m_lineSpacing;
}

void ASprite::DrawPage(const irr::core::stringw& text, int x, int y, int width, int anchor, bool flag, int alpha,
                       EXT_DRAW_INFO* info)
{
    DrawPage(text, x, y, width, 0, 0, -1, anchor, 0, true, flag, alpha, info);
}

int ASprite::DrawPage(const irr::core::stringw& text, int x, int y, int width, int firstLine, int lineCount,
                      int maxChars, int anchor, int mode, bool relayout, bool flag, int alpha, EXT_DRAW_INFO* info)
{
    if (relayout)
        UpdatePage(text, width);
    const int lineHeight = LineHeight();
    const bool window = mode == 2 || mode == 3;
    const int pageHeight = (window ? lineCount : lines) * lineHeight - m_lineSpacing;

    if (mode == 0 || mode == 2)
    {
        if (anchor & ANCHOR_VCENTER)
            y -= pageHeight >> 1;
        else if (anchor & ANCHOR_BOTTOM)
            y -= pageHeight;
        int from = 0;
        int to = lines;
        if (mode == 2)
        {
            from = firstLine < 0 ? 0 : firstLine;
            if (lineCount < to - from)
                to = from + (lineCount < 0 ? 0 : lineCount);
        }
        int drawn = 0;
        for (int k = from; k < to; ++k)
        {
            const int lineStart = starts[k];
            int lineEnd = off[k];
            if (lineEnd < lineStart)
                lineEnd = lineStart;
            if (maxChars != -1 && drawn + (lineEnd - lineStart) > maxChars)
                lineEnd = lineStart + (maxChars > drawn ? maxChars - drawn : 0);
            drawn += lineEnd - lineStart;
            _index1 = lineStart;
            _index2 = lineEnd;
            DrawString(text, x, y, (anchor & 0x70) | ANCHOR_TOP, alpha, 0, 100, 100, flag, false, info);
            y += lineHeight;
        }
    }
    _index1 = -1;
    _index2 = -1;
    return window ? lines : pageHeight;
}
