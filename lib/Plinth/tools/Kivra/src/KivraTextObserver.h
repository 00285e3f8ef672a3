// The texts the client's fonts draw, as they lay them out: a test installs an observer to see each
// one beside the room its drawing call gave it. None is installed in the program, and then the
// fonts measure nothing more than they draw.
#pragma once

#include <climits>

//! One text a font is about to draw. Rectangles are left, top, right, bottom of the landscape
//! screen (right and bottom exclusive).
struct KivraTextLayout
{
    enum Kind
    {
        kLabel,     //!< a text at a point, in the room the clip leaves
        kFitted,    //!< a label shortened with dots to a width
        kPage,      //!< a text broken into lines of a width, its bottom open
        kScrolling, //!< a text moving through a box
        kNumber,    //!< a number at a point, in the room the clip leaves
    };
    static constexpr int kOpenBottom = INT_MAX;

    Kind kind = kLabel;
    //! The text as the call was given it and as it is drawn (shortened, or the number's digits), UTF-8.
    const char* text = nullptr;
    const char* drawn = nullptr;
    //! The room the call gave the text: the clip, or for a call that gives a width that width about
    //! the text, from the text's top down (bottom kOpenBottom).
    int box[4] = {};
    //! The graphics' clip.
    int clip[4] = {};
    //! Where the text lies: its left and top, its widest line and its height.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int lines = 1;
};

using KivraTextObserver = void (*)(const KivraTextLayout& layout);

//! The observer every text a font draws is reported to; null (the default) reports nothing.
extern KivraTextObserver g_kivraTextObserver;
