// Shared by the benchmarks of the game's code: the engine's scene manager over the null driver,
// installed in CVavorivo where the game's code finds it, and taken down again with it.
#pragma once

#include "CVavorivo.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

struct NullEngine
{
    NullEngine()
        : fileSystem(irr::io::createFileSystem()),
          driver(irr::video::createNullDriver(fileSystem, irr::core::dimension2d<irr::s32>(480, 320))),
          manager(new (irr::MemHint(0)) irr::scene::CSceneManager(driver, fileSystem, nullptr))
    {
        CVavorivo::s_driver = driver;
        CVavorivo::s_scene = manager;
    }
    ~NullEngine()
    {
        manager->drop();
        driver->drop();
        fileSystem->drop();
        CVavorivo::s_driver = nullptr;
        CVavorivo::s_scene = nullptr;
    }
    NullEngine(const NullEngine&) = delete;
    NullEngine& operator=(const NullEngine&) = delete;

    irr::io::IFileSystem* fileSystem;
    irr::video::IVideoDriver* driver;
    irr::scene::ISceneManager* manager;
};
