/*
 * Implements the display's shared helpers: failure reporting, readable EGL error text, and the
 * environment setting that keeps Mesa's software rasteriser in the calling thread.
 */
#include "DisplaySupport.h"

#include <EGL/egl.h>

#include <cstdio>
#include <cstdlib>

namespace host
{

bool displayFailure(std::string* error, const std::string& message)
{
    std::fprintf(stderr, "display: %s\n", message.c_str());
    if (error)
        *error = message;
    return false;
}

std::string eglErrorText(int code)
{
    static const struct
    {
        int code;
        const char* name;
    } names[] = {
        {EGL_SUCCESS, "EGL_SUCCESS"},
        {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"},
        {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
        {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
        {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
        {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},
        {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
        {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE"},
        {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},
        {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
        {EGL_BAD_NATIVE_PIXMAP, "EGL_BAD_NATIVE_PIXMAP"},
        {EGL_BAD_NATIVE_WINDOW, "EGL_BAD_NATIVE_WINDOW"},
        {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},
        {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
        {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST"},
    };
    // Stays "unknown EGL error" when no entry matches. The codes are distinct, so at most one
    // entry can match.
    const char* name = "unknown EGL error";
    for (const auto& entry : names)
        if (entry.code == code)
            name = entry.name;
    char text[96];
    // An unknown code such as 0x1234 comes out as "unknown EGL error 0x1234"; snprintf cuts any
    // overlong text at 96 bytes rather than overrunning.
    std::snprintf(text, sizeof text, "%s 0x%x", name, static_cast<unsigned>(code));
    return text;
}

std::string lastEglErrorText()
{
    // eglGetError also resets the thread's error to EGL_SUCCESS, so call this right after the EGL
    // call that failed and before any other.
    return eglErrorText(eglGetError());
}

void keepSoftwareRasteriserInCallingThread()
{
    // The last argument 0 keeps any value already set, so a user's own LP_NUM_THREADS wins.
    setenv("LP_NUM_THREADS", "0", 0);
}

} // namespace host
