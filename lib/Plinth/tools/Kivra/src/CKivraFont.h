// A sprite font of the client: UTF-8 texts mapped to the glyphs of frame 0 of a sprite, measured,
// broken into lines of a given width, drawn with an anchor and a tint, shortened with dots, scrolled
// through a box, and numbers drawn with the thousands separator of the client's language. Told the
// size of the face its sheet was drawn from, it draws a character the sheet lacks (a name in any
// script) from the system face that holds it at that size, measured by the same advance.
#pragma once

#include "CGLImage.h"

#include <map>
#include <memory>
#include <string>

class CKivraASprite;
namespace host
{
struct GlyphBitmap;
}
namespace kivra
{
class CKivraGraphics;
}

class CKivraFont
{
public:
    static constexpr int kMaxLines = 1000;

    CKivraFont() = default;
    ~CKivraFont();
    CKivraFont(const CKivraFont&) = delete;
    CKivraFont& operator=(const CKivraFont&) = delete;

    //! Makes and owns the sprite spriteName with the picture pictureName.
    void Load(const char* spriteName, const char* pictureName);
    //! The pixel size of the face (DejaVu Sans) the sheet was drawn from: the characters it lacks
    //! are drawn from a system face at that size on its baseline. 0 (the default): they draw the
    //! unknown character's glyph, as they do when no system face holds them either.
    void SetGlyphFace(int pixelSize);
    CKivraASprite* GetSprite() const { return m_sprite; }

    void SetLineSpacing(int spacing) { m_lineSpacing = spacing; }
    int GetLineSpacing() const { return m_lineSpacing; }
    void SetCharSpacing(int spacing) { m_charSpacing = spacing; }
    void SetFontColor(int colour) { m_color = colour; }
    //! Line spacing plus the height of module 0.
    int GetLineHeight() const;

    //! The glyph code of the character at byte i; i is left on the character's last byte.
    static int GetChar(const char* text, int& i);
    //! The character at byte i (a byte that starts no sequence the font reads: -1); i is left on
    //! the character's last byte.
    static int CodePoint(const char* text, int& i);

    //! Measures the text's current range (see GetWidth / GetHeight). The flag is not used.
    void UpdateStringSize(const char* text, bool = false);
    //! Measures a number as DrawNumber draws it (without its minus sign when drawing).
    void UpdateStringSize(int number);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    //! Lays the text out in lines of width; the line count.
    int InitPage(const char* text, int width);
    //! As InitPage; positions receives the pen positions (x, y) of the characters at startIndex and
    //! endIndex when the page is drawn at (x, y).
    int InitLinkPosition(const char* text, int x, int y, int width, int startIndex, int endIndex, int* positions);
    int GetLineCount() const { return m_lineCount; }
    //! The index at which line k of the last layout ends.
    int GetLineEnd(int k) const { return k >= 0 && k < m_lineCount ? m_lines[k] : -1; }

    //! Draws the last layout of the same text; with 0 < maxLines < line count, maxLines - 1 lines
    //! and "..." below them.
    void DrawPage(kivra::CKivraGraphics* g, const char* text, int x, int y, int anchor, int maxLines);
    void DrawString(kivra::CKivraGraphics* g, const char* text, int x, int y, int anchor);
    //! Draws the text shortened with dots to fit maxWidth.
    void DrawString(kivra::CKivraGraphics* g, const char* text, int x, int y, int anchor, int maxWidth);
    void DrawNumber(kivra::CKivraGraphics* g, int value, int x, int y, int anchor);
    //! Moves the text one pixel left per call through the box, from its middle.
    void DrawScrollString(kivra::CKivraGraphics* g, const char* text, int x, int y, int width);

private:
    //! The glyph index of a code, or -1 for a code without a glyph in the sheet.
    int glyph(int code) const;
    //! The code of the character at byte i as the font draws it (i as GetChar leaves it): its
    //! glyph code, or for a character the sheet lacks that a system face holds, a code above every
    //! glyph code naming it.
    int next(const char* text, int& i) const;
    //! The width of a code's cell: its glyph's, or its system glyph's; -1 when nothing is drawn.
    int codeWidth(int code) const;
    //! Draws a code's glyph or system glyph with its cell at (x, y).
    void drawCode(kivra::CKivraGraphics* g, int code, int x, int y);
    //! The system glyph of a character at the face's size; null without one.
    const host::GlyphBitmap* systemGlyph(int character) const;
    int glyphWidth(int g) const;
    //! The current range over text: [begin, end).
    void range(const char* text, int& begin, int& end) const;
    void drawGlyph(kivra::CKivraGraphics* g, int glyphIndex, int x, int y);
    void measureNumber(long long number);
    //! Moves (x, y) from the anchor point to the top left of the last measured width and height.
    void anchorMeasured(int anchor, int& x, int& y) const;
    //! The thousands separator's glyph for the client's language (KvrGetLanguageIndex).
    static int separatorGlyph();
    //! Shortens text in place with dots until it is at most maxWidth wide.
    void fit(std::string& text, int maxWidth);
    //! The size text takes (in the current range), the last measurement left as it was.
    void measureQuietly(const char* text, int& width, int& height);
    //! The bytes [from, last) line k of the last layout draws of a text of length bytes.
    void lineRange(const char* text, int length, int k, int& from, int& last) const;
    //! Hands the text observer (g_kivraTextObserver) the text laid out: placed at (x, y) with the
    //! anchor and width by height in size, in a room boxWidth wide about x (the clip's, for 0).
    void report(kivra::CKivraGraphics* g, int kind, const char* text, const char* drawn, int x, int y, int anchor,
                int width, int height, int lines, int boxWidth);

    CKivraASprite* m_sprite = nullptr;
    int m_lineSpacing = 4;
    int m_charSpacing = 1;
    bool m_ownsSprite = false;
    int m_lines[kMaxLines] = {};
    int m_lineCount = 0;
    int m_pageWidth = 0;     //!< the width of the last layout
    bool m_reported = false; //!< the text being drawn was reported whole by the call that draws it
    int m_rangeStart = -1;   //!< first byte drawn and measured, -1 for the whole text
    int m_rangeEnd = -1;     //!< byte after the last one, -1 for the whole text
    int m_width = 0;
    int m_height = 0;
    int m_color = -1;
    int m_scroll = 0;
    bool m_noSeparator = false;
    int m_pixelSize = 0; //!< the sheet's face size; 0: not known
    int m_ascent = 0;    //!< from a line's top to the sheet's baseline
    //! The textures of the system glyphs drawn, by character.
    std::map<int, std::unique_ptr<kivra::CGLImage>> m_systemImages;
};
