// The engine device: owner of the video driver, file system, GUI environment, scene manager, timer,
// cursor control and operating-system services, and the first receiver of input events.
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
class IEventReceiver;
class ILogger;
class IOSOperator;
class ITimer;
struct SEvent;

namespace gui
{
class ICursorControl;
class IGUIEnvironment;
} // namespace gui

namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{
class ISceneManager;
} // namespace scene

namespace video
{
class IVideoDriver;
class IVideoModeList;
} // namespace video

//! While at least one device is alive the engine's process-buffer heap exists.
class VavorivoDevice : public virtual IReferenceCounted
{
public:
    VavorivoDevice();
    ~VavorivoDevice() override;

    //! Advances the engine clock; false once closeDevice was called.
    virtual bool run() = 0;
    virtual void yield() = 0;
    //! With pauseTimer, a running engine clock stands still during the sleep.
    virtual void sleep(u32 timeMs, bool pauseTimer = false) = 0;

    // The device's parts; no reference is added.
    virtual video::IVideoDriver* getVideoDriver() = 0;
    virtual io::IFileSystem* getFileSystem() = 0;
    virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;
    virtual scene::ISceneManager* getSceneManager() = 0;
    virtual gui::ICursorControl* getCursorControl() = 0;
    virtual ILogger* getLogger() = 0;
    virtual video::IVideoModeList* getVideoModeList() = 0;
    virtual IOSOperator* getOSOperator() = 0;
    virtual ITimer* getTimer() = 0;

    virtual void setWindowCaption(const wchar_t* text) = 0;
    virtual bool isWindowActive() const = 0;
    virtual bool isWindowFocused() const = 0;
    virtual bool isWindowMinimized() const = 0;
    virtual bool isFullscreen() const = 0;
    //! A video::ECOLOR_FORMAT value.
    virtual s32 getColorFormat() const = 0;
    virtual void closeDevice() = 0;
    virtual const c8* getVersion() const = 0;

    virtual void setEventReceiver(IEventReceiver* receiver) = 0;
    virtual IEventReceiver* getEventReceiver() = 0;
    //! Offers the event to the user receiver, then the GUI, then the scene manager; true when one
    //! absorbed it.
    virtual bool postEventFromUser(const SEvent& event) = 0;
    //! The scene manager that gets events instead of the device's own (null: the device's own).
    virtual void setInputReceivingSceneManager(scene::ISceneManager* sceneManager) = 0;
    virtual void setResizeAble(bool resize = false) = 0;
    virtual void setScreenCapture(bool flag) = 0;
};

} // namespace irr
