/*
 * Makes the device's file system, scene manager, GUI environment and texture managers, each with
 * one reference for the caller. getInstance returns an installed factory, or else installs a
 * default factory that lives until program exit.
 */
#include "os/CIrrFactory.h"

#include "MemHint.h"
#include "io/CFileSystem.h"
#include "os/DeviceRegistry.h"
#include "scene/CSceneManager.h"
#include "video/CTextureManager.h"

namespace irr
{

CIrrFactory* CIrrFactory::s_instance = nullptr;

namespace
{
// The default factory lives until program exit; it only clears s_instance if it is still there.
struct SDefaultFactory
{
    CIrrFactory* factory = new CIrrFactory();
    ~SDefaultFactory()
    {
        // A factory installed after the default was taken is left in s_instance; only the
        // default's own pointer is cleared.
        if (CIrrFactory::s_instance == factory)
            CIrrFactory::s_instance = nullptr;
        factory->drop();
    }
};
} // namespace

CIrrFactory* CIrrFactory::getInstance()
{
    if (s_instance)
        return s_instance;
    // Made on the first call that finds no factory installed; later calls of that kind reinstall
    // the same default.
    static SDefaultFactory s_default;
    s_instance = s_default.factory;
    return s_instance;
}

CIrrFactory::~CIrrFactory() {}

io::IFileSystem* CIrrFactory::createFileSystem()
{
    return io::createFileSystem();
}

scene::ISceneManager* CIrrFactory::createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                                                      gui::ICursorControl* cursorControl,
                                                      gui::IGUIEnvironment* guiEnvironment)
{
    return new (MemHint(0)) scene::CSceneManager(driver, fileSystem, cursorControl, nullptr, guiEnvironment);
}

gui::IGUIEnvironment* CIrrFactory::createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver,
                                                        IOSOperator* op)
{
    return registry::createGUIEnvironment(fileSystem, driver, op);
}

video::CTextureManager* CIrrFactory::createTextureManager(video::CNullDriver* driver)
{
    return new (MemHint(0)) video::CTextureManager(driver);
}

} // namespace irr
