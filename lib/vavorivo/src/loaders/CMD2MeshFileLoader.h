// Loads ".md2" files as morph-animated meshes.
#pragma once

#include "IMeshLoader.h"

namespace irr
{
namespace scene
{

class CMD2MeshFileLoader : public IMeshLoader
{
public:
    //! True for any name containing ".md2".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's mesh with one reference, or null when the file cannot be used.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
};

} // namespace scene
} // namespace irr
