// Little-endian model files written field by field for the loader tests, and the scene the
// loaders run in: a real file system, a driver whose textures keep their pixels, a log capture.
#pragma once

#include "IAnimatedMesh.h"
#include "IFileSystem.h"
#include "IMeshLoader.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "support/LogCapture.h"
#include "support/PixelKeepingDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace b3dms3d_test
{
using namespace irr;

class Bytes
{
public:
    Bytes& i32(s32 v) { return raw(&v, 4); }
    Bytes& u16(irr::u16 v) { return raw(&v, 2); }
    Bytes& u8(irr::u8 v) { return raw(&v, 1); }
    Bytes& f32(irr::f32 v) { return raw(&v, 4); }
    Bytes& floats(std::initializer_list<irr::f32> values)
    {
        for (irr::f32 v : values)
            f32(v);
        return *this;
    }
    //! Text with its terminating NUL.
    Bytes& text(const std::string& s) { return raw(s.c_str(), s.size() + 1); }
    //! Text in a field of fixed width, padded with NULs.
    Bytes& field(const std::string& s, size_t width)
    {
        std::string padded = s;
        padded.resize(width, '\0');
        return raw(padded.data(), width);
    }
    Bytes& bytes(const std::string& s) { return raw(s.data(), s.size()); }
    Bytes& raw(const void* p, size_t n)
    {
        data.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string data;
};

//! A chunk: its tag, its content's size and the content.
inline std::string chunk(const char* tag, const std::string& content)
{
    return Bytes().bytes(std::string(tag, 4)).i32(static_cast<s32>(content.size())).bytes(content).data;
}

class ModelTest : public ::testing::Test
{
protected:
    ModelTest()
    {
        fileSystem = io::createFileSystem();
        driver = new (MemHint(0)) test_support::PixelKeepingDriver(fileSystem);
        smgr = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
    }
    ~ModelTest() override
    {
        smgr->drop();
        driver->drop();
        fileSystem->drop();
    }

    //! The mesh the loader makes of these bytes under this name (the caller drops it), or null.
    scene::IAnimatedMesh* load(scene::IMeshLoader& loader, const std::string& bytes, const std::string& name)
    {
        std::string copy = bytes;
        io::IReadFile* file =
            fileSystem->createMemoryReadFile(copy.data(), static_cast<s32>(copy.size()), name.c_str(), false);
        scene::IAnimatedMesh* mesh = loader.createMesh(file);
        file->drop();
        return mesh;
    }

    io::IFileSystem* fileSystem;
    test_support::PixelKeepingDriver* driver;
    scene::ISceneManager* smgr;
    test_support::TempFolder folder;
    test_support::LogCapture log;
};
} // namespace b3dms3d_test
