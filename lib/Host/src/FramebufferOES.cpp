/*
 * Loads the GL_OES_framebuffer_object entry points, through eglGetProcAddress, into a table of
 * function pointers, and keeps one such table for the whole process. load needs a current context,
 * checks the extension string, and looks up every entry point; if any is missing, it empties the
 * table and reports the first missing name. shared loads the table under a mutex until a load
 * succeeds, then returns the same address on every call; a failed load is tried again on the next
 * call.
 */
#include "host/FramebufferOES.h"

#include "DisplaySupport.h"

#include <EGL/egl.h>

#include <mutex>

namespace host
{

namespace
{

template <typename Function> bool lookUp(Function& slot, const char* name, std::string& missing)
{
    // Records only the first missing name, so the message names a single function even when
    // several are absent.
    slot = reinterpret_cast<Function>(eglGetProcAddress(name));
    if (!slot && missing.empty())
        missing = name;
    return slot != nullptr;
}

} // namespace

bool FramebufferOES::load(std::string* error)
{
    *this = FramebufferOES();
    // glGetString and eglGetProcAddress answer for the current context, so without one the
    // extension check is meaningless.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT)
        return displayFailure(error, "cannot load the framebuffer entry points: no current context");
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!hasExtension(extensions, "GL_OES_framebuffer_object"))
        return displayFailure(error, "the OpenGL ES driver lacks GL_OES_framebuffer_object");

    std::string missing;
    lookUp(isRenderbuffer, "glIsRenderbufferOES", missing);
    lookUp(bindRenderbuffer, "glBindRenderbufferOES", missing);
    lookUp(deleteRenderbuffers, "glDeleteRenderbuffersOES", missing);
    lookUp(genRenderbuffers, "glGenRenderbuffersOES", missing);
    lookUp(renderbufferStorage, "glRenderbufferStorageOES", missing);
    lookUp(getRenderbufferParameteriv, "glGetRenderbufferParameterivOES", missing);
    lookUp(isFramebuffer, "glIsFramebufferOES", missing);
    lookUp(bindFramebuffer, "glBindFramebufferOES", missing);
    lookUp(deleteFramebuffers, "glDeleteFramebuffersOES", missing);
    lookUp(genFramebuffers, "glGenFramebuffersOES", missing);
    lookUp(checkFramebufferStatus, "glCheckFramebufferStatusOES", missing);
    lookUp(framebufferRenderbuffer, "glFramebufferRenderbufferOES", missing);
    lookUp(framebufferTexture2D, "glFramebufferTexture2DOES", missing);
    lookUp(getFramebufferAttachmentParameteriv, "glGetFramebufferAttachmentParameterivOES", missing);
    lookUp(generateMipmap, "glGenerateMipmapOES", missing);
    if (missing.empty())
        return true;
    *this = FramebufferOES();
    return displayFailure(error, "the OpenGL ES driver has no " + missing);
}

const FramebufferOES* FramebufferOES::shared(std::string* error)
{
    static std::mutex s_mutex;
    static FramebufferOES s_table;
    static bool s_loaded = false;
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_loaded)
    {
        FramebufferOES table;
        if (!table.load(error))
            return nullptr;
        // Loading into a local copy means s_table changes only when every entry point was found.
        s_table = table;
        s_loaded = true;
    }
    return &s_table;
}

} // namespace host
