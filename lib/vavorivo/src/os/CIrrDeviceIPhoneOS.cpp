/*
 * The device for this platform. The constructor sets up the OS operator, the cursor control and
 * the driver, and then the GUI and scene. run() ticks the global timer and reports the running
 * flag, which is set true on construction. The cursor control keeps its position in pixels and
 * converts it relative to the window or to a reference rectangle. createDeviceEx drops a device
 * whose driver could not be made, except when no driver was asked for.
 */
#include "os/CIrrDeviceIPhoneOS.h"

#include "EDriverTypes.h"
#include "MemHint.h"
#include "OsServices.h"
#include "Vavorivo.h"
#include "os/COSOperator.h"
#include "os/CTimer.h"
#include "video/CNullDriver.h"
#include "video/gles/COpenGLESDriver.h"

#include "host/Clock.h"

#include <sched.h>
#include <sys/utsname.h>

namespace irr
{
CIrrDeviceIPhoneOS::CIrrDeviceIPhoneOS(const SVavorivoCreationParameters& parameters)
    : CIrrDeviceStub(parameters), m_running(true)
{
    struct utsname info;
    // If uname fails, the version text is empty.
    const c8* version = uname(&info) == 0 ? info.version : "";
    m_operator = new (MemHint(0)) COSOperator(version);
    os::Printer::log(version, ELL_INFORMATION);

    m_cursorControl = new (MemHint(0)) CCursorControl(m_parameters.WindowSize, this);

    // When the type is not supported, m_videoDriver stays unset; createDeviceEx checks for that.
    createDriver();
    createGUIAndScene();
}

CIrrDeviceIPhoneOS::~CIrrDeviceIPhoneOS() {}

void CIrrDeviceIPhoneOS::createDriver()
{
    switch (m_parameters.DriverType)
    {
    case video::EDT_NULL:
        m_videoDriver = video::createNullDriver(m_fileSystem, m_parameters.WindowSize);
        break;
    case video::EDT_OGLES1:
        m_videoDriver = video::createOpenGLES1Driver(m_parameters, m_fileSystem, this);
        break;
    // These two type values log an error and create no driver.
    case 16:
    case 24:
        os::Printer::log("This driver is not available in OSX. Try OpenGL or Software renderer.", ELL_ERROR);
        break;
    default:
        os::Printer::log("Unable to create video driver of unknown type.", ELL_ERROR);
        break;
    }
}

bool CIrrDeviceIPhoneOS::run()
{
    os::Timer::tick();
    return m_running;
}

void CIrrDeviceIPhoneOS::yield()
{
    sched_yield();
}

void CIrrDeviceIPhoneOS::sleep(u32 timeMs, bool pauseTimer)
{
    // The timer is paused only if it was running, and restarted only then, so one the caller had
    // stopped stays stopped.
    const bool wasStopped = m_timer->isStopped();
    if (pauseTimer && !wasStopped)
        m_timer->stop();

    host::Clock::sleepMillis(timeMs);

    if (pauseTimer && !wasStopped)
        m_timer->start();
}

// ---- Cursor control ----

CIrrDeviceIPhoneOS::CCursorControl::CCursorControl(const core::dimension2d<s32>& windowSize, CIrrDeviceIPhoneOS* device)
    : m_cursorPos(0, 0), m_windowSize(windowSize), m_invWindowSize(0.0f, 0.0f), m_device(device), m_visible(true),
      m_useReferenceRect(false)
{
    // A zero dimension leaves its inverse 0, so relative positions read 0 instead of dividing by
    // zero.
    if (windowSize.Width != 0)
        m_invWindowSize.Width = 1.0f / windowSize.Width;
    if (windowSize.Height != 0)
        m_invWindowSize.Height = 1.0f / windowSize.Height;
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(const core::position2d<f32>& pos)
{
    setPosition(pos.X, pos.Y);
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(f32 x, f32 y)
{
    // Relative to pixels: x 0.5 in a 320-wide window gives 160.
    setPosition(static_cast<s32>(x * m_windowSize.Width), static_cast<s32>(y * m_windowSize.Height));
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(const core::position2d<s32>& pos)
{
    // An unchanged position is not set again.
    if (pos != m_cursorPos)
        setPosition(pos.X, pos.Y);
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(s32 x, s32 y)
{
    m_cursorPos = core::position2d<s32>(x, y);
}

core::position2d<f32> CIrrDeviceIPhoneOS::CCursorControl::getRelativePosition()
{
    // setReferenceRect keeps the rectangle's width and height non-zero, so these divisions have a
    // divisor.
    if (m_useReferenceRect)
        return core::position2d<f32>(m_cursorPos.X / static_cast<f32>(m_referenceRect.getWidth()),
                                     m_cursorPos.Y / static_cast<f32>(m_referenceRect.getHeight()));
    return core::position2d<f32>(m_cursorPos.X * m_invWindowSize.Width, m_cursorPos.Y * m_invWindowSize.Height);
}

void CIrrDeviceIPhoneOS::CCursorControl::setReferenceRect(core::rect<s32>* rect)
{
    if (!rect)
    {
        // A null rectangle switches back to window-relative positions.
        m_useReferenceRect = false;
        return;
    }
    m_referenceRect = *rect;
    m_useReferenceRect = true;

    // An even, non-zero size keeps the rectangle's centre on a whole pixel.
    const s32 width = m_referenceRect.getWidth();
    // Example: a width of 5 becomes 6.
    if (width == 0 || (width & 1))
        m_referenceRect.LowerRightCorner.X += 1;
    const s32 height = m_referenceRect.getHeight();
    if (height == 0 || (height & 1))
        m_referenceRect.LowerRightCorner.Y += 1;
}

// ---- Creation ----

VavorivoDevice* createDeviceEx(const SVavorivoCreationParameters& parameters)
{
    CIrrDeviceIPhoneOS* device = new CIrrDeviceIPhoneOS(parameters);
    // Any type other than EDT_NULL needs a driver; without one the device is released and the
    // caller gets null.
    if (!device->getVideoDriver() && parameters.DriverType != video::EDT_NULL)
    {
        device->drop();
        return nullptr;
    }
    return device;
}

} // namespace irr
