// Reads ".csm" levels: light maps and textured surfaces become light-mapped mesh buffers.
#pragma once

#include "CoreString.h"
#include "IMeshLoader.h"

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{
class CSMFile;
class IMesh;
class ISceneManager;

class CCSMLoader : public IMeshLoader
{
public:
    //! Neither pointer is grabbed.
    CCSMLoader(ISceneManager* manager, io::IFileSystem* fileSystem);

    //! True for any name containing ".csm".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The level's mesh (type EAMT_CSM) with one reference, or null for a null file.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    //! The file's static mesh with one reference, or null for a null file.
    IMesh* createCSMMesh(io::IReadFile* file);
    //! Adds the light maps to the driver as textures and turns the surfaces into buffers.
    IMesh* createVavorivoMesh(const CSMFile& csmFile, const core::stringc& texturePath, const c8* fileName);

private:
    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
};
} // namespace scene
} // namespace irr
