// The threads Mesa's software rasteriser draws in, for the displays' tests. It starts them with the
// first context of a process, as many as LP_NUM_THREADS says then (a thread a core without it), so
// each case runs in a process of its own.
#pragma once

namespace test_support
{
//! Makes the process's first context and draws a frame in it, keeping the context; false when it
//! cannot.
using DrawFirstFrame = bool (*)();

//! Sets LP_NUM_THREADS to setting (unsets it for null), draws, and ends the process with the count
//! of the rasteriser's threads ("llvmpipe-…"), or with 100 when the drawing failed.
[[noreturn]] void drawAndExitWithRasteriserThreads(const char* setting, DrawFirstFrame draw);

//! Draws in a process of its own without LP_NUM_THREADS, then with it set to 2, and expects the
//! rasteriser to draw in the calling thread, then in two threads of its own.
void expectRasteriserThreadsAsAsked(DrawFirstFrame draw);
} // namespace test_support
