/*
 * Decides by name whether a file is a level or a shader script and hands it to a new level mesh,
 * which reads it with the file system and manager that the loader holds; the file system is kept
 * grabbed for the loader's whole life.
 */
#include "loaders/CBSPMeshFileLoader.h"

#include "IFileSystem.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "loaders/CQ3LevelMesh.h"

#include <cstring>

namespace irr
{
namespace scene
{
CBSPMeshFileLoader::CBSPMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_fileSystem(fileSystem), m_manager(manager)
{
    // Held for the loader's life and passed to each level mesh it makes, so it needs a reference
    // of its own; the destructor drops it again.
    if (m_fileSystem)
        m_fileSystem->grab();
}

CBSPMeshFileLoader::~CBSPMeshFileLoader()
{
    if (m_fileSystem)
        m_fileSystem->drop();
}

bool CBSPMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && (std::strstr(fileName, ".bsp") || std::strstr(fileName, ".shader"));
}

IAnimatedMesh* CBSPMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    // The file's own name decides, not the lower-cased one the manager tested.
    const c8* name = file->getFileName();
    if (!name)
        return nullptr;
    if (std::strstr(name, ".bsp"))
    {
        CQ3LevelMesh* level = new (MemHint(0)) CQ3LevelMesh(m_fileSystem, m_manager);
        // The standard model and liquid shader scripts are loaded before the level, ahead of the
        // level's own data.
        level->getShader("scripts/models.shader", true);
        level->getShader("scripts/liquid.shader", true);
        if (level->loadFile(file))
            return level;
        // A level that failed to load is released here and the name is tested for ".shader" next,
        // so a name holding both extensions still yields a shader-only mesh.
        level->drop();
    }
    if (std::strstr(name, ".shader"))
    {
        CQ3LevelMesh* level = new (MemHint(0)) CQ3LevelMesh(m_fileSystem, m_manager);
        // The script is read by its name through the file system; no level data is loaded, so the
        // mesh holds only its shader records.
        level->getShader(name, true);
        return level;
    }
    return nullptr;
}
} // namespace scene
} // namespace irr
