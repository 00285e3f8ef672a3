// Helpers shared by the display's parts: error reporting (one line on standard error, and the same
// text handed back to the caller, who decides whether to go on or exit), and the setting that keeps
// the software rasteriser in the calling thread.
#pragma once

#include "host/ExtensionList.h"

#include <string>

namespace host
{

//! Logs "display: <message>", stores the message in *error when error is not null, returns false.
bool displayFailure(std::string* error, const std::string& message);

//! The name and hex code of an EGL error, e.g. "EGL_BAD_PARAMETER 0x300c".
std::string eglErrorText(int code);

//! The error EGL reports for the last call on this thread, as eglErrorText gives it.
std::string lastEglErrorText();

//! Has Mesa's software rasteriser draw in the thread that calls GL instead of in a pool of threads
//! of its own, unless LP_NUM_THREADS says otherwise. Called before any display or window context
//! is made (the rasteriser reads the setting once, when it starts).
//!
//! The pool breaks the heap now and then: the calling thread takes a finished frame's fence as
//! signalled without the fence's lock and frees it, while the last pool thread to signal it may
//! still hold that lock. The thread's unlock then zeroes the low half of the freed block's second
//! word, which is malloc's back link in a free chunk, and a later malloc faults reading through it.
//! It takes a pool thread held off the CPU for a frame right at that point, so a loaded machine.
void keepSoftwareRasteriserInCallingThread();

} // namespace host
