/*
 * Sets up and tears down the application's OpenGL view and engine device, and routes the main run
 * loop's platform events. CreateView makes the display window and GL view once, hooks
 * dispatchEvent and the window's event source into the main frame timer, and starts animation.
 * ViewInitialization then makes the keyboard text field, moves to the bundle folder and starts the
 * OpenGL ES 1 engine device, turning a landscape game's view to 270 degrees. DestroyView undoes
 * CreateView and clears the shared globals. Touch, motion and text events go to the GL view or the
 * first-responder text field; other kinds go to the handler set by GSetApplicationEventHandler.
 */
#include "ApplicationShell.h"

#include "CVavorivo.h"
#include "Device.h"
#include "EAGLView.h"
#include "EDriverTypes.h"
#include "IGame.h"
#include "IVideoDriver.h"
#include "WindowAlerts.h"

#include "host/Folders.h"
#include "host/FrameTimer.h"
#include "host/Record.h"
#include "host/TextField.h"
#include "host/ViewDisplay.h"
#include "host/ViewRoot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

host::ViewDisplay* g_window = nullptr;
EAGLView* g_eaglView = nullptr;
host::TextField* g_keyboardTextField = nullptr;
// DestroyView sets this back to 0; ViewInitialization sets it to landscape right, and only for a
// game whose GetOrientation returns 1.
int lastOrientation = 0;
// Read only by CreateView when it asks ViewDisplay::create for a display, so it must be set before
// that call.
bool g_viewWantsWindow = false;

namespace
{
// Stays empty until GSetApplicationEventHandler is called; until then, events that dispatchEvent
// does not route itself are dropped.
std::function<void(const host::PlatformEvent&)> s_applicationEventHandler;

// Start-up cannot go on without a view or an engine: say why and end the program.
[[noreturn]] void failStartup(const char* what, const std::string& detail)
{
    // The separator is printed only with a detail: what "x" with an empty detail gives "Cannot
    // start: x", and with detail "y" gives "Cannot start: x: y".
    std::fprintf(stderr, "Cannot start: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::exit(EXIT_FAILURE);
}

// Delivers one platform event of the main run loop: input to the view and the text field, the
// lifecycle to the application delegate.
void dispatchEvent(const host::PlatformEvent& event)
{
    switch (event.kind)
    {
    case host::EventKind::Touch:
        // The view tree over the GL view takes the touches that begin on one of its views.
        if (g_eaglView && host::Record::userInteractionEnabled() && !host::ViewRoot::handleTouch(event.touch))
            g_eaglView->touchesChanged(event.touch);
        break;
    case host::EventKind::Acceleration:
        if (g_eaglView)
            g_eaglView->accelerometerDidAccelerate(event.acceleration);
        break;
    case host::EventKind::Orientation:
        if (g_eaglView)
            g_eaglView->deviceOrientationChanged(event.orientation);
        break;
    case host::EventKind::Text:
    case host::EventKind::Return:
    case host::EventKind::Backspace:
        // Typed text goes to whichever text field has the keyboard (the game's or an online one's).
        host::TextField::sendToFirstResponder(event);
        break;
    default:
        // Lifecycle and any other kinds not handled above reach the application only through this
        // handler.
        if (s_applicationEventHandler)
            s_applicationEventHandler(event);
        break;
    }
}
} // namespace

// Width and height are ignored. If a window or view already exists the call returns at once, so a
// second call keeps the first pair.
void CreateView(unsigned /*width*/, unsigned /*height*/, bool depthBuffer, bool multiTouch, bool accelerometer)
{
    if (g_window || g_eaglView)
        return;

    std::string error;
    // On failure, create fills error, which failStartup prints before it ends the program.
    std::unique_ptr<host::ViewDisplay> window = host::ViewDisplay::create(g_viewWantsWindow, &error);
    if (!window)
        failStartup("no display for the OpenGL view", error);
    EAGLView* view = EAGLView::initWithDepthBuffer(window.get(), depthBuffer, multiTouch, accelerometer);
    if (!view)
        failStartup("the OpenGL view could not be made", "its context cannot be made current");

    // The globals take the window and view only once both exist. From here on DestroyView owns
    // deleting them.
    g_window = window.release();
    g_eaglView = view;

    host::FrameTimer& timer = host::FrameTimer::main();
    // The handler is installed before the window's event source is added, so the timer's first
    // events already have somewhere to go.
    timer.setEventHandler(dispatchEvent);
    if (host::EventSource* source = g_window->eventSource())
        timer.addSource(source);
    WindowAlerts::Present();
    view->startAnimation();
}

// Undoes CreateView and ViewInitialization's text field. The event source leaves the frame timer
// before the window is deleted, so the timer keeps no source of a freed window. With nothing
// created, each step deletes null or is skipped.
void DestroyView()
{
    WindowAlerts::Withdraw();
    delete g_eaglView;
    g_eaglView = nullptr;
    delete g_keyboardTextField;
    g_keyboardTextField = nullptr;
    if (g_window)
    {
        if (host::EventSource* source = g_window->eventSource())
            host::FrameTimer::main().removeSource(source);
        delete g_window;
        g_window = nullptr;
    }
    lastOrientation = 0;
}

// The text field is made once and reused by later calls. Its delegate lets text change when no GL
// view exists and otherwise asks the view. Return goes to the view when there is one.
void ViewInitialization()
{
    if (!g_keyboardTextField)
    {
        g_keyboardTextField = new host::TextField();
        g_keyboardTextField->setDelegate([](const std::string&)
                                         { return g_eaglView ? g_eaglView->textFieldShouldChange() : true; },
                                         []()
                                         {
                                             if (g_eaglView)
                                                 g_eaglView->textFieldShouldReturn();
                                         });
    }

    // The main screen's bounds in points: the portrait view.
    const int width = host::ViewFramebuffer::kWidth;
    const int height = host::ViewFramebuffer::kHeight;

    // Runs before CVavorivo::Init, so the engine device is made with the bundle folder as the
    // current directory.
    ChangeCurrentDirToApplicationDir();

    irr::SVavorivoCreationParameters params;
    params.DriverType = irr::video::EDT_OGLES1;
    params.WindowSize = irr::core::dimension2d<irr::s32>(width, height);
    params.Bits = 32;
    params.ZBufferBits = 16;
    params.Fullscreen = false;
    params.Stencilbuffer = false;
    params.Vsync = false;
    params.EventReceiver = nullptr;
    params.WindowId = nullptr;
    params.Word4 = -1;
    params.Word5 = -1;
    params.SDK_version_do_not_use = "1.4.2";
    // failStartup does not return, so the code below always has an engine device.
    if (!CVavorivo::Init(params))
        failStartup("the engine device could not be made", "no OpenGL ES 1 driver");

    IGame* game = Device::s_instance ? Device::s_instance->GetGame() : nullptr;
    // Without a game, or when GetOrientation returns anything but 1, the portrait setup is kept
    // and no orientation notifications start.
    if (!game || game->GetOrientation() != 1)
        return;
    if (g_eaglView)
        g_eaglView->beginGeneratingDeviceOrientationNotifications();
    lastOrientation = host::kOrientationLandscapeRight;
    game->SetKivraOrientation(0);
    host::Record::setStatusBarOrientation(host::kOrientationLandscapeRight);
    // Both the 2D orthographic and the 3D projections turn 270 degrees, matching landscape right
    // set on the status bar above.
    CVavorivo::s_driver->setOrthoOrientation(irr::video::EOO_270);
    CVavorivo::s_driver->setOrientation3D(irr::video::EOO_270);
}

void ChangeCurrentDirToApplicationDir()
{
    host::Folders::changeToBundle();
}

void GSetUserInteractionEnabled(bool enabled)
{
    host::Record::setUserInteractionEnabled(enabled);
}

void GStopVideo()
{
    if (g_eaglView)
        g_eaglView->stopVideo();
}

void GSetApplicationEventHandler(std::function<void(const host::PlatformEvent&)> handler)
{
    // Replaces any earlier handler; passing an empty function turns the forwarding of unrouted
    // events off.
    s_applicationEventHandler = std::move(handler);
}

std::string GGetBundleVersion()
{
    return ANGLECREST_VERSION;
}
