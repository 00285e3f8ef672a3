/*
 * Builds the engine each level test runs on. The constructor remembers the current directory,
 * moves into the temporary folder, and makes a driver and scene manager over a fresh file system.
 * The destructor releases them in reverse order and moves back. generate runs the Python writer
 * into that folder. load fetches a level, keeps a reference to it, and takes it out of the mesh
 * cache, so a path that is written again is read again.
 */
#include "Q3TestSupport.h"

#include "IAnimatedMesh.h"
#include "IMeshCache.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "support/NumpyOracle.h"

#include <climits>
#include <unistd.h>

namespace q3_test
{
Q3Test::Q3Test()
{
    char previous[PATH_MAX];
    // When getcwd fails, for example on a path longer than PATH_MAX, the directory stays empty and
    // the destructor does not move back.
    if (getcwd(previous, sizeof(previous)))
        m_previousDirectory = previous;
    fileSystem = io::createFileSystem();
    fileSystem->changeWorkingDirectoryTo(folder.root().c_str());
    driver = new (MemHint(0)) test_support::PixelKeepingDriver(fileSystem);
    smgr = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
}

Q3Test::~Q3Test()
{
    // Releases the reference that load took on each mesh it kept.
    for (scene::IAnimatedMesh* mesh : m_loaded)
        mesh->drop();
    smgr->drop();
    driver->drop();
    if (!m_previousDirectory.empty())
        fileSystem->changeWorkingDirectoryTo(m_previousDirectory.c_str());
    fileSystem->drop();
}

bool Q3Test::generate(const std::string& arguments)
{
    // The interpreter, script and folder are each wrapped in single quotes for the shell, while
    // the arguments pass through unquoted; an exit status of zero counts as success.
    return test_support::runCommand(test_support::pythonWithNumpy() + " '" + scriptPath("generate_q3.py") + "' '" +
                                    folder.root() + "' " + arguments) == 0;
}

scene::IQ3LevelMesh* Q3Test::load(const std::string& path)
{
    scene::IAnimatedMesh* mesh = smgr->getMesh(path.c_str());
    if (mesh)
    {
        mesh->grab();
        m_loaded.push_back(mesh);
        smgr->getMeshCache()->removeMesh(mesh);
    }
    // A mesh of any other type is still kept and released at teardown, but the caller gets null.
    return mesh && mesh->getMeshType() == scene::EAMT_BSP ? static_cast<scene::IQ3LevelMesh*>(mesh) : nullptr;
}

std::string Q3Test::scriptPath(const std::string& name)
{
    return std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_q3/" + name;
}

bool indicesInside(const scene::IMeshBuffer* buffer)
{
    // The indices are read as 16-bit values.
    const u16* indices = static_cast<const u16*>(buffer->getIndices());
    for (u32 i = 0; i < buffer->getIndexCount(); ++i)
        if (indices[i] >= buffer->getVertexCount())
            return false;
    return true;
}
} // namespace q3_test
