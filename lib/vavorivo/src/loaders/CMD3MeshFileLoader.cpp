/*
 * Creates a CAnimatedMeshMD3 and loads the file into it through loadModelFile; a failed load drops
 * the new mesh and returns null instead.
 */
#include "loaders/CMD3MeshFileLoader.h"

#include "MemHint.h"
#include "loaders/CAnimatedMeshMD3.h"

#include <cstring>

namespace irr
{
namespace scene
{

bool CMD3MeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".md3");
}

IAnimatedMesh* CMD3MeshFileLoader::createMesh(io::IReadFile* file)
{
    CAnimatedMeshMD3* mesh = new (MemHint(0)) CAnimatedMeshMD3();
    if (mesh->loadModelFile(0, file))
        return mesh;
    mesh->drop();
    return nullptr;
}

} // namespace scene
} // namespace irr
