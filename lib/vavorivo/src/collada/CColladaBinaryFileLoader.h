// Makes binary scene files loadable through the scene manager's mesh loaders: loading one places
// its scene under the scene manager's root and produces no mesh.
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

class CColladaBinaryFileLoader : public IMeshLoader
{
public:
    //! Neither the manager nor the file system is referenced: the manager owns the loader.
    CColladaBinaryFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);

    //! True when the name contains ".bdae" anywhere (case-sensitive).
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! Builds the file's scene with its animator under the scene manager's root; always null.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
    //! Null: scenes come through createMesh.
    IAnimatedMesh* createScene(io::IReadFile* file);

private:
    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
};

} // namespace scene
} // namespace irr
