/*
 * Drives a program's window through Xlib and the XTest extension. findWindowOf must succeed first:
 * it sets the window that the pointer, picture and size methods act on. Points are given in the
 * 480 × 320 picture, then scaled and centred into the window's current size and moved to root
 * coordinates before the pointer is moved. Key and button events are synthetic and are flushed
 * with XSync so that they reach the server before the test goes on. Without a display or a window,
 * the methods do nothing or return empty results.
 */
#include "support/PlayerAtWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>

namespace test_support
{

namespace
{
// The landscape picture the window shows, fitted into it with its aspect kept and centred.
const double kPictureWidth = 480.0;
const double kPictureHeight = 320.0;
} // namespace

// XOpenDisplay(nullptr) connects to the server named by $DISPLAY and gives null on failure, which
// the other methods check.
PlayerAtWindow::PlayerAtWindow() : m_display(XOpenDisplay(nullptr)) {}

PlayerAtWindow::~PlayerAtWindow()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool PlayerAtWindow::findWindowOf(pid_t pid)
{
    if (!m_display)
        return false;
    // With only_if_exists set to True, None comes back when no client has interned the atom, so no
    // window can carry a process id.
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only the root's direct children are searched, not their descendants.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return false;
    // The window is reset first, so a failed search leaves no window behind.
    m_window = 0;
    for (unsigned int i = 0; i < count && !m_window; ++i)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // One 32-bit cardinal is requested. Xlib hands back format-32 items as longs, hence the
        // unsigned long read.
        if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && format == 32 && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
            m_window = children[i];
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    if (!m_window)
        return false;
    // No window manager runs: the test gives the window the keyboard, as one would on a click.
    XRaiseWindow(m_display, m_window);
    giveKeyboard();
    XSync(m_display, False);
    return true;
}

bool PlayerAtWindow::pointAt(double x, double y)
{
    XWindowAttributes attributes;
    if (!m_window || !XGetWindowAttributes(m_display, m_window, &attributes))
        return false;
    int screenX = 0, screenY = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), 0, 0, &screenX, &screenY, &child);
    // For a 960 × 480 window: scale = min(2, 1.5) = 1.5, the picture fills 720 × 480, left = 120
    // and top = 0. Point (10,20) lands at (120 + 10.5 × 1.5, 20.5 × 1.5), which truncates to
    // (135,30). The +0.5 aims at the centre of the picture pixel.
    const double scale = std::min(attributes.width / kPictureWidth, attributes.height / kPictureHeight);
    const double left = (attributes.width - kPictureWidth * scale) / 2.0;
    const double top = (attributes.height - kPictureHeight * scale) / 2.0;
    // XTest motion is absolute on the screen, so the window's root-relative origin found above is
    // added.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), screenX + int(left + (x + 0.5) * scale),
                         screenY + int(top + (y + 0.5) * scale), CurrentTime);
    XSync(m_display, False);
    return true;
}

void PlayerAtWindow::giveKeyboard()
{
    XWindowAttributes attributes;
    // X requires the focus window to be viewable, so an unmapped window is left alone.
    if (m_window && XGetWindowAttributes(m_display, m_window, &attributes) && attributes.map_state == IsViewable)
        XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
}

void PlayerAtWindow::click(int x, int y)
{
    // Without a window nothing is sent, not even the press.
    if (!pointAt(x, y))
        return;
    giveKeyboard();
    // Press and release go out with no pause between them.
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    XSync(m_display, False);
}

void PlayerAtWindow::buttonDown(double x, double y)
{
    if (!pointAt(x, y))
        return;
    giveKeyboard();
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    XSync(m_display, False);
}

void PlayerAtWindow::moveTo(double x, double y)
{
    // The result is ignored; without a window, nothing moves.
    pointAt(x, y);
}

// Releases the button wherever the pointer is, so only the display is needed.
void PlayerAtWindow::buttonUp()
{
    if (!m_display)
        return;
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    XSync(m_display, False);
}

void PlayerAtWindow::pressKey(unsigned long keysym)
{
    if (!m_display)
        return;
    key(keysym);
    XSync(m_display, False);
}

void PlayerAtWindow::holdKey(unsigned long keysym, bool down)
{
    // A keysym with no key in the current keymap gives code 0, and then nothing is sent.
    const KeyCode code = m_display ? XKeysymToKeycode(m_display, keysym) : 0;
    if (code == 0)
        return;
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    XSync(m_display, False);
}

// Sends no sync of its own, and callers sync once after a batch of keys. It relies on callers
// having checked the display.
void PlayerAtWindow::key(unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (code == 0)
        return;
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
}

void PlayerAtWindow::type(const std::string& text, bool thenReturn)
{
    if (!m_display)
        return;
    // Any other character is skipped: "ab-1" types a, b and 1. XK_a to XK_z and XK_0 to XK_9 are
    // consecutive keysyms.
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key(c >= 'a' ? XK_a + (c - 'a') : XK_0 + (c - '0'));
    if (thenReturn)
        key(XK_Return);
    XSync(m_display, False);
}

std::vector<uint32_t> PlayerAtWindow::picture()
{
    XWindowAttributes attributes;
    if (!m_window || !XGetWindowAttributes(m_display, m_window, &attributes))
        return {};
    // Reads the whole window from its origin, in ZPixmap layout.
    XImage* image = XGetImage(m_display, m_window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(attributes.width) * static_cast<size_t>(attributes.height));
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

void PlayerAtWindow::windowSize(int& width, int& height)
{
    XWindowAttributes attributes;
    // The size is zeroed first, so a missing window or a failed query reports 0 × 0.
    width = height = 0;
    if (m_window && XGetWindowAttributes(m_display, m_window, &attributes))
        width = attributes.width, height = attributes.height;
}

double PlayerAtWindow::difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    // Pictures of different sizes, or two empty ones, count as entirely different.
    if (a.size() != b.size() || a.empty())
        return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i] ? 1 : 0;
    // Three differing pixels out of twelve give 0.25.
    return static_cast<double>(differing) / static_cast<double>(a.size());
}

} // namespace test_support
