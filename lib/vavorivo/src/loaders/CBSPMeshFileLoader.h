// Loads ".bsp" level files as level meshes, and ".shader" scripts as level meshes holding only
// their shader records.
#pragma once

#include "IMeshLoader.h"

namespace irr
{
namespace io
{
class IFileSystem;
}
namespace scene
{
class ISceneManager;

class CBSPMeshFileLoader : public IMeshLoader
{
public:
    CBSPMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);
    ~CBSPMeshFileLoader() override;
    CBSPMeshFileLoader(const CBSPMeshFileLoader&) = delete;
    CBSPMeshFileLoader& operator=(const CBSPMeshFileLoader&) = delete;

    //! True for any name containing ".bsp" or ".shader".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! A level mesh with one reference; null when the file's own name holds neither extension or
    //! a level could not be read.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    io::IFileSystem* m_fileSystem;
    ISceneManager* m_manager;
};
} // namespace scene
} // namespace irr
