// Every text as it is drawn: a test installs an observer to see each one with the rectangle it
// takes on the screen. None is installed in the program, and then drawing costs one test more.
#pragma once

#include "CoreString.h"
#include "Rect.h"

//! One text as it is drawn: the characters [begin, end) of the text (a page draws its lines one by
//! one), and the rectangle its lines take on the screen, cut to the sprite's clip when it has one
//! (an empty rectangle when the clip leaves nothing of it).
struct TextDrawing
{
    const irr::core::stringw* text = nullptr;
    unsigned int begin = 0;
    unsigned int end = 0;
    irr::core::rect<int> box;
};

using TextDrawingObserver = void (*)(const TextDrawing& drawing);

//! The observer every text drawn is reported to, before its glyphs; null (the default) reports
//! nothing.
extern TextDrawingObserver g_textDrawingObserver;
