// Loads ".md3" files as tagged, interpolated morph-animated meshes.
#pragma once

#include "IMeshLoader.h"

namespace irr
{
namespace scene
{

class CMD3MeshFileLoader : public IMeshLoader
{
public:
    //! True for any name containing ".md3".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's mesh with one reference, or null when the file is no such model.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
};

} // namespace scene
} // namespace irr
