/*
 * Lets the scene manager load binary scene files. The database builds the file's scene with an
 * animator, and the result is hung under the manager's root. Both entry points return null.
 */
#include "collada/CColladaBinaryFileLoader.h"

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "collada/CColladaDatabase.h"

#include <cstring>

namespace irr
{
namespace scene
{

CColladaBinaryFileLoader::CColladaBinaryFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
    setDebugName("CColladaFileLoader");
}

bool CColladaBinaryFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    // Matches ".bdae" anywhere in the name, so "model.bdae.bak" is accepted too; a null name is
    // rejected.
    return fileName && std::strstr(fileName, ".bdae") != nullptr;
}

IAnimatedMesh* CColladaBinaryFileLoader::createMesh(io::IReadFile* file)
{
    ISceneNode* scene =
        collada::CColladaDatabase::constructScene(file, true, &collada::CColladaDatabase::DefaultFactory);
    if (scene)
    {
        if (m_manager && m_manager->getRootSceneNode())
            m_manager->getRootSceneNode()->addChild(scene);
        // After addChild the parent holds the scene. With no manager or no root, this drop
        // releases the only reference the loader had.
        scene->drop();
    }
    return nullptr;
}

IAnimatedMesh* CColladaBinaryFileLoader::createScene(io::IReadFile*)
{
    return nullptr;
}

} // namespace scene
} // namespace irr
