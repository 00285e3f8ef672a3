// The text interface shared by sprites used as bitmap fonts and by fonts: drawing one line or a
// wrapped page, measuring, spacing and clipping. Texts are wide strings of 32-bit code points.
#pragma once

#include "CoreString.h"
#include "Rect.h"

struct EXT_DRAW_INFO;

class IWriteable
{
public:
    //! Lays the text out in lines of at most width pixels and draws every line.
    virtual void DrawPage(const irr::core::stringw& text, int x, int y, int width, int anchor, bool flag, int alpha,
                          EXT_DRAW_INFO* info = nullptr) = 0;
    //! Mode 0 lays out (when relayout) and draws all lines, 2 draws lines [firstLine, firstLine +
    //! lineCount), 1 and 3 only lay out. maxChars other than -1 limits the characters drawn in total.
    //! The number of lines for modes 2 and 3, else the page height.
    virtual int DrawPage(const irr::core::stringw& text, int x, int y, int width, int firstLine, int lineCount,
                         int maxChars, int anchor, int mode, bool relayout, bool flag, int alpha,
                         EXT_DRAW_INFO* info = nullptr) = 0;
    //! One line of text at the anchor point; scales in percent.
    virtual void DrawString(const irr::core::stringw& text, int x, int y, int anchor, int alpha, int angle, int scaleX,
                            int scaleY, bool flagA, bool flagB, EXT_DRAW_INFO* info = nullptr) = 0;
    virtual bool GetNeedClip() = 0;
    //! Clips every following glyph to the rectangle (screen pixels) and switches clipping on.
    virtual void SetClip(irr::core::rect<int> clip) = 0;
    virtual void SetNeedClip(bool needClip) = 0;
    virtual int GetLineSpacing() = 0;
    virtual void SetLineSpacing(int spacing) = 0;
    virtual void SetLineSpacingToDefault() = 0;
    virtual void SetCharSpacing(int spacing) = 0;
    virtual int GetCharSpacing(int glyph) = 0;
    virtual int GetCharSize(wchar_t c) = 0;
    //! Measures the text into the shared last-measured width and height.
    virtual void UpdateStringSize(const irr::core::stringw& text) = 0;
    virtual int GetStringLength(const irr::core::stringw& text) = 0;
    virtual int GetPageHeight(const irr::core::stringw& text, int width) = 0;

protected:
    // Writers are deleted as what they are, never through this interface.
    virtual ~IWriteable() {}
};
