// An OpenGL ES rendering context made through EGL without any surface: the context is made current
// with no draw or read surface, and everything is drawn into framebuffer objects.
#pragma once

#include <memory>
#include <string>

namespace host
{

//! The Mesa surfaceless EGL platform (EGL_PLATFORM_SURFACELESS_MESA): needs neither a window
//! system nor a GPU (Mesa falls back to its software rasteriser).
constexpr unsigned kSurfacelessPlatform = 0x31DD;

//! The steps of bringing up a display, in order. Used to make one step fail on purpose, so that
//! the error path and the clean-up behind it can be tested.
enum class DisplayStep
{
    None,        //!< nothing is forced to fail
    Platform,    //!< getting the platform's EGL display
    Initialize,  //!< eglInitialize
    Context,     //!< binding the OpenGL ES API and creating the context
    MakeCurrent, //!< making the context current without a surface
    Framebuffer  //!< creating the view's framebuffer (not a GLContext step)
};

class GLContext
{
public:
    struct Options
    {
        unsigned platform = kSurfacelessPlatform; //!< the EGL platform enum passed to eglGetPlatformDisplayEXT
        int clientVersion = 1;                    //!< OpenGL ES API version of the context
        DisplayStep failAt = DisplayStep::None;   //!< test hook: the step that fails on purpose
    };

    //! Opens the platform's display, creates a context and makes it current on this thread.
    //! On failure logs one line, fills *error, releases whatever was made and returns null.
    static std::unique_ptr<GLContext> create(const Options& options, std::string* error = nullptr);

    //! Releases the context, first unbinding it when it is current on this thread. The display stays
    //! initialised for the next context.
    ~GLContext();

    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    //! Makes the context current on this thread, without a surface.
    bool makeCurrent(std::string* error = nullptr);

    //! True when this context is the current one of this thread.
    bool isCurrent() const;

    int clientVersion() const { return m_clientVersion; }

    //! Whether a context of the given OpenGL ES API version can be made on this display. The probe
    //! context is released at once; the current context stays current.
    bool canCreateContext(int clientVersion) const;

    //! The same for any initialised EGL display (an EGLDisplay), e.g. the current context's.
    static bool displayCanCreateContext(void* display, int clientVersion);

private:
    GLContext() = default;

    void* m_display = nullptr; // EGLDisplay
    void* m_context = nullptr; // EGLContext
    int m_clientVersion = 0;
};

} // namespace host
