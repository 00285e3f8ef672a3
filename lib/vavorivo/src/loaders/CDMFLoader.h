// Reads ".dmf" map files into one static mesh: one light-mapped buffer per material that has
// faces, each face cut into triangles; also sets the scene's ambient light from the map.
#pragma once

#include "IMeshLoader.h"

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{
class ISceneManager;

class CDMFLoader : public IMeshLoader
{
public:
    //! Neither pointer is grabbed.
    CDMFLoader(ISceneManager* manager, io::IFileSystem* fileSystem);

    //! True for any name containing ".dmf".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The map's mesh with one reference; null for a null or empty file and for one that is not a
    //! map of version 0.91 or later.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
};
} // namespace scene
} // namespace irr
