// The texts drawn into boxes, as the drawing calls lay them out: a test installs an observer to
// see each one beside the box it was given. None is installed in the program, and then the calls
// measure nothing more than they draw.
#pragma once

#include "CoreString.h"
#include "Rect.h"

#include <climits>

//! One text laid into a box: the box (a call that gives only a width leaves its bottom at
//! kOpenBottom), the size the text takes in the font it is drawn with (its widest line and its
//! height) and whether it is a label kept on one line.
struct TextLayout
{
    static constexpr int kOpenBottom = INT_MAX;

    const irr::core::stringw* text = nullptr;
    irr::core::rect<int> box;
    int width = 0;
    int height = 0;
    int lines = 1;
    bool oneLine = false;
};

using TextLayoutObserver = void (*)(const TextLayout& layout);

//! The observer every text laid into a box is reported to; null (the default) reports nothing.
extern TextLayoutObserver g_textLayoutObserver;
