// A scene manager over the null driver and a real file system, and the input as a memory file of
// a given name, for the fuzz targets that load scenes and meshes through the manager.
#pragma once

#include "IFileSystem.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

#include <cstdint>
#include <vector>

struct FuzzScene
{
    FuzzScene(const uint8_t* data, size_t size, const char* fileName)
        : bytes(data, data + size), fileSystem(irr::io::createFileSystem()),
          driver(irr::video::createNullDriver(fileSystem, irr::core::dimension2d<irr::s32>(64, 64))),
          manager(new (irr::MemHint(0)) irr::scene::CSceneManager(driver, fileSystem, nullptr)),
          file(irr::io::createMemoryReadFile(bytes.data(), static_cast<irr::s32>(bytes.size()), fileName, false))
    {
    }
    ~FuzzScene()
    {
        file->drop();
        manager->drop();
        driver->drop();
        fileSystem->drop();
    }
    FuzzScene(const FuzzScene&) = delete;
    FuzzScene& operator=(const FuzzScene&) = delete;

    std::vector<uint8_t> bytes;
    irr::io::IFileSystem* fileSystem;
    irr::video::IVideoDriver* driver;
    irr::scene::CSceneManager* manager;
    irr::io::IReadFile* file;
};
