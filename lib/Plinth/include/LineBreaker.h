// LineBreaker: where a page of text ends its lines at a width. A line ends at a blank or a line
// feed, or between two characters where one is of a script written without blanks; never at a blank
// before a word of closing punctuation alone (French " ?", a trailing "_."), which stays with the
// word before it. Which of those
// places a full line takes is the host's rule (host/LineBreakRules.h), which its views and alerts
// follow too: Japanese and Chinese lines end after a phrase or before a word rather than inside one
// and never leave one character alone. A word without a break in it is never split. The sprite
// fonts lay their pages out with it, and the content generator measures its texts with it.
#pragma once

class LineBreaker
{
public:
    //! The control characters texts carry, which the fonts draw and the breaker measures alike: a
    //! line feed ends a line, the grave accent is half a blank, and hiding, unhiding and a palette
    //! take the character after them along.
    static constexpr wchar_t kLineFeed = 0x0A;
    static constexpr wchar_t kHalfSpace = 96;
    static constexpr wchar_t kHide = L'^';
    static constexpr wchar_t kUnhide = L'#';
    static constexpr wchar_t kPalette = L'~';

    //! What the breaker needs of a font.
    class Metrics
    {
    public:
        virtual ~Metrics() = default;
        //! The advance of a blank.
        virtual int SpaceAdvance() = 0;
        //! Whether c is a break point that the line swallows, as a blank is.
        virtual bool IsBlank(wchar_t c) = 0;
        //! Whether c is left out of the text, neither drawn nor measured.
        virtual bool IsSkipped(wchar_t c) = 0;
        //! The advance of c after previous (0 at a line's start), kerning included; spacing gets the
        //! spacing the glyph adds after itself, which a line that ends at a blank gives back.
        virtual int Advance(wchar_t previous, wchar_t c, int& spacing) = 0;
    };

    //! Breaks text[0, length) into lines of at most width pixels: line k runs from starts[k] to
    //! before ends[k] (the blank or line feed that ends it, the first character of the next line
    //! where it ends between two characters, or the text's length). At most maxLines lines; the
    //! line count. A text of more lines is cut after maxLines: cut is set, and the last line's end
    //! is not.
    static int Break(const wchar_t* text, unsigned int length, int width, Metrics& metrics, int* starts, int* ends,
                     int maxLines, bool& cut);
};
