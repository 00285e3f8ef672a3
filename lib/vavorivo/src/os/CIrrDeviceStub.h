// The part of the engine device that every platform shares: it holds the device's objects, makes the
// timer, the file system and (through createGUIAndScene) the GUI and the scene manager, adopts the
// installed logger and passes events on.
#pragma once

#include "SIrrCreationParameters.h"
#include "VavorivoDevice.h"
#include "os/CVideoModeList.h"

namespace irr
{
class CTimer;
class COSOperator;

namespace collada
{
class CResFileManager;
} // namespace collada

class CIrrDeviceStub : public VavorivoDevice
{
public:
    explicit CIrrDeviceStub(const SVavorivoCreationParameters& parameters);
    ~CIrrDeviceStub() override;

    video::IVideoDriver* getVideoDriver() override { return m_videoDriver; }
    io::IFileSystem* getFileSystem() override { return m_fileSystem; }
    gui::IGUIEnvironment* getGUIEnvironment() override { return m_guiEnvironment; }
    scene::ISceneManager* getSceneManager() override { return m_sceneManager; }
    gui::ICursorControl* getCursorControl() override { return m_cursorControl; }
    ILogger* getLogger() override { return m_logger; }
    video::IVideoModeList* getVideoModeList() override { return &m_videoModeList; }
    IOSOperator* getOSOperator() override;
    ITimer* getTimer() override;

    const c8* getVersion() const override { return VAVORIVO_SDK_VERSION; }

    void setEventReceiver(IEventReceiver* receiver) override;
    IEventReceiver* getEventReceiver() override { return m_userReceiver; }
    bool postEventFromUser(const SEvent& event) override;
    void setInputReceivingSceneManager(scene::ISceneManager* sceneManager) override;
    void setResizeAble(bool) override {}
    void setScreenCapture(bool) override {}

    //! The device's copy of the creation parameters.
    const SVavorivoCreationParameters& getCreationParameters() const { return m_parameters; }

    //! True when version equals the engine's version; otherwise logs one warning (null counts as a
    //! mismatch).
    bool checkVersion(const c8* version);

protected:
    //! Makes the GUI environment and the scene manager through the factory and hands the user
    //! receiver on; run by the platform device once its driver exists.
    void createGUIAndScene();

    collada::CResFileManager* m_resFileManager;
    video::IVideoDriver* m_videoDriver;
    gui::IGUIEnvironment* m_guiEnvironment;
    scene::ISceneManager* m_sceneManager;
    CTimer* m_timer;
    gui::ICursorControl* m_cursorControl;
    IEventReceiver* m_userReceiver;
    ILogger* m_logger;
    COSOperator* m_operator;
    io::IFileSystem* m_fileSystem;
    scene::ISceneManager* m_inputReceivingSceneManager;
    video::CVideoModeList m_videoModeList;
    SVavorivoCreationParameters m_parameters;
};

} // namespace irr
