/*
 * Creates a CAnimatedMeshMD2 and lets it load itself from the file; on failure the new mesh is
 * dropped, so the caller gets a mesh with one reference or null.
 */
#include "loaders/CMD2MeshFileLoader.h"

#include "MemHint.h"
#include "loaders/CAnimatedMeshMD2.h"

#include <cstring>

namespace irr
{
namespace scene
{

bool CMD2MeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".md2");
}

IAnimatedMesh* CMD2MeshFileLoader::createMesh(io::IReadFile* file)
{
    CAnimatedMeshMD2* mesh = new (MemHint(0)) CAnimatedMeshMD2();
    if (mesh->loadFile(file))
        return mesh;
    mesh->drop();
    return nullptr;
}

} // namespace scene
} // namespace irr
