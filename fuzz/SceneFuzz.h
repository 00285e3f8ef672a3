// A scene manager over the null driver and a real file system, for the fuzz targets that load
// scenes and meshes through it.
#pragma once

#include "IFileSystem.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

struct FuzzScene
{
    FuzzScene()
        : fileSystem(irr::io::createFileSystem()),
          driver(irr::video::createNullDriver(fileSystem, irr::core::dimension2d<irr::s32>(64, 64))),
          manager(new (irr::MemHint(0)) irr::scene::CSceneManager(driver, fileSystem, nullptr))
    {
    }
    ~FuzzScene()
    {
        manager->drop();
        driver->drop();
        fileSystem->drop();
    }
    FuzzScene(const FuzzScene&) = delete;
    FuzzScene& operator=(const FuzzScene&) = delete;

    irr::io::IFileSystem* fileSystem;
    irr::video::IVideoDriver* driver;
    irr::scene::CSceneManager* manager;
};
