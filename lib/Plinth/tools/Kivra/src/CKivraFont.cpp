/*
 * Draws text with a sprite whose frame 0 holds one entry per glyph, falling back to system-face
 * glyphs for characters the sheet lacks. The text is UTF-8, and next() turns each character into a
 * code: ASCII as itself, some Latin-1 characters and symbols as sheet glyph numbers, others as
 * kSystemCode plus the code point when a system face has them. UpdateStringSize leaves its result
 * in m_width and m_height, which anchoring and scrolling read. InitPage fills m_lines, which
 * DrawPage and InitLinkPosition read, so it must run first. m_rangeStart and m_rangeEnd limit
 * measuring and drawing to a slice of the text.
 */
#include "CKivraFont.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraGraphics.h"
#include "KivraTextObserver.h"
#include "KvrLanguage.h"
#include "host/LineBreakRules.h"
#include "host/SystemGlyphs.h"

#include <cstdlib>
#include <cstring>
#include <string>

// Called with each text layout when set; null turns reporting off.
KivraTextObserver g_kivraTextObserver = nullptr;

namespace
{

const int kUnmapped = 160;
const int kAnchorHCenter = 1;
const int kAnchorVCenter = 2;
const int kAnchorRight = 8;
const int kAnchorBottom = 32;
const int kAnchorLeftTop = 20;
// ASCII codes map to glyph code - 32, so '0' (48) is glyph 16 and '-' (45) is glyph 13.
const int kGlyphZero = 16;
const int kGlyphMinus = 13;
// Codes from here on name a character the sheet lacks that a system face draws: above every glyph.
const int kSystemCode = 0x1000000;

//! Glyphs of the Latin-1 characters the sheet has; every other code from 128 up draws glyph 160.
int latinGlyph(int code)
{
    static const struct
    {
        unsigned char code;
        unsigned char glyph;
    } kTable[] = {
        {0xA1, 212}, {0xA3, 214}, {0xA4, 213}, {0xA5, 215}, {0xB0, 218}, {0xB4, 217}, {0xBF, 209}, {0xC0, 161},
        {0xC1, 162}, {0xC2, 163}, {0xC3, 164}, {0xC4, 165}, {0xC7, 210}, {0xC8, 166}, {0xC9, 167}, {0xCA, 168},
        {0xCB, 169}, {0xCC, 170}, {0xCD, 171}, {0xCE, 172}, {0xCF, 173}, {0xD1, 183}, {0xD2, 174}, {0xD3, 175},
        {0xD4, 176}, {0xD5, 177}, {0xD6, 178}, {0xD9, 179}, {0xDA, 180}, {0xDB, 181}, {0xDC, 182}, {0xDF, 207},
        {0xE0, 184}, {0xE1, 185}, {0xE2, 186}, {0xE3, 187}, {0xE4, 188}, {0xE7, 211}, {0xE8, 189}, {0xE9, 190},
        {0xEA, 191}, {0xEB, 192}, {0xEC, 193}, {0xED, 194}, {0xEE, 195}, {0xEF, 196}, {0xF1, 206}, {0xF2, 197},
        {0xF3, 198}, {0xF4, 199}, {0xF5, 200}, {0xF6, 201}, {0xF9, 202}, {0xFA, 203}, {0xFB, 204}, {0xFC, 205},
    };
    // A linear search: 0xE9 gives glyph 190, and codes from 128 to 252 missing from the table give
    // 160.
    for (const auto& entry : kTable)
        if (entry.code == code)
            return entry.glyph;
    return kUnmapped;
}

bool continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

//! Integer half by arithmetic shift, as the pen positions are computed.
int half(int v)
{
    // A shift rounds down, not toward zero: half(-5) is -3 where -5 / 2 would be -2.
    return v >> 1;
}

//! Moves (x, y) from the anchor point to the top left of a width x height block.
void anchored(int anchor, int width, int height, int& x, int& y)
{
    // Right wins over the horizontal centre and bottom over the vertical centre. Centring a block
    // 41 wide moves x left by 20.
    if (anchor & kAnchorRight)
        x -= width;
    else if (anchor & kAnchorHCenter)
        x -= half(width);
    if (anchor & kAnchorBottom)
        y -= height;
    else if (anchor & kAnchorVCenter)
        y -= half(height);
}

//! Whether the word after the space ending at text[i] is punctuation alone that stays with the word
//! before it ("_.", a French " ?"): no line breaks at that space.
bool keepsToThePreviousWord(const char* text, int i)
{
    std::u32string word;
    // CodePoint moves at onto the last byte of a multi-byte character, so ++at reaches the next
    // one. The word ends at a space, a newline or the terminating zero.
    for (int at = i + 1; text[at] && text[at] != ' ' && text[at] != '\n'; ++at)
        word += static_cast<char32_t>(CKivraFont::CodePoint(text, at));
    return host::keepsToThePreviousWord(word.data(), 0, word.size(), [](char32_t) { return false; });
}

} // namespace

CKivraFont::~CKivraFont()
{
    // The sprite is deleted only when Load created it.
    if (m_ownsSprite)
        delete m_sprite;
}

void CKivraFont::Load(const char* spriteName, const char* pictureName)
{
    if (m_ownsSprite)
        delete m_sprite;
    m_sprite = new CKivraASprite(spriteName, pictureName, 1, false);
    m_ownsSprite = true;
}

int CKivraFont::GetLineHeight() const
{
    return m_lineSpacing + (m_sprite ? m_sprite->GetModuleHeight(0) : 0);
}

int CKivraFont::CodePoint(const char* text, int& i)
{
    // Returns the character at text[i] and leaves i on its last byte, so callers step past it with
    // ++i. The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9, and i advances by 1. A byte that starts
    // no valid form returns -1 and leaves i alone.
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text) + i;
    // The continuation checks stop at the terminating zero, so nothing past it is read. A sequence
    // is taken whole; a surrogate or a four-byte form beyond U+10FFFF is no character (-1).
    if ((b[0] & 0xF8) == 0xF0 && continuation(b[1]) && continuation(b[2]) && continuation(b[3]))
    {
        i += 3;
        const int code = (b[0] & 0x07) << 18 | (b[1] & 0x3F) << 12 | (b[2] & 0x3F) << 6 | (b[3] & 0x3F);
        return code >= 0x10000 && code <= 0x10FFFF ? code : -1;
    }
    if ((b[0] & 0xF0) == 0xE0 && continuation(b[1]) && continuation(b[2]))
    {
        i += 2;
        const int code = (b[0] & 0x0F) << 12 | (b[1] & 0x3F) << 6 | (b[2] & 0x3F);
        return code < 0xD800 || code > 0xDFFF ? code : -1;
    }
    // A cut three-byte form reads as a two-byte one, as it always has; a four-byte lead never does.
    if ((b[0] & 0xC0) == 0xC0 && b[0] < 0xF0 && continuation(b[1]))
    {
        i += 1;
        return (b[0] & 0x3F) << 6 | (b[1] & 0x3F);
    }
    // A lone continuation byte, or a lead byte from 0xF8 up, is no character.
    return b[0] < 128 ? b[0] : -1;
}

int CKivraFont::GetChar(const char* text, int& i)
{
    const int code = CodePoint(text, i);
    if (code < 0)
        return kUnmapped;
    // ASCII codes serve directly as glyph codes; glyph() later subtracts 32.
    if (code < 128)
        return code;
    if (code <= 252)
        return latinGlyph(code);
    switch (code)
    {
    // The euro sign shares glyph 213 with U+00A4, and the bullet shares 217 with U+00B4.
    case 0x2122:
        return 216;
    case 0x20AC:
        return 213;
    case 0x2022:
        return 217;
    default:
        return kUnmapped;
    }
}

void CKivraFont::SetGlyphFace(int pixelSize)
{
    // A positive size turns on system glyphs for unmapped characters; with 0 or less, systemGlyph
    // always gives null.
    m_pixelSize = pixelSize;
    m_ascent = host::SystemGlyphs::mainAscent(pixelSize, false);
}

const host::GlyphBitmap* CKivraFont::systemGlyph(int character) const
{
    return m_pixelSize > 0 && character > 0
               ? host::SystemGlyphs::glyph(static_cast<char32_t>(character), m_pixelSize, false)
               : nullptr;
}

int CKivraFont::next(const char* text, int& i) const
{
    const int start = i;
    const int code = GetChar(text, i);
    if (code != kUnmapped)
        return code;
    // GetChar has already moved i, so the character is read again from start; i keeps GetChar's
    // advance over the same sequence.
    int at = start;
    const int character = CodePoint(text, at);
    // Without a system glyph the code stays 160, which draws sheet glyph 160 if the sheet has one.
    return systemGlyph(character) ? kSystemCode + character : code;
}

int CKivraFont::codeWidth(int code) const
{
    if (code >= kSystemCode)
    {
        // The face's own advance: the cell takes back the spacing a tightened font subtracts.
        const host::GlyphBitmap* system = systemGlyph(code - kSystemCode);
        // A negative spacing is added back here. Advance 9 with spacing -2 gives 11, so the pen
        // moves 9 once the caller adds the spacing. A result of -1 means nothing to draw, and
        // callers skip it.
        return system ? system->advance - (m_charSpacing < 0 ? m_charSpacing : 0) : -1;
    }
    const int g = glyph(code);
    return g < 0 ? -1 : glyphWidth(g);
}

void CKivraFont::drawCode(kivra::CKivraGraphics* g, int code, int x, int y)
{
    if (code < kSystemCode)
    {
        drawGlyph(g, glyph(code), x, y);
        return;
    }
    const int character = code - kSystemCode;
    const host::GlyphBitmap* system = systemGlyph(character);
    if (!system || system->width <= 0 || system->height <= 0)
        return;
    // One texture per character, made on its first draw and kept in m_systemImages for the rest of
    // the font's life.
    std::unique_ptr<kivra::CGLImage>& image = m_systemImages[character];
    if (!image)
        image.reset(new kivra::CGLImage(*system));
    // The glyph's top sits m_ascent - top below y, which puts every system glyph's baseline
    // m_ascent below y.
    g->DrawRegion(image.get(), 0, 0, system->width, system->height, 0, x + system->left, y + m_ascent - system->top, 0);
}

int CKivraFont::glyph(int code) const
{
    // A space (32) is glyph 0, and codes from 128 are already glyph numbers. Anything not below
    // frame 0's entry count gives -1.
    const int g = code < 128 ? code - 32 : code;
    return g >= 0 && m_sprite && g < m_sprite->GetFrameModuleCount(0) ? g : -1;
}

int CKivraFont::glyphWidth(int g) const
{
    return m_sprite ? m_sprite->GetFrameModuleWidth(0, g) : 0;
}

void CKivraFont::range(const char* text, int& begin, int& end) const
{
    const int length = static_cast<int>(std::strlen(text));
    // Unset limits (-1) cover the whole text. A start or end past the end becomes the length, so
    // limits 3 to 7 on a 5-byte text give 3 to 5.
    begin = m_rangeStart < 0 ? 0 : (m_rangeStart < length ? m_rangeStart : length);
    end = m_rangeEnd < 0 || m_rangeEnd > length ? length : m_rangeEnd;
}

void CKivraFont::UpdateStringSize(const char* text, bool)
{
    const int moduleHeight = m_sprite ? m_sprite->GetModuleHeight(0) : 0;
    const int spaceWidth = m_sprite ? m_sprite->GetModuleWidth(0) : 0;
    m_width = 0;
    m_height = moduleHeight;
    if (!text)
        return;
    int begin, end;
    range(text, begin, end);
    int sum = 0;
    // Each drawn character adds m_charSpacing plus its width, and each newline closes a line and
    // adds a row. With spacing 1 and glyphs 5, 6 and 4 wide, the text a, b, newline, c measures 13
    // wide and two rows high.
    for (int i = begin; i < end; ++i)
    {
        const int code = next(text, i);
        if (code == ' ')
            sum += m_charSpacing + spaceWidth;
        else if (code == '\n')
        {
            m_width = sum > m_width ? sum : m_width;
            m_height += m_lineSpacing + moduleHeight;
            sum = 0;
        }
        else
        {
            const int width = codeWidth(code);
            if (width >= 0)
                sum += m_charSpacing + width;
        }
    }
    m_width = sum > m_width ? sum : m_width;
}

void CKivraFont::anchorMeasured(int anchor, int& x, int& y) const
{
    anchored(anchor, m_width, m_height, x, y);
}

void CKivraFont::measureQuietly(const char* text, int& width, int& height)
{
    // The previous size is put back because DrawScrollString's wrap-around reads the last measured
    // m_width.
    const int savedWidth = m_width, savedHeight = m_height;
    UpdateStringSize(text);
    width = m_width;
    height = m_height;
    m_width = savedWidth;
    m_height = savedHeight;
}

void CKivraFont::report(kivra::CKivraGraphics* g, int kind, const char* text, const char* drawn, int x, int y,
                        int anchor, int width, int height, int lines, int boxWidth)
{
    KivraTextLayout layout;
    layout.kind = static_cast<KivraTextLayout::Kind>(kind);
    layout.text = text;
    layout.drawn = drawn;
    // Box and clip start as the graphics clip, held as left, top, right, bottom.
    for (int i = 0; i < 4; ++i)
        layout.box[i] = layout.clip[i] = g->m_clip[i];
    // For fitted and page text the box spans the allowed width at the anchor point, placed before
    // the block itself is moved. Its top is the anchored top and its bottom stays open.
    if (boxWidth > 0)
    {
        layout.box[0] = anchor & kAnchorRight ? x - boxWidth : anchor & kAnchorHCenter ? x - half(boxWidth) : x;
        layout.box[2] = layout.box[0] + boxWidth;
    }
    anchored(anchor, width, height, x, y);
    if (boxWidth > 0)
    {
        layout.box[1] = y;
        layout.box[3] = KivraTextLayout::kOpenBottom;
    }
    layout.left = x;
    layout.top = y;
    layout.width = width;
    layout.height = height;
    layout.lines = lines;
    g_kivraTextObserver(layout);
}

void CKivraFont::drawGlyph(kivra::CKivraGraphics* g, int glyphIndex, int x, int y)
{
    // Glyph g is frame 0's entry g, drawn with that entry's own offset and no extra transform.
    m_sprite->PaintFModule(g, 0, glyphIndex, x, y, 0);
}

void CKivraFont::DrawString(kivra::CKivraGraphics* g, const char* text, int x, int y, int anchor)
{
    if (!g || !text || !m_sprite)
        return;
    // Reports before drawing, unless DrawPage, the fitting DrawString or DrawScrollString has
    // already reported the whole text.
    if (g_kivraTextObserver && !m_reported)
    {
        int width = 0, height = 0;
        measureQuietly(text, width, height);
        report(g, KivraTextLayout::kLabel, text, text, x, y, anchor, width, height, 1, 0);
    }
    g->m_isTint = 1;
    g->m_color = static_cast<unsigned>(m_color);
    // A left-top anchor needs no measuring. Any other anchor measures the text within the range
    // and moves the start to the block's top left.
    if (anchor & (kAnchorHCenter | kAnchorVCenter | kAnchorRight | kAnchorBottom))
    {
        UpdateStringSize(text);
        anchorMeasured(anchor, x, y);
    }
    // Half the spacing goes before the first glyph; the full spacing follows every glyph.
    x += half(m_charSpacing);
    int pen = x;
    int begin, end;
    range(text, begin, end);
    for (int i = begin; i < end; ++i)
    {
        const int code = next(text, i);
        if (code == ' ')
            pen += glyphWidth(0) + m_charSpacing;
        else if (code == '\n')
        {
            // A newline sends the pen back to the line's start and moves down one row.
            y += m_lineSpacing + m_sprite->GetFrameModuleHeight(0, 0);
            pen = x;
        }
        else
        {
            const int width = codeWidth(code);
            if (width < 0)
                continue;
            drawCode(g, code, pen, y);
            pen += width + m_charSpacing;
        }
    }
    g->m_isTint = 0;
}

// Breaks text into lines at most width pixels wide. m_lines[k] gets the byte index where line k
// ends: a breaking space or newline, which drawing leaves out, or the last byte that fits, which
// drawing includes. The final entry is the length. x is the current line's width, and s is the
// width up to its last breaking space (0 when there is none).
int CKivraFont::InitPage(const char* text, int width)
{
    m_pageWidth = width;
    m_lineCount = 1;
    m_lines[0] = 0;
    if (!text)
        return m_lineCount;
    const int length = static_cast<int>(std::strlen(text));
    int line = 0;
    int x = 0;
    int s = 0;
    bool lineEmpty = true;
    // The last line takes whatever is left once the table is full.
    auto newLine = [&]()
    {
        // After kMaxLines - 1 rows the last entry keeps being overwritten, so the last line takes
        // the rest.
        if (line < kMaxLines - 1)
            ++line;
        lineEmpty = true;
    };
    for (int i = 0; i < length; ++i)
    {
        const int start = i;
        const int code = next(text, i);
        if (code == '\n')
        {
            m_lines[line] = start;
            newLine();
            x = 0;
            s = 0;
            continue;
        }
        if (code == ' ')
        {
            x += m_charSpacing + glyphWidth(0);
            // Each space that may break moves the line's tentative end onto it. A space that
            // itself overflows the line falls through to the break below.
            if (!keepsToThePreviousWord(text, i))
            {
                m_lines[line] = start;
                s = x;
            }
            if (x < width)
                continue;
        }
        else
        {
            const int cell = codeWidth(code);
            if (cell < 0)
                continue;
            x += cell + m_charSpacing;
            // A glyph wider than the whole line stays on its own line rather than starting
            // empty lines forever.
            if (x <= width || lineEmpty)
            {
                lineEmpty = false;
                continue;
            }
        }
        // The line overflows: it ends at its last space, or just before this character.
        if (s != 0)
        {
            newLine();
            // The words after the space move to the new line: x = 35 with s = 21 and spacing 1
            // carries 13 over.
            x = x - s - m_charSpacing;
            m_width = s;
            lineEmpty = x <= 0;
        }
        else
        {
            m_lines[line] = start - 1;
            newLine();
            i = start - 1;
            x = 0;
        }
        s = 0;
    }
    m_lines[line] = length;
    m_lineCount = line + 1;
    return m_lineCount;
}

int CKivraFont::InitLinkPosition(const char* text, int x, int y, int width, int startIndex, int endIndex,
                                 int* positions)
{
    const int lines = InitPage(text, width);
    if (!positions || !text)
        return lines;
    // positions holds the pen x and line top of startIndex, then those of endIndex; an index that
    // is never met keeps (x, y).
    positions[0] = positions[2] = x;
    positions[1] = positions[3] = y;
    const int h = GetLineHeight();
    const int length = static_cast<int>(std::strlen(text));
    for (int k = 0; k < lines; ++k)
    {
        // Each line's pen starts as DrawString's does with a left-top anchor, half the spacing in.
        int pen = x + half(m_charSpacing);
        const int from = k == 0 ? 0 : m_lines[k - 1] + 1;
        for (int i = from; i <= m_lines[k] && i < length; ++i)
        {
            const int start = i;
            const int code = next(text, i);
            for (int which = 0; which < 2; ++which)
            {
                if (start == (which == 0 ? startIndex : endIndex))
                {
                    positions[2 * which] = pen;
                    positions[2 * which + 1] = y + k * h;
                }
            }
            const int cell = code == ' ' ? glyphWidth(0) : codeWidth(code);
            if (cell >= 0 && code != '\n')
                pen += cell + m_charSpacing;
        }
    }
    return lines;
}

void CKivraFont::lineRange(const char* text, int length, int k, int& from, int& last) const
{
    // The table may come from a longer text: stay within this one.
    from = k == 0 ? 0 : m_lines[k - 1] + 1;
    // A line ending at a space or newline leaves that byte out. A forced break ends on the line's
    // last byte, which is included. With m_lines[0] = 1, bytes 0 and 1 are drawn and the next line
    // starts at 2.
    last = m_lines[k] < length ? m_lines[k] : length;
    if (last < length && text[last] != ' ' && text[last] != '\n')
        ++last;
}

void CKivraFont::DrawPage(kivra::CKivraGraphics* g, const char* text, int x, int y, int anchor, int maxLines)
{
    if (!g || !text)
        return;
    // When maxLines cuts the page, one row fewer is drawn and the last row shows dots: maxLines 3
    // on a 5-line page draws two lines, with the dots at y + 2h.
    const int n = maxLines > 0 && maxLines < m_lineCount ? maxLines - 1 : m_lineCount;
    const int h = GetLineHeight();
    // Vertical anchoring here moves by every row but the first; DrawString then anchors each row
    // by its own height.
    if (anchor & kAnchorBottom)
        y -= (n - 1) * h;
    else if (anchor & kAnchorVCenter)
        y -= half((n - 1) * h);
    const int length = static_cast<int>(std::strlen(text));
    if (g_kivraTextObserver)
    {
        // The page's widest line, and its lines (with the dots under them) from the first line's top.
        int widest = 0, lineHeight = 0;
        for (int k = 0; k < n; ++k)
        {
            int from, last, width = 0;
            lineRange(text, length, k, from, last);
            m_rangeStart = from < length ? from : length;
            m_rangeEnd = from > last ? m_rangeStart : last;
            measureQuietly(text, width, lineHeight);
            widest = width > widest ? width : widest;
        }
        m_rangeStart = m_rangeEnd = -1;
        // The dots row counts as a line when it is shown.
        const int lines = m_lineCount > n ? n + 1 : n;
        if (m_lineCount > n)
        {
            int width = 0;
            measureQuietly("...", width, lineHeight);
            widest = width > widest ? width : widest;
        }
        // Each line is placed by its own height: the page's top is the first line's.
        const int top = y - (anchor & kAnchorBottom ? lineHeight : anchor & kAnchorVCenter ? half(lineHeight) : 0);
        // The anchor loses its vertical bits because top is already the page's top.
        report(g, KivraTextLayout::kPage, text, text, x, top, anchor & ~(kAnchorBottom | kAnchorVCenter), widest,
               (lines - 1) * h + lineHeight, lines, m_pageWidth);
    }
    // Set before drawing so the per-line DrawString calls do not report.
    m_reported = true;
    for (int k = 0; k < n; ++k)
    {
        int from, last;
        lineRange(text, length, k, from, last);
        const int lineY = y + k * h;
        // Rows lying more than one line height above the clip's top or below its bottom are
        // skipped.
        if (lineY + h < g->m_clip[1] || lineY - h > g->m_clip[3] || from > last)
            continue;
        m_rangeStart = from < length ? from : length;
        m_rangeEnd = last;
        DrawString(g, text, x, lineY, anchor);
    }
    m_rangeStart = m_rangeEnd = -1;
    if (m_lineCount > n)
        DrawString(g, "...", x, y + n * h, anchor);
    m_reported = false;
}

// Shortens text until it measures at most maxWidth. The last two bytes become two dots, then each
// round drops one more byte and keeps the dots; texts of three bytes or fewer shrink toward a
// single dot. At one byte the loop stops even if still too wide. For Hello the steps run Hel..,
// He.., H.., H., .. and finally a single dot.
void CKivraFont::fit(std::string& text, int maxWidth)
{
    UpdateStringSize(text.c_str());
    if (m_width <= maxWidth)
        return;
    if (text.size() >= 2)
        text.replace(text.size() - 2, 2, "..");
    for (UpdateStringSize(text.c_str()); m_width > maxWidth; UpdateStringSize(text.c_str()))
    {
        const size_t n = text.size();
        if (n >= 4)
        {
            text.pop_back();
            text.replace(text.size() - 2, 2, "..");
        }
        else if (n == 3)
        {
            if (text.compare(1, 2, "..") == 0)
                text.resize(2);
            else
                text.replace(1, 2, "..");
        }
        else if (n == 2)
            text = text == ".." ? "." : "..";
        else
        {
            if (n == 1)
                text = ".";
            break;
        }
    }
    // A space left before the dots becomes a third dot: ab .. ends as ab...
    if (text.size() > 3 && text.compare(text.size() - 3, 3, " ..") == 0)
        text[text.size() - 3] = '.';
}

void CKivraFont::DrawString(kivra::CKivraGraphics* g, const char* text, int x, int y, int anchor, int maxWidth)
{
    if (!text || !*text)
        return;
    std::string copy(text);
    fit(copy, maxWidth);
    if (g_kivraTextObserver && g)
    {
        int width = 0, height = 0;
        measureQuietly(copy.c_str(), width, height);
        // The report carries both the original text and the shortened one.
        report(g, KivraTextLayout::kFitted, text, copy.c_str(), x, y, anchor, width, height, 1, maxWidth);
    }
    m_reported = true;
    DrawString(g, copy.c_str(), x, y, anchor);
    m_reported = false;
}

int CKivraFont::separatorGlyph()
{
    // The thousands separator follows the language index: '.', a space or ',', given as glyph
    // numbers (code - 32).
    switch (KvrGetLanguageIndex())
    {
    case 2:
        return '.' - 32;
    case 3:
    case 4:
    case 5:
        return ' ' - 32;
    default:
        return ',' - 32;
    }
}

void CKivraFont::UpdateStringSize(int number)
{
    measureNumber(number);
}

void CKivraFont::measureNumber(long long number)
{
    // Digits are taken from the lowest up, with at least one for 0; each adds the spacing plus its
    // digit glyph's width.
    long long magnitude = std::llabs(number);
    int digits = 0;
    m_width = 0;
    do
    {
        m_width += m_charSpacing + glyphWidth(kGlyphZero + static_cast<int>(magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (number < 0)
        m_width += m_charSpacing + glyphWidth(kGlyphMinus);
    // Four-digit numbers get no separator in languages 3 and 5; DrawNumber reads the flag set
    // here.
    m_noSeparator = digits == 4 && (KvrGetLanguageIndex() == 3 || KvrGetLanguageIndex() == 5);
    // One separator after every three digits that have more digits before them.
    if (digits > 3 && !m_noSeparator)
        m_width += (digits - 1) / 3 * (m_charSpacing + glyphWidth(separatorGlyph()));
    m_height = m_sprite ? m_sprite->GetModuleHeight(0) : 0;
}

void CKivraFont::DrawNumber(kivra::CKivraGraphics* g, int value, int x, int y, int anchor)
{
    if (!g || !m_sprite)
        return;
    long long magnitude = std::llabs(static_cast<long long>(value));
    // Only the magnitude is measured, and m_noSeparator is set from it for the loop below.
    measureNumber(magnitude);
    if (g_kivraTextObserver)
    {
        const std::string digits = std::to_string(value);
        report(g, KivraTextLayout::kNumber, digits.c_str(), digits.c_str(), x, y, anchor, m_width, m_height, 1, 0);
    }
    anchorMeasured(anchor, x, y);
    g->m_isTint = 1;
    g->m_color = static_cast<unsigned>(m_color);
    // Glyphs are placed right to left from the measured block's right edge, each one moving the
    // pen left by its width plus the spacing.
    int pen = x + m_width;
    auto put = [&](int glyphIndex)
    {
        pen -= glyphWidth(glyphIndex) + m_charSpacing;
        drawGlyph(g, glyphIndex, pen, y);
    };
    int position = 0;
    do
    {
        // A separator goes before each group of three after the first: 12345 draws 5, 4, 3, the
        // separator, 2, 1.
        if (position > 0 && position % 3 == 0 && !m_noSeparator)
            put(separatorGlyph());
        put(kGlyphZero + static_cast<int>(magnitude % 10));
        magnitude /= 10;
        ++position;
    } while (magnitude > 0);
    if (value < 0)
        put(kGlyphMinus);
    g->m_isTint = 0;
}

void CKivraFont::DrawScrollString(kivra::CKivraGraphics* g, const char* text, int x, int y, int width)
{
    if (!g)
        return;
    const int16_t saved[4] = {g->m_clip[0], g->m_clip[1], g->m_clip[2], g->m_clip[3]};
    g->SetClip(x, y, width, m_sprite ? m_sprite->GetModuleHeight(0) : 0);
    // Each call slides the text one pixel further left, starting half the width in from x.
    // m_scroll wraps to 0 past width / 2 + m_width, and measureQuietly leaves that m_width as it
    // was last measured.
    const int offset = ++m_scroll;
    if (m_scroll > width / 2 + m_width || m_scroll < 0)
        m_scroll = 0;
    if (g_kivraTextObserver && text)
    {
        int textWidth = 0, textHeight = 0;
        measureQuietly(text, textWidth, textHeight);
        report(g, KivraTextLayout::kScrolling, text, text, x + width / 2 - offset, y, kAnchorLeftTop, textWidth,
               textHeight, 1, 0);
    }
    m_reported = true;
    DrawString(g, text, x + width / 2 - offset, y, kAnchorLeftTop);
    m_reported = false;
    // The saved clip holds left, top, right, bottom, so it is turned back into a width and height.
    g->SetClip(saved[0], saved[1], saved[2] - saved[0], saved[3] - saved[1]);
}
