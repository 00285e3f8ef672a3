// Helpers shared by the display's parts: error reporting (one line on standard error, and the same
// text handed back to the caller, who decides whether to go on or exit).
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

} // namespace host
