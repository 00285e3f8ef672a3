/*
 * Makes an OpenGL ES context without a surface on an EGL platform display, and makes it current on
 * the calling thread. create runs its checks in order: the rasteriser setting, platform-display
 * support, the display, eglInitialize, the surfaceless extension, the context, and making it
 * current. Each failure is reported with the EGL error text, and options.failAt makes a chosen
 * step fail on purpose. A GLContext owns only its EGLContext: the destructor detaches it if it is
 * current and destroys it, but never terminates the shared display. displayCanCreateContext tests
 * a version by creating a context and destroying it at once.
 */
#include "host/GLContext.h"

#include "DisplaySupport.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace host
{

namespace
{

// The platform's display is initialised on first use and stays so for the rest of the process:
// eglGetPlatformDisplayEXT hands the same display to every caller, eglInitialize on it again does
// nothing, and eglTerminate would end it for every other context at once. (Terminating also unloads
// Mesa's driver, which leaves memory behind on that path.)
bool initializeDisplay(EGLDisplay display)
{
    EGLint major = 0;
    EGLint minor = 0;
    // The version numbers that eglInitialize reports are not used; only success matters.
    return eglInitialize(display, &major, &minor) == EGL_TRUE;
}

std::string hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// A context of the given API version on an initialised display, or EGL_NO_CONTEXT.
EGLContext createEglContext(EGLDisplay display, int clientVersion)
{
    // eglBindAPI applies to the calling thread, so it is bound before each context is created.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return EGL_NO_CONTEXT;

    // With EGL_KHR_no_config_context the context needs no config, since it never draws to a
    // surface. Otherwise any config that can render the requested version will do.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
    {
        // Version 2 and above need the ES2 renderable bit, and version 1 needs the ES bit.
        const EGLint renderable = clientVersion >= 2 ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_ES_BIT;
        // A surface type of 0 asks for no particular surface support, since the context stays
        // surfaceless.
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE, renderable, EGL_SURFACE_TYPE, 0, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
            return EGL_NO_CONTEXT;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, clientVersion, EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
}

const char* forcedFailure()
{
    return "failure forced by the test hook";
}

} // namespace

std::unique_ptr<GLContext> GLContext::create(const Options& options, std::string* error)
{
    // Set before any EGL call, because the rasteriser reads the setting only once, when it starts.
    keepSoftwareRasteriserInCallingThread();
    // Querying EGL_NO_DISPLAY returns the client extensions, or null where they are unsupported;
    // hasExtension treats null as absent.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!hasExtension(clientExtensions, "EGL_EXT_platform_base") || !getPlatformDisplay)
    {
        displayFailure(error, "EGL has no platform displays (EGL_EXT_platform_base is missing)");
        return nullptr;
    }

    const std::string platform = "EGL platform " + hex(options.platform);
    EGLDisplay display = EGL_NO_DISPLAY;
    if (options.failAt == DisplayStep::Platform)
        displayFailure(error, "no display for " + platform + ": " + forcedFailure());
    else if ((display = getPlatformDisplay(options.platform, EGL_DEFAULT_DISPLAY, nullptr)) == EGL_NO_DISPLAY)
        displayFailure(error, "no display for " + platform + " (" + lastEglErrorText() + ")");
    // A forced failure also leaves the display as EGL_NO_DISPLAY, so both failure paths end here.
    if (display == EGL_NO_DISPLAY)
        return nullptr;

    if (options.failAt == DisplayStep::Initialize)
    {
        displayFailure(error, "eglInitialize failed on " + platform + ": " + forcedFailure());
        return nullptr;
    }
    if (!initializeDisplay(display))
    {
        displayFailure(error, "eglInitialize failed on " + platform + " (" + lastEglErrorText() + ")");
        return nullptr;
    }

    // From here on the destructor releases what was made.
    std::unique_ptr<GLContext> context(new GLContext());
    context->m_display = display;
    context->m_clientVersion = options.clientVersion;

    const std::string what = "OpenGL ES " + std::to_string(options.clientVersion) + " context on " + platform;
    // makeCurrent binds EGL_NO_SURFACE for drawing and reading, which EGL allows only with this
    // extension.
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
    {
        displayFailure(error, "no " + what + ": EGL_KHR_surfaceless_context is missing");
        return nullptr;
    }
    if (options.failAt == DisplayStep::Context)
    {
        displayFailure(error, "no " + what + ": " + forcedFailure());
        return nullptr;
    }
    context->m_context = createEglContext(display, options.clientVersion);
    if (context->m_context == EGL_NO_CONTEXT)
    {
        displayFailure(error, "no " + what + " (" + lastEglErrorText() + ")");
        return nullptr;
    }

    if (options.failAt == DisplayStep::MakeCurrent)
    {
        displayFailure(error, "cannot make the OpenGL ES " + std::to_string(options.clientVersion) +
                                  " context current: " + forcedFailure());
        return nullptr;
    }
    // On failure makeCurrent has already filled *error, and the unique_ptr destroys the context it
    // created.
    if (!context->makeCurrent(error))
        return nullptr;
    return context;
}

GLContext::~GLContext()
{
    if (m_context != EGL_NO_CONTEXT)
    {
        // Detaching first means the context really goes now: EGL delays destroying a context while
        // it is still current.
        if (isCurrent())
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
}

bool GLContext::makeCurrent(std::string* error)
{
    if (eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        return true;
    return displayFailure(error, "cannot make the OpenGL ES " + std::to_string(m_clientVersion) + " context current (" +
                                     lastEglErrorText() + ")");
}

bool GLContext::isCurrent() const
{
    // eglGetCurrentContext answers for the calling thread only, so a context current on another
    // thread counts as not current here.
    return m_context != EGL_NO_CONTEXT && eglGetCurrentContext() == m_context;
}

bool GLContext::canCreateContext(int clientVersion) const
{
    return displayCanCreateContext(m_display, clientVersion);
}

bool GLContext::displayCanCreateContext(void* display, int clientVersion)
{
    // The display must already be initialised. The probe also binds the ES API on the calling
    // thread, and it never changes which context is current.
    EGLContext probe = createEglContext(display, clientVersion);
    if (probe == EGL_NO_CONTEXT)
        return false;
    eglDestroyContext(display, probe);
    return true;
}

} // namespace host
