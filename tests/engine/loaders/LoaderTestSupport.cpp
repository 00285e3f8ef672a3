/*
 * Implements the loader test fixture and helpers. The constructor makes the file system first,
 * because the driver and the scene manager both take it, and the destructor releases them in
 * reverse. loadBytes hands bytes to the scene manager as a named memory file. writeMesh runs a
 * writer into a file of the temp folder and reads it back. narrowUtf32 turns that UTF-32
 * little-endian output into plain text, and makePatternPng shells out to ImageMagick.
 */
#include "LoaderTestSupport.h"

#include "IMeshWriter.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "io/CWriteFile.h"
#include "scene/CSceneManager.h"

#include <cstdio>

namespace loaders_test
{

LoaderTest::LoaderTest()
{
    fileSystem = io::createFileSystem();
    driver = new (MemHint(0)) test_support::PixelKeepingDriver(fileSystem);
    smgr = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
}

LoaderTest::~LoaderTest()
{
    smgr->drop();
    driver->drop();
    fileSystem->drop();
}

scene::IAnimatedMesh* LoaderTest::loadBytes(const std::string& name, const std::string& bytes)
{
    // The memory file reads this copy's buffer in place and, given false, does not free it. The
    // copy must therefore outlive the file, which is dropped before returning.
    std::string copy = bytes;
    io::IReadFile* file =
        fileSystem->createMemoryReadFile(copy.data(), static_cast<s32>(copy.size()), name.c_str(), false);
    scene::IAnimatedMesh* mesh = smgr->getMesh(file);
    file->drop();
    return mesh;
}

bool LoaderTest::writeMesh(u32 writerType, scene::IMesh* mesh, std::string& bytes)
{
    scene::IMeshWriter* writer = smgr->createMeshWriter(static_cast<scene::EMESH_WRITER_TYPE>(writerType));
    if (!writer)
        return false;
    const std::string path = folder.path("written.mesh");
    io::IWriteFile* file = fileSystem->createAndWriteFile(path.c_str());
    // The writer is not called when the file could not be created.
    const bool written = file && writer->writeMesh(file, mesh);
    // The file is released before its path is read back, so its output is complete on disk.
    if (file)
        file->drop();
    writer->drop();
    // Read even on failure, so callers can inspect partial output.
    bytes = test_support::readBytes(path);
    return written;
}

std::string narrowUtf32(const std::string& bytes)
{
    std::string text;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
    {
        // Little-endian: bytes FF FE 00 00 make 0xFEFF, the byte-order mark, which is skipped
        // wherever it appears.
        const u32 unit = static_cast<u8>(bytes[i]) | (static_cast<u8>(bytes[i + 1]) << 8) |
                         (static_cast<u8>(bytes[i + 2]) << 16) |
                         (static_cast<u32>(static_cast<u8>(bytes[i + 3])) << 24);
        if (unit == 0xFEFF)
            continue;
        text += unit < 128 ? static_cast<char>(unit) : '?';
    }
    return text;
}

std::string scriptPath(const std::string& name)
{
    return std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders/" + name;
}

bool makePatternPng(const std::string& path, int width, int height)
{
    char command[1024];
    // Last pixel and centre: for 8×6 pixels, w = 7, h = 5, cx = 4 and cy = 3.
    const int w = width - 1, h = height - 1, cx = width / 2, cy = height / 2;
    std::snprintf(command, sizeof(command),
                  "convert -size %dx%d +antialias xc:'#204080' "
                  "-fill '#e03010' -draw 'rectangle 0,0 %d,%d' "
                  "-fill '#10c060' -draw 'rectangle %d,%d %d,%d' "
                  "-fill '#f0e020' -draw 'point 0,0' -draw 'point %d,%d' -draw 'point %d,0' -draw 'point 0,%d' "
                  "-fill '#ffffff' -draw 'line 0,%d %d,%d' -draw 'line %d,0 %d,%d' "
                  "-define png:color-type=6 PNG32:'%s' 2>/dev/null",
                  width, height, cx - 1, cy - 1, cx, cy, w, h, w, h, w, h, cy / 2, w, cy / 2, cx / 2, cx / 2, h,
                  path.c_str());
    return test_support::runCommand(command) == 0;
}

} // namespace loaders_test
