// The object factory: the one place the device makes its file system, scene manager and GUI
// environment, and the drivers their texture manager. An application may install its own by setting
// s_instance before the device is made.
#pragma once

#include "IReferenceCounted.h"

namespace irr
{
class IOSOperator;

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
class CNullDriver;
class CTextureManager;
class IVideoDriver;
} // namespace video

class CIrrFactory : public virtual IReferenceCounted
{
public:
    //! s_instance; when none is installed, the default factory, made once and kept to program exit.
    static CIrrFactory* getInstance();

    ~CIrrFactory() override;

    //! Each returns a new object with one reference for the caller.
    virtual io::IFileSystem* createFileSystem();
    virtual scene::ISceneManager* createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                                                     gui::ICursorControl* cursorControl,
                                                     gui::IGUIEnvironment* guiEnvironment);
    virtual gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver,
                                                       IOSOperator* op);
    virtual video::CTextureManager* createTextureManager(video::CNullDriver* driver);

    static CIrrFactory* s_instance;
};

} // namespace irr
