/*
 * Holds the objects every platform device shares and manages their lifetimes. The constructor
 * makes the resource file manager, the timer and the file system, adopts whatever logger
 * os::Printer already has, and warns when the application's version differs. Events from the user
 * pass through the user receiver, then the GUI, then a scene manager, and the destructor drops
 * every held object in a fixed order.
 */
#include "os/CIrrDeviceStub.h"

#include "CoreString.h"
#include "IEventReceiver.h"
#include "ICursorControl.h"
#include "IGUIEnvironment.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "IFileSystem.h"
#include "os/CIrrFactory.h"
#include "os/CLogger.h"
#include "os/COSOperator.h"
#include "os/CTimer.h"
#include "collada/CResFileManager.h"

namespace irr
{

namespace
{
void dropIfSet(const IReferenceCounted* object)
{
    if (object)
        object->drop();
}

// Clearing the member as well lets the later steps of the destructor see that this object is gone.
template <class T> void dropAndClear(T*& object)
{
    dropIfSet(object);
    object = nullptr;
}

// Only the engine's own logger knows the user receiver.
void handReceiverToLogger(ILogger* logger, IEventReceiver* receiver)
{
    if (CLogger* own = dynamic_cast<CLogger*>(logger))
        own->setReceiver(receiver);
}
} // namespace

CIrrDeviceStub::CIrrDeviceStub(const SVavorivoCreationParameters& parameters)
    : m_resFileManager(nullptr), m_videoDriver(nullptr), m_guiEnvironment(nullptr), m_sceneManager(nullptr),
      m_timer(nullptr), m_cursorControl(nullptr), m_userReceiver(parameters.EventReceiver), m_logger(nullptr),
      m_operator(nullptr), m_fileSystem(nullptr), m_inputReceivingSceneManager(nullptr), m_parameters(parameters)
{
    // Only the stored copy is stamped. The version the application passed stays in parameters, and
    // that is what checkVersion compares below.
    m_parameters.SDK_version_do_not_use = VAVORIVO_SDK_VERSION;

    m_resFileManager = new (MemHint(0)) collada::CResFileManager(this);

    m_timer = new (MemHint(0)) CTimer();
    // Resets the shared engine clock so that its static time and its start time both read now.
    os::Timer::initTimer();

    // An installed logger is adopted and grabbed, so it lives at least as long as this device and
    // learns the user receiver.
    if (os::Printer::Logger)
    {
        m_logger = os::Printer::Logger;
        m_logger->grab();
        handReceiverToLogger(m_logger, m_userReceiver);
    }
    os::Printer::Logger = m_logger;

    m_fileSystem = CIrrFactory::getInstance()->createFileSystem();

    core::stringc line("Zizuvava Durode version ");
    line += getVersion();
    os::Printer::log(line.c_str(), ELL_INFORMATION);

    checkVersion(parameters.SDK_version_do_not_use);
}

CIrrDeviceStub::~CIrrDeviceStub()
{
    // The resource file manager goes last; by then the driver is gone and cleared, so the textures
    // its files still hold are released without it.
    dropAndClear(m_fileSystem);
    dropIfSet(m_guiEnvironment);
    dropAndClear(m_videoDriver);
    dropIfSet(m_sceneManager);
    dropIfSet(m_inputReceivingSceneManager);
    dropIfSet(m_cursorControl);
    dropIfSet(m_operator);
    dropIfSet(m_timer);

    // The global is cleared only when drop returns true and os::Printer::Logger still points at
    // this logger.
    if (m_logger && m_logger->drop() && os::Printer::Logger == m_logger)
        os::Printer::Logger = nullptr;

    dropIfSet(m_resFileManager);
}

IOSOperator* CIrrDeviceStub::getOSOperator()
{
    return m_operator;
}

ITimer* CIrrDeviceStub::getTimer()
{
    return m_timer;
}

void CIrrDeviceStub::createGUIAndScene()
{
    // The GUI environment is made first because the scene manager takes it; setEventReceiver then
    // hands the user receiver to the new GUI.
    m_guiEnvironment = CIrrFactory::getInstance()->createGUIEnvironment(m_fileSystem, m_videoDriver, m_operator);
    m_sceneManager =
        CIrrFactory::getInstance()->createSceneManager(m_videoDriver, m_fileSystem, m_cursorControl, m_guiEnvironment);
    setEventReceiver(m_userReceiver);
}

bool CIrrDeviceStub::checkVersion(const c8* version)
{
    // A null version never matches: checkVersion(nullptr) logs the warning with empty parentheses
    // and returns false.
    if (version && core::stringc(version) == getVersion())
        return true;

    core::stringc line("Warning: The library version of the Zizuvava Durode (");
    line += getVersion();
    line += ") does not match the version the application was compiled with (";
    if (version)
        line += version;
    line += "). This may cause problems.";
    os::Printer::log(line.c_str(), ELL_WARNING);
    return false;
}

void CIrrDeviceStub::setEventReceiver(IEventReceiver* receiver)
{
    m_userReceiver = receiver;
    handReceiverToLogger(m_logger, receiver);
    if (m_guiEnvironment)
        m_guiEnvironment->setUserEventReceiver(receiver);
}

bool CIrrDeviceStub::postEventFromUser(const SEvent& event)
{
    // The first consumer that reports the event handled ends the chain. When an input-receiving
    // scene manager is set, it takes the main one's place.
    if (m_userReceiver && m_userReceiver->OnEvent(event))
        return true;
    if (m_guiEnvironment && m_guiEnvironment->postEventFromUser(event))
        return true;

    scene::ISceneManager* manager = m_inputReceivingSceneManager ? m_inputReceivingSceneManager : m_sceneManager;
    return manager ? manager->postEventFromUser(event) : false;
}

void CIrrDeviceStub::setInputReceivingSceneManager(scene::ISceneManager* sceneManager)
{
    // Grabbing before dropping keeps a manager alive when it is passed again while already set.
    if (sceneManager)
        sceneManager->grab();
    if (m_inputReceivingSceneManager)
        m_inputReceivingSceneManager->drop();
    m_inputReceivingSceneManager = sceneManager;
}

} // namespace irr
