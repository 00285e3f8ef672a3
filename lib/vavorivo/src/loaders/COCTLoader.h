// Reads ".oct" level files: convex faces with a texture and a 128 × 128 light map each, grouped
// into buffers by their pair of texture and light map.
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

class COCTLoader : public IMeshLoader
{
public:
    //! The manager is not grabbed (it owns this loader); the file system is.
    COCTLoader(ISceneManager* manager, io::IFileSystem* fileSystem);
    ~COCTLoader() override;

    //! True for any name containing ".oct".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The level's mesh (type EAMT_OCT) with one reference, or null for a null file.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
};
} // namespace scene
} // namespace irr
