/*
 * EAGLView ties a host display to the game. A frame-timer tick calls drawView, which follows the
 * landscape device orientation, makes the display current, paints the active screen and presents.
 * The active screen is the Vur catalogue, the Kivra client or, with neither open, the device's Run
 * frame. Touches go to that same screen, and for a landscape game with no overlay they are first
 * turned into the 480x320 logical space and dispatched to the device by phase. setOrientation
 * keeps lastOrientation, the driver, the Kivra orientation and the status bar in step, and text
 * edits are flagged and handed to the keyboard on the next device frame.
 */
#include "EAGLView.h"

#include "ApplicationShell.h"
#include "CKeyboard.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GlobalServices.h"
#include "IGame.h"
#include "IVideoDriver.h"
#include "ViewVideo.h"
#include "Vur.h"
#include "WindowAlerts.h"

#include "host/FrameTimer.h"
#include "host/PlatformEvents.h"
#include "host/Record.h"
#include "host/ViewDisplay.h"

#include <cstdio>
#include <string>

namespace
{
IGame* currentGame()
{
    // Null when no device exists yet, and every caller checks for that.
    return Device::s_instance ? Device::s_instance->GetGame() : nullptr;
}

// Where the view tells the on-screen keyboard of an edit, of the return key and of a new interface
// orientation; the keyboard is made on first use.
void keyboardTextChanged()
{
    CKeyboard::GetInstance()->OnTextChanged();
}

void keyboardEnterPressed()
{
    CKeyboard::GetInstance()->OnEnterPressed();
}

void keyboardResetOrientation()
{
    CKeyboard::GetInstance()->ResetOrientation();
}

void setDriverOrientation(irr::video::E_ORTHO_ORIENTATION orientation)
{
    // Before the engine exists there is no driver, and the call does nothing.
    if (!CVavorivo::s_driver)
        return;
    CVavorivo::s_driver->setOrthoOrientation(orientation);
    CVavorivo::s_driver->setOrientation3D(orientation);
}
} // namespace

// Orientation notifications start off, so deviceOrientationChanged records nothing until they are
// switched on.
EAGLView::EAGLView(host::ViewDisplay* display, bool multiTouch, bool accelerometer)
    : m_display(display), m_animating(false), m_animationInterval(1.0 / 30.0), m_textChanged(false),
      m_multiTouch(multiTouch), m_accelerometer(accelerometer), m_orientationNotifications(false),
      m_deviceOrientation(0)
{
}

EAGLView* EAGLView::initWithDepthBuffer(host::ViewDisplay* display, bool /*depthBuffer*/, bool multiTouch,
                                        bool accelerometer)
{
    // The display always carries a 16-bit depth buffer, asked for or not.
    if (!display)
        return nullptr;
    std::string error;
    // If the display cannot be made current, no view is made and null is returned.
    if (!display->makeCurrent(&error))
        return nullptr;

    EAGLView* view = new EAGLView(display, multiTouch, accelerometer);
    IGame* game = currentGame();
    const int frameRate = game ? game->GetMaxFrameRate() : 30;
    // A game limit of 60 gives 1/60 s. Zero or a negative limit falls back to 30.
    view->m_animationInterval = 1.0 / (frameRate > 0 ? frameRate : 30);
    return view;
}

EAGLView::~EAGLView()
{
    stopAnimation();
}

void EAGLView::startAnimation()
{
    host::FrameTimer& timer = host::FrameTimer::main();
    timer.setInterval(m_animationInterval);
    // The tick captures this, which is why the destructor stops animation before the view goes
    // away.
    timer.setTick([this]() { drawView(); });
    m_animating = true;
}

void EAGLView::stopAnimation()
{
    if (!m_animating)
        return;
    host::FrameTimer::main().setTick(nullptr);
    m_animating = false;
}

void EAGLView::setAnimationInterval(double seconds)
{
    m_animationInterval = seconds;
    // A running timer is restarted to take the new interval. Otherwise the interval is used at the
    // next start.
    if (m_animating)
    {
        stopAnimation();
        startAnimation();
    }
}

void EAGLView::drawView()
{
    IGame* game = currentGame();
    Vur* catalogue = game ? game->GetVur() : nullptr;
    // With no catalogue open every tick draws, while an open catalogue may skip frames.
    const bool draw = catalogue ? catalogue->MustRender() : true;

    // Follow the physical orientation, also in ticks that do not draw.
    if (game && game->GetOrientation() == 1 && Device::s_instance->GetAutoDetectLandscapeOrientation() && !catalogue &&
        m_deviceOrientation != lastOrientation &&
        (m_deviceOrientation == host::kOrientationLandscapeRight ||
         m_deviceOrientation == host::kOrientationLandscapeLeft))
        setOrientation(m_deviceOrientation);

    // A skipped frame also skips the device's Run, so the next Run's elapsed time covers the gap.
    if (!draw)
        return;

    std::string error;
    // A failure is only logged, and the frame is still drawn.
    if (!m_display->makeCurrent(&error))
        std::printf("view: %s\n", error.c_str());

    if (catalogue)
    {
        // The catalogue is always drawn in portrait, unturned.
        setDriverOrientation(irr::video::EOO_0);
        host::Record::setStatusBarOrientation(host::kOrientationPortrait);
        game->PaintVur();
        // When the catalogue closes during its paint, the last orientation is applied again to
        // restore the driver and status bar.
        if (!game->GetVur())
            setOrientation(lastOrientation);
    }
    else if (game && game->GetKivra())
    {
        game->PaintKivra();
    }
    else
    {
        // The text flag is consumed only in device frames, so it waits while an overlay is open.
        if (m_textChanged)
        {
            m_textChanged = false;
            keyboardTextChanged();
        }
        if (Device::s_instance)
            Device::s_instance->Run();
    }
    // Alerts are drawn over everything except the catalogue.
    if (!catalogue)
        WindowAlerts::DrawOver();

    if (!m_display->present(&error))
        std::printf("view: %s\n", error.c_str());
}

void EAGLView::setOrientation(int orientation)
{
    // lastOrientation and the keyboard change for any value, but the driver and status bar change
    // only for the two landscape values.
    lastOrientation = orientation;
    keyboardResetOrientation();

    IGame* game = currentGame();
    if (orientation == host::kOrientationLandscapeRight)
    {
        // Right maps to the driver's 270 and Kivra 0, and left maps to 90 and Kivra 1.
        setDriverOrientation(irr::video::EOO_270);
        if (game)
            game->SetKivraOrientation(0);
    }
    else if (orientation == host::kOrientationLandscapeLeft)
    {
        setDriverOrientation(irr::video::EOO_90);
        if (game)
            game->SetKivraOrientation(1);
    }
    else
    {
        return;
    }
    host::Record::setStatusBarOrientation(orientation);
}

void EAGLView::touchesChanged(const host::Touch& touch)
{
    // In single-touch mode only finger 0 passes.
    if (!m_multiTouch && touch.finger != 0)
        return;

    IGame* game = currentGame();
    Vur* catalogue = game ? game->GetVur() : nullptr;
    CKivra* client = game ? game->GetKivra() : nullptr;

    int x = static_cast<int>(touch.x);
    int y = static_cast<int>(touch.y);
    // Overlays get raw coordinates, and only the device path is turned.
    if (game && game->GetOrientation() == 1 && !catalogue && !client)
    {
        // The landscape logical screen is the portrait view turned by a quarter.
        if (lastOrientation == host::kOrientationLandscapeLeft)
        {
            // With landscape left, a touch at (100,400) becomes (80,100). Otherwise it becomes
            // (400,220).
            x = static_cast<int>(480.0f - touch.y);
            y = static_cast<int>(touch.x);
        }
        else
        {
            x = static_cast<int>(touch.y);
            y = static_cast<int>(320.0f - touch.x);
        }
    }

    if (catalogue)
    {
        // The catalogue also gets the previous position and tap count.
        const Touch record = {
            static_cast<int>(touch.phase), touch.previousX, touch.previousY, touch.x, touch.y, touch.tapCount};
        catalogue->handleTouch(record);
        return;
    }
    if (client)
    {
        // A finger resting on the screen is still down.
        const bool down = touch.phase == host::TouchPhase::Began || touch.phase == host::TouchPhase::Moved ||
                          touch.phase == host::TouchPhase::Stationary;
        client->handleTouch(touch.x, touch.y, down);
        return;
    }

    Device* device = Device::s_instance;
    if (!device)
        return;
    // The identity pairs a finger's down, move and up events.
    void* identity = touch.identity();
    switch (touch.phase)
    {
    case host::TouchPhase::Began:
        device->OnTouchDown(x, y, identity);
        break;
    case host::TouchPhase::Moved:
    // A finger held still is reported as a move.
    case host::TouchPhase::Stationary:
        device->OnTouchMoved(x, y, identity);
        break;
    case host::TouchPhase::Ended:
        device->OnTouchUp(x, y, identity);
        break;
    case host::TouchPhase::Cancelled:
        device->OnTouchCancelled(x, y, identity);
        break;
    }
}

void EAGLView::accelerometerDidAccelerate(const host::Acceleration& acceleration)
{
    // Dropped when the view was made without the accelerometer.
    if (m_accelerometer && Device::s_instance)
        Device::s_instance->OnAccelerate(irr::core::vector3d<float>(acceleration.x, acceleration.y, acceleration.z));
}

void EAGLView::deviceOrientationChanged(int orientation)
{
    if (m_orientationNotifications)
        m_deviceOrientation = orientation;
}

bool EAGLView::textFieldShouldChange()
{
    // The edit is allowed, and the keyboard hears of it on the next device frame, after the
    // field's text has changed.
    m_textChanged = true;
    return true;
}

void EAGLView::textFieldShouldReturn()
{
    keyboardEnterPressed();
}

void EAGLView::playVideo(const char* path)
{
    ViewPlayVideo(path);
}

void EAGLView::stopVideo()
{
    ViewStopVideo();
}
