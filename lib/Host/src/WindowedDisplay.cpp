#include "host/WindowedDisplay.h"

#include "host/DeviceFacts.h"
#include "host/FramebufferPixels.h"
#include "host/Record.h"
#include "host/ViewPicture.h"

#include "DisplaySupport.h"
#include "SavedGLState.h"

#include <EGL/egl.h>
#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>

namespace host
{

namespace
{

constexpr int kTextureSize = 512; // the smallest power of two that holds 320 x 480

struct Layout
{
    PictureTurn turn; // between the view's points and the picture's
    float x = 0.0f;   // the picture's place in the window, from the top left
    float y = 0.0f;
    float scale = 1.0f;
};

// The picture fitted into a window of the given size, its aspect kept, centred.
Layout layoutPicture(int orientation, int width, int height)
{
    Layout layout;
    layout.turn = {orientation, float(ViewFramebuffer::kWidth), float(ViewFramebuffer::kHeight)};
    const float pictureWidth = layout.turn.pictureWidth();
    const float pictureHeight = layout.turn.pictureHeight();
    layout.scale = std::min(static_cast<float>(width) / pictureWidth, static_cast<float>(height) / pictureHeight);
    layout.x = (static_cast<float>(width) - pictureWidth * layout.scale) / 2.0f;
    layout.y = (static_cast<float>(height) - pictureHeight * layout.scale) / 2.0f;
    return layout;
}

// SDL's video start-up sets up libdbus, whose global state lasts until dbus_shutdown, which SDL
// leaves to the program and a library must not call. The leak checker passes over what is
// allocated inside that call; nothing of ours is.
#if defined(__SANITIZE_ADDRESS__)
using LibraryAllocations = __lsan::ScopedDisabler;
#else
struct LibraryAllocations
{
};
#endif

} // namespace

struct WindowedDisplay::Impl
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr; // the game's context
    GLESVersion version;
    FramebufferOES oes;
    std::unique_ptr<ViewFramebuffer> view;
    GLuint texture = 0; // the last presented frame, copied from the view
    bool haveFrame = false;
    bool mouseDown = false;
    bool focused = true;
    bool minimised = false;
    bool terminated = false;
    bool textInput = false;
    bool fullscreen = false;
    // The window's place and size before it went fullscreen, given back when it leaves.
    int windowedX = 0;
    int windowedY = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;
    // The drawable's size at which the last frame was shown (0 before the first).
    int shownWidth = 0;
    int shownHeight = 0;
    KeyTilt tilt;
    Touch lastTouch; // the mouse finger's last touch

    //! Whether the window's context is the current one of this thread. (SDL's context is an EGL
    //! context: the window's EGL is forced.)
    bool isCurrent() const { return context && eglGetCurrentContext() == static_cast<EGLContext>(context); }
    //! Draws the last presented frame into the window's framebuffer, the game's state kept.
    void drawFrame(int width, int height) const;
    //! The size of the window's drawable as the window system has it: the EGL surface's, which follows
    //! the real window even where SDL takes it to have a size it never got (fullscreen without a
    //! window manager, where the window stays as it was); SDL's when EGL cannot tell.
    void drawableSize(int& width, int& height) const;
    //! F11: fullscreen on or off.
    void toggleFullscreen();
    void key(const SDL_KeyboardEvent& key, uint64_t now, PlatformEvents& queue);
    //! Whether the game is active: focused and not minimised.
    bool active() const { return focused && !minimised; }
};

void WindowedDisplay::Impl::drawFrame(int width, int height) const
{
    const SavedGLState saved(oes);
    oes.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    saved.prepareQuad(texture);
    const Layout layout = layoutPicture(Record::pictureOrientation(), width, height);
    const float pictureWidth = layout.turn.pictureWidth();
    const float pictureHeight = layout.turn.pictureHeight();
    const float corners[4][2] = {
        {0.0f, 0.0f}, {pictureWidth, 0.0f}, {pictureWidth, pictureHeight}, {0.0f, pictureHeight}};
    GLfloat positions[8];
    GLfloat texels[8];
    for (int i = 0; i < 4; ++i)
    {
        positions[i * 2] = layout.x + corners[i][0] * layout.scale;
        positions[i * 2 + 1] = layout.y + corners[i][1] * layout.scale;
        float vx = 0.0f;
        float vy = 0.0f;
        layout.turn.pictureToView(corners[i][0], corners[i][1], vx, vy);
        // The texture holds the view's rows bottom first, as they were read.
        texels[i * 2] = vx / kTextureSize;
        texels[i * 2 + 1] = (static_cast<float>(ViewFramebuffer::kHeight) - vy) / kTextureSize;
    }

    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texels);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void WindowedDisplay::Impl::drawableSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (!isCurrent())
        return;
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint surfaceWidth = 0;
    EGLint surfaceHeight = 0;
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
        eglQuerySurface(display, surface, EGL_WIDTH, &surfaceWidth) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &surfaceHeight) && surfaceWidth > 0 && surfaceHeight > 0)
    {
        width = surfaceWidth;
        height = surfaceHeight;
    }
}

void WindowedDisplay::Impl::toggleFullscreen()
{
    if (!fullscreen)
    {
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
            fullscreen = true;
        return;
    }
    if (SDL_SetWindowFullscreen(window, 0) != 0)
        return;
    fullscreen = false;
    // Without a window manager the window kept its size while SDL took it to fill the screen, and SDL
    // moved it to the screen's corner: its size and place are given back as they were.
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    SDL_SetWindowPosition(window, windowedX, windowedY);
}

void WindowedDisplay::Impl::key(const SDL_KeyboardEvent& key, uint64_t now, PlatformEvents& queue)
{
    const bool down = key.type == SDL_KEYDOWN;
    PlatformEvent event;
    event.timeMillis = now;
    switch (key.keysym.sym)
    {
    case SDLK_UP:
        // The press is the upward jerk (strike, landing, the lure's dart); held, the device goes on
        // tilting up.
        if (down && !key.repeat)
            tilt.jerkUpward();
        return tilt.setKey(KeyTilt::Forward, down);
    case SDLK_DOWN:
        return tilt.setKey(KeyTilt::Back, down);
    case SDLK_LEFT:
        return tilt.setKey(KeyTilt::Left, down);
    case SDLK_RIGHT:
        return tilt.setKey(KeyTilt::Right, down);
    default:
        break;
    }
    if (!down)
        return;
    if (key.keysym.sym == SDLK_F11)
    {
        if (!key.repeat)
            toggleFullscreen();
        return;
    }
    if (textInput)
    {
        // Characters arrive as text input; only the editing keys are taken here.
        if (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)
            event.kind = EventKind::Return;
        else if (key.keysym.sym == SDLK_BACKSPACE)
            event.kind = EventKind::Backspace;
        else
            return;
        queue.push(event);
        return;
    }
    if (key.repeat)
        return;
    if (key.keysym.sym == SDLK_SPACE)
    {
        if (key.keysym.mod & KMOD_SHIFT)
            tilt.jerkUpward();
        else
            tilt.cast();
    }
    else if (key.keysym.sym >= SDLK_0 && key.keysym.sym <= SDLK_6)
    {
        event.kind = EventKind::Orientation;
        event.orientation = key.keysym.sym - SDLK_0;
        queue.push(event);
    }
}

bool WindowedDisplay::available()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

WindowedDisplay::WindowedDisplay() : m_impl(new Impl()) {}

std::unique_ptr<WindowedDisplay> WindowedDisplay::create(const WindowOptions& options, std::string* error)
{
    if (options.width <= 0 || options.height <= 0)
    {
        displayFailure(error, "cannot open a window of " + std::to_string(options.width) + " x " +
                                  std::to_string(options.height) + " pixels");
        return nullptr;
    }
    std::unique_ptr<WindowedDisplay> display(new WindowedDisplay());

    keepSoftwareRasteriserInCallingThread();
    // EGL under SDL, so that the framebuffer entry points come from eglGetProcAddress as headless.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The screen may blank as usual: the game's idle-timer switch is recorded, not performed.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Losing focus pauses the game; it does not minimise a fullscreen window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    static bool s_started = false;
    if (!s_started)
    {
        int started = 0;
        {
            [[maybe_unused]] LibraryAllocations library;
            started = SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
        // SDL unloads EGL with its last window, which terminates its display and unloads Mesa's
        // driver; loaded once more here, it stays for the rest of the process, as the headless
        // display does.
        if (started != 0 || SDL_GL_LoadLibrary(nullptr) != 0)
        {
            displayFailure(error, std::string("cannot start SDL's video: ") + SDL_GetError());
            return nullptr;
        }
        s_started = true;
    }
    Impl& impl = *display->m_impl;
    SDL_StopTextInput(); // typed text only while the keyboard is up

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the view's framebuffer has the depth buffer
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
    if (!impl.window)
    {
        displayFailure(error, std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    impl.context = SDL_GL_CreateContext(impl.window); // made current
    if (!impl.context)
    {
        displayFailure(error, std::string("no OpenGL ES 1.1 context for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0); // the frame timer paces the frames
    const GLubyte* version = glGetString(GL_VERSION);
    impl.version.versionText = version ? reinterpret_cast<const char*>(version) : "";
    // The platform's OpenGL ES versions are probed with the first display, on its EGL display.
    DeviceFacts::glesVersion();

    // The view's framebuffer first, so that its objects get the name 1 in the fresh context.
    const FramebufferOES* oes = FramebufferOES::shared(error);
    if (!oes)
        return nullptr;
    impl.oes = *oes;
    impl.view = ViewFramebuffer::create(impl.oes, error);
    if (!impl.view)
        return nullptr;

    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGenTextures(1, &impl.texture);
    glBindTexture(GL_TEXTURE_2D, impl.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTextureSize, kTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    return display;
}

WindowedDisplay::~WindowedDisplay()
{
    Impl& impl = *m_impl;
    if (impl.context)
    {
        // The view's objects and the frame's texture belong to the context: delete them only there.
        if (makeCurrent())
        {
            if (impl.texture)
                glDeleteTextures(1, &impl.texture);
        }
        else if (impl.view)
        {
            impl.view->abandon();
        }
        impl.view.reset();
        SDL_GL_MakeCurrent(impl.window, nullptr);
        SDL_GL_DeleteContext(impl.context);
    }
    if (impl.window)
        SDL_DestroyWindow(impl.window);
    if (impl.textInput)
        SDL_StopTextInput();
    // SDL's video stays started for the rest of the process, as the headless EGL display does:
    // quitting it terminates its EGL display, which unloads Mesa's driver and leaves memory behind.
}

const GLESVersion& WindowedDisplay::glesVersion() const
{
    return m_impl->version;
}

const FramebufferOES& WindowedDisplay::framebufferOES() const
{
    return m_impl->oes;
}

const ViewFramebuffer& WindowedDisplay::viewFramebuffer() const
{
    return *m_impl->view;
}

bool WindowedDisplay::makeCurrent(std::string* error)
{
    Impl& impl = *m_impl;
    if (impl.isCurrent())
        return true;
    // SDL skips making current what it believes is current, so it is told the context is let go
    // first (another EGL display's context may have been made current behind its back).
    SDL_GL_MakeCurrent(impl.window, nullptr);
    if (SDL_GL_MakeCurrent(impl.window, impl.context) == 0)
        return true;
    return displayFailure(error, std::string("cannot make the window's context current: ") + SDL_GetError());
}

bool WindowedDisplay::present(std::string* error)
{
    Impl& impl = *m_impl;
    if (!impl.isCurrent())
        return displayFailure(error, "cannot present: the display's context is not current");
    {
        // The view's pixels into the frame's texture, without leaving the GPU.
        const SavedGLState saved(impl.oes);
        impl.view->bind();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, impl.texture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, impl.view->backingWidth(), impl.view->backingHeight());
    }
    impl.haveFrame = true;
    int width = 0;
    int height = 0;
    windowSize(width, height);
    impl.drawFrame(width, height);
    impl.shownWidth = width;
    impl.shownHeight = height;
    SDL_GL_SwapWindow(impl.window);
    return true;
}

bool WindowedDisplay::readPicture(ViewPicture& picture, int orientation, std::string* error) const
{
    const Impl& impl = *m_impl;
    if (!impl.isCurrent())
        return displayFailure(error, "cannot read the view: the display's context is not current");
    return ViewPicture::fromViewPixels(impl.view->readPixels(), impl.view->backingWidth(), impl.view->backingHeight(),
                                       orientation, picture, error);
}

uint32_t WindowedDisplay::windowId() const
{
    return SDL_GetWindowID(m_impl->window);
}

void WindowedDisplay::windowSize(int& width, int& height) const
{
    m_impl->drawableSize(width, height);
}

bool WindowedDisplay::fullscreen() const
{
    return m_impl->fullscreen;
}

bool WindowedDisplay::readWindowPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string* error)
{
    Impl& impl = *m_impl;
    if (!impl.haveFrame)
        return displayFailure(error, "cannot read the window: no frame was presented");
    if (!impl.isCurrent())
        return displayFailure(error, "cannot read the window: the display's context is not current");
    // The back buffer is undefined after a swap: draw the last frame again and read it before the
    // next swap.
    windowSize(width, height);
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    impl.drawFrame(width, height);
    const SavedGLState saved(impl.oes);
    impl.oes.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    readFramebufferRGBA(width, height, rgba.data());
    return true;
}

bool WindowedDisplay::windowToView(float windowX, float windowY, float& viewX, float& viewY) const
{
    const Impl& impl = *m_impl;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(impl.window, &width, &height);
    // The picture is where the last frame was drawn: in window points, the drawable's size at that
    // frame scaled as SDL scales points to pixels.
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(impl.window, &drawableWidth, &drawableHeight);
    if (impl.shownWidth > 0 && impl.shownHeight > 0 && drawableWidth > 0 && drawableHeight > 0)
    {
        width = impl.shownWidth * width / drawableWidth;
        height = impl.shownHeight * height / drawableHeight;
    }
    const Layout layout = layoutPicture(Record::pictureOrientation(), width, height);
    const float pictureWidth = layout.turn.pictureWidth();
    const float pictureHeight = layout.turn.pictureHeight();
    const float px = (windowX - layout.x) / layout.scale;
    const float py = (windowY - layout.y) / layout.scale;
    const bool inside = px >= 0.0f && py >= 0.0f && px <= pictureWidth && py <= pictureHeight;
    layout.turn.pictureToView(std::clamp(px, 0.0f, pictureWidth), std::clamp(py, 0.0f, pictureHeight), viewX, viewY);
    return inside;
}

void WindowedDisplay::poll(uint64_t nowMillis, PlatformEvents& queue)
{
    Impl& impl = *m_impl;
    const bool keyboard = Record::keyboardVisible();
    if (keyboard != impl.textInput)
    {
        impl.textInput = keyboard;
        if (keyboard)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    const Uint32 window = windowId();
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl))
    {
        PlatformEvent event;
        event.timeMillis = nowMillis;
        event.kind = EventKind::Touch;
        bool push = false;
        switch (sdl.type)
        {
        case SDL_QUIT:
            event.kind = EventKind::Terminate;
            push = true;
            break;
        case SDL_APP_LOWMEMORY:
            event.kind = EventKind::MemoryWarning;
            push = true;
            break;
        case SDL_WINDOWEVENT:
            if (sdl.window.windowID != window)
                break;
            if (sdl.window.event == SDL_WINDOWEVENT_CLOSE)
            {
                event.kind = EventKind::Terminate;
                push = true;
            }
            else
            {
                // Losing focus or being minimised is the game's resign active; focused and shown
                // again, it becomes active.
                const bool wasActive = impl.active();
                switch (sdl.window.event)
                {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    impl.focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    impl.focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    impl.minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    impl.minimised = false;
                    break;
                default:
                    break;
                }
                if (impl.active() != wasActive)
                {
                    event.kind = impl.active() ? EventKind::BecomeActive : EventKind::ResignActive;
                    push = true;
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (sdl.button.button == SDL_BUTTON_LEFT && !impl.mouseDown &&
                windowToView(static_cast<float>(sdl.button.x), static_cast<float>(sdl.button.y), event.touch.x,
                             event.touch.y))
            {
                impl.mouseDown = true;
                event.touch.phase = TouchPhase::Began;
                event.touch.tapCount = sdl.button.clicks;
                event.touch.previousX = event.touch.x;
                event.touch.previousY = event.touch.y;
                push = true;
            }
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
        {
            const bool up = sdl.type == SDL_MOUSEBUTTONUP;
            if (!impl.mouseDown || (up && sdl.button.button != SDL_BUTTON_LEFT))
                break;
            const int x = up ? sdl.button.x : sdl.motion.x;
            const int y = up ? sdl.button.y : sdl.motion.y;
            const Touch last = impl.lastTouch;
            windowToView(static_cast<float>(x), static_cast<float>(y), event.touch.x, event.touch.y);
            event.touch.phase = up ? TouchPhase::Ended : TouchPhase::Moved;
            event.touch.tapCount = last.tapCount;
            event.touch.previousX = last.x;
            event.touch.previousY = last.y;
            impl.mouseDown = !up;
            push = true;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (sdl.key.windowID == window)
                impl.key(sdl.key, nowMillis, queue);
            break;
        case SDL_TEXTINPUT:
            if (impl.textInput && sdl.text.windowID == window)
            {
                event.kind = EventKind::Text;
                event.text = sdl.text.text;
                push = !event.text.empty();
            }
            break;
        default:
            break;
        }
        if (event.kind == EventKind::Terminate)
        {
            // Closing the window and the quit that follows end the run once.
            push = push && !impl.terminated;
            impl.terminated = true;
        }
        if (!push)
            continue;
        if (event.kind == EventKind::Touch)
            impl.lastTouch = event.touch;
        queue.push(event);
    }
    // The arrow keys roll the device as the player sees the screen, in whichever landscape it shows.
    impl.tilt.setOrientation(Record::pictureOrientation());
    impl.tilt.poll(nowMillis, queue);
}

} // namespace host
