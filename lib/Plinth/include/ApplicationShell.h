// The application's window and OpenGL view: how they are made and released, the first frame's
// set-up, and the small window services. The view's frame timer and event delivery run on the
// host's main run loop (host::FrameTimer::main()), which the program's entry runs.
#pragma once

#include <functional>
#include <string>

namespace host
{
class TextField;
class ViewDisplay;
struct PlatformEvent;
} // namespace host

class EAGLView;

//! The window the view shows in: the host display (a window, or headless). Null until CreateView.
extern host::ViewDisplay* g_window;
//! The OpenGL view. Null until CreateView.
extern EAGLView* g_eaglView;
//! The hidden text field behind the on-screen keyboard, made on the first frame.
extern host::TextField* g_keyboardTextField;
//! The interface orientation last applied: 3 or 4 in a landscape game, 0 before any.
extern int lastOrientation;

//! Whether CreateView opens a window (when a window system is reachable) rather than the headless
//! display. Set by the program's entry before the game runs.
extern bool g_viewWantsWindow;

//! Makes the window and the view and starts the view's timer; nothing when either exists. The
//! size is not used. Exits the program with a message when no view can be made.
void CreateView(unsigned width, unsigned height, bool depthBuffer, bool multiTouch, bool accelerometer);

//! Releases the view and the window and clears both globals.
void DestroyView();

//! The first frame's set-up: hidden text field, working directory, engine, landscape set-up. Exits
//! the program with a message when the engine cannot be made.
void ViewInitialization();

//! Makes the bundle the working directory; on failure it stays as it was.
void ChangeCurrentDirToApplicationDir();

//! Whether the window takes touches.
void GSetUserInteractionEnabled(bool enabled);

//! Stops a playing movie, telling the video listeners.
void GStopVideo();

//! The application delegate's handler of the lifecycle events (resign active, become active,
//! terminate, memory warning); without one they are ignored.
void GSetApplicationEventHandler(std::function<void(const host::PlatformEvent&)> handler);

//! The application version ("CFBundleVersion"): the project's version from the build, e.g. "1.0.0".
std::string GGetBundleVersion();
