// Text through a sprite used as a bitmap font: every character selects a frame (its glyph), drawn
// with PaintFrame. Texts carry a few control characters (hiding, inline fonts, half spaces, line
// breaks); pages wrap where the line breaker says.
#include "ASprite.h"

#include "CFont.h"
#include "CFontManager.h"
#include "LineBreaker.h"
#include "TextDrawingObserver.h"
#include "TextLayoutObserver.h"
#include "host/SystemGlyphs.h"

#include <algorithm>
#include <cstdio>

TextLayoutObserver g_textLayoutObserver = nullptr;
TextDrawingObserver g_textDrawingObserver = nullptr;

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
const wchar_t kLineBreak = L'|';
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
// The table's answer for a character it has no glyph for: outside every sheet.
const int kGlyphNone = -1;

// The glyph of a character by the fixed table: printable ASCII from 1 on, the Latin-1 signs after
// it, and the Latin-1 letters from 0xBF on folded 100 below their codes, over the signs and
// control codes no text draws. The line mark and the palette mark are never drawn, so À and Â keep
// their frames; the braces, whose frames the letters take, and the oe ligatures have frames of
// their own past the Latin-1 ones. The copyright sign has a glyph of its own except in page layout
// and single-character sizes, which take the general rule. A code past Latin-1 has no glyph.
int TableGlyph(wchar_t character, bool copyrightByRule)
{
    const unsigned int c = static_cast<unsigned int>(character);
    switch (c)
    {
    case 0xA1:
        return 123;
    case 0xDF:
        return 155;
    case 0xB0:
    case 0xBA:
        return 156;
    case 0x152:
        return 159;
    case 0x153:
        return 160;
    case 0x7B:
        return 161;
    case 0x7D:
        return 162;
    case 0xA9:
        if (!copyrightByRule)
            return 122;
        break;
    default:
        break;
    }
    if (c > 0xFF)
        return kGlyphNone;
    if (c > 0xBE)
        return static_cast<int>(c - 100);
    if (c >= 0x21)
        return static_cast<int>(c - 32);
    return static_cast<int>(c);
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

bool ASprite::HoldsCharacter(wchar_t character) const
{
    const unsigned int c = static_cast<unsigned int>(character);
    if (s_fontMap)
        return c <= 0xFFFF && s_fontMap[c] >= 0 && s_fontMap[c] < m_frameCount;
    const int glyph = TableGlyph(character, false);
    return glyph >= 0 && glyph < m_frameCount;
}

const host::GlyphBitmap* ASprite::SystemGlyph(wchar_t character) const
{
    if (m_glyphPixelSize <= 0 || HoldsCharacter(character))
        return nullptr;
    return host::SystemGlyphs::glyph(static_cast<char32_t>(static_cast<unsigned int>(character)), m_glyphPixelSize,
                                     m_glyphBold);
}

int ASprite::SystemGlyphAdvance(const host::GlyphBitmap& glyph)
{
    const Frame* first = GlyphFrame(0);
    return (first ? first->rect.x : 0) + glyph.advance + GetCharSpacing(kGlyphMetrics);
}

int ASprite::Baseline() const
{
    const FModule* letter = FModuleOf(MapGlyph(L'A', TableGlyph(L'A', false), true), 0);
    if (!letter || (letter->flags & FLAG_HYPER_FM) || letter->index < 0 || letter->index >= m_moduleCount)
        return LineHeight() - m_lineSpacing;
    return letter->y + m_modules[letter->index].height;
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
    if (c == LineBreaker::kHalfSpace)
        return {TOKEN_HALF_SPACE, 1, 0};
    if (c == kLineBreak)
        return {ASprite::s_fontMap ? TOKEN_SKIP : TOKEN_NEW_LINE, 1, 0};
    if (c == LineBreaker::kHide)
        return hasNext ? Token{TOKEN_HIDE, 2, static_cast<int>(text[i + 1] - L'1')} : Token{TOKEN_SKIP, 1, 0};
    if (c == LineBreaker::kUnhide)
        return {TOKEN_UNHIDE, 1, 0};
    if (c == LineBreaker::kPalette && !ASprite::s_fontMap)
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
    if (code == LineBreaker::kHalfSpace)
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
            if (const host::GlyphBitmap* system = c == kNoBreakSpace ? nullptr : SystemGlyph(c))
            {
                width += SystemGlyphAdvance(*system);
                break;
            }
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

namespace
{
//! Hands the drawing observer the characters [begin, end) of the text the sprite draws from (x, y),
//! the top left corner of its first line, at the size factors; the last measured size is kept.
void ReportDrawing(ASprite& sprite, const irr::core::stringw& text, unsigned int begin, unsigned int end, int x, int y,
                   float fx, float fy)
{
    const int textW = ASprite::_text_w;
    const int textH = ASprite::_text_h;
    sprite.UpdateStringSize(text);
    TextDrawing drawing;
    drawing.text = &text;
    drawing.begin = begin;
    drawing.end = end;
    drawing.box = irr::core::rect<int>(x, y, x + static_cast<int>(fx * static_cast<float>(ASprite::_text_w)),
                                       y + static_cast<int>(fy * static_cast<float>(ASprite::_text_h)));
    ASprite::_text_w = textW;
    ASprite::_text_h = textH;
    if (sprite.m_needClip)
    {
        drawing.box.clipAgainst(sprite.m_clip);
        if (!drawing.box.isValid() || drawing.box.getArea() == 0)
            drawing.box = irr::core::rect<int>(x, y, x, y);
    }
    g_textDrawingObserver(drawing);
}
} // namespace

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
    if (g_textDrawingObserver)
        ReportDrawing(*this, text, begin, end, x, y + (first ? first->rect.y : 0), fx, fy);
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
            const host::GlyphBitmap* system = m_inlineFontCharsLeft > 0 ? nullptr : SystemGlyph(c);
            if (system)
            {
                PaintSystemGlyph(c, *system, pen, y, alpha, scaleX, scaleY, info);
                pen += static_cast<int>(static_cast<float>(SystemGlyphAdvance(*system)) * fx);
                break;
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

namespace
{
// A sprite font's glyphs as the line breaker measures them.
class SpriteMetrics : public LineBreaker::Metrics
{
public:
    SpriteMetrics(ASprite& sprite, int spaceAdvance) : m_sprite(sprite), m_spaceAdvance(spaceAdvance) {}
    int SpaceAdvance() override { return m_spaceAdvance; }
    // With a character map, the line mark breaks the line as a blank does.
    bool IsBlank(wchar_t c) override { return c == kSpace || (c == kLineBreak && ASprite::s_fontMap); }
    bool IsSkipped(wchar_t c) override { return ASprite::s_fontMap && TableGlyph(c, false) == kGlyphMapSkipped; }
    int Advance(wchar_t previous, wchar_t c, int& spacing) override { return m_sprite.PageGlyphAdvance(previous, c, spacing); }

private:
    ASprite& m_sprite;
    int m_spaceAdvance;
};
} // namespace

int ASprite::PageGlyphAdvance(wchar_t previous, wchar_t c, int& spacing)
{
    if (const host::GlyphBitmap* system = c == kNoBreakSpace || c == kLineBreak ? nullptr : SystemGlyph(c))
    {
        spacing = GetCharSpacing(kGlyphMetrics);
        return SystemGlyphAdvance(*system);
    }
    int glyph;
    if (c == kNoBreakSpace)
        glyph = kGlyphNoBreakSpace;
    else if (c == kLineBreak)
        glyph = kGlyphLineBreak;
    else
        glyph = MapGlyph(c, TableGlyph(c, true), false);
    spacing = GetCharSpacing(glyph);
    return GlyphAdvance(glyph) + Kerning(previous, c, glyph);
}

void ASprite::UpdatePage(const irr::core::stringw& text, int width)
{
    SpriteMetrics metrics(*this, GlyphAdvance(kGlyphSpace));
    bool cut = false;
    lines = LineBreaker::Break(text.c_str(), text.size(), width, metrics, starts, off, kMaxPageLines, cut);
    if (cut)
        std::printf("Page of more than %d lines: the lines after them are left out\n", kMaxPageLines);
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
        if (g_textLayoutObserver && relayout)
        {
            // The lines are drawn from x as the anchor says: the page's box is width wide there.
            const int left = (anchor & ANCHOR_HCENTER) ? x - width / 2 : (anchor & ANCHOR_RIGHT) ? x - width : x;
            ReportLaidOutPage(text, irr::core::rect<int>(left, y, left + width, TextLayout::kOpenBottom));
        }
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

int ASprite::WidestPageLine(const irr::core::stringw& text)
{
    const int textW = _text_w;
    const int textH = _text_h;
    int widest = 0;
    for (int k = 0; k < lines; ++k)
    {
        _index1 = starts[k];
        _index2 = std::max(off[k], starts[k]);
        UpdateStringSize(text);
        widest = std::max(widest, _text_w);
    }
    _index1 = -1;
    _index2 = -1;
    _text_w = textW;
    _text_h = textH;
    return widest;
}

void ASprite::ReportLaidOutPage(const irr::core::stringw& text, const irr::core::rect<int>& box)
{
    TextLayout layout;
    layout.text = &text;
    layout.box = box;
    layout.width = WidestPageLine(text);
    layout.lines = lines;
    layout.height = LineHeight() * lines - m_lineSpacing;
    g_textLayoutObserver(layout);
}

void ASprite::ReportTextLayout(const irr::core::stringw& text, const irr::core::rect<int>& box, bool oneLine)
{
    if (!g_textLayoutObserver)
        return;
    if (!oneLine)
    {
        // Laid out at the box's width, then the layout a drawing call may still use is put back.
        const int keptLines = lines;
        int keptOff[kMaxPageLines];
        int keptStarts[kMaxPageLines];
        std::copy(off, off + kMaxPageLines, keptOff);
        std::copy(starts, starts + kMaxPageLines, keptStarts);
        UpdatePage(text, box.getWidth());
        ReportLaidOutPage(text, box);
        lines = keptLines;
        std::copy(keptOff, keptOff + kMaxPageLines, off);
        std::copy(keptStarts, keptStarts + kMaxPageLines, starts);
        return;
    }
    const int index1 = _index1;
    const int index2 = _index2;
    const int textW = _text_w;
    const int textH = _text_h;
    _index1 = -1;
    _index2 = -1;
    UpdateStringSize(text);
    TextLayout layout;
    layout.text = &text;
    layout.box = box;
    layout.width = _text_w;
    layout.height = _text_h;
    layout.oneLine = true;
    _index1 = index1;
    _index2 = index2;
    _text_w = textW;
    _text_h = textH;
    g_textLayoutObserver(layout);
}
