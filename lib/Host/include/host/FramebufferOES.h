// The entry points of the OpenGL ES 1 framebuffer-object extension (GL_OES_framebuffer_object).
// They are not part of the core API, so they are looked up from the driver with eglGetProcAddress.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <string>

namespace host
{

struct FramebufferOES
{
    PFNGLISRENDERBUFFEROESPROC isRenderbuffer = nullptr;
    PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers = nullptr;
    PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage = nullptr;
    PFNGLGETRENDERBUFFERPARAMETERIVOESPROC getRenderbufferParameteriv = nullptr;
    PFNGLISFRAMEBUFFEROESPROC isFramebuffer = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
    PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC framebufferTexture2D = nullptr;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVOESPROC getFramebufferAttachmentParameteriv = nullptr;
    PFNGLGENERATEMIPMAPOESPROC generateMipmap = nullptr;

    //! Looks every entry point up for the current context. Fails (one line logged, *error filled,
    //! the table left empty) when there is no current context, its extension string does not list
    //! GL_OES_framebuffer_object, or an entry point is missing.
    bool load(std::string* error = nullptr);

    //! The table every display and the engine use, loaded once for the process (the entry points do
    //! not depend on the context). Null, with load's log line and error, while it cannot be loaded;
    //! the next call tries again.
    static const FramebufferOES* shared(std::string* error = nullptr);
};

} // namespace host
