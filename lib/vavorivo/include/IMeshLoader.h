// Reads meshes of one or more file formats for the scene manager.
#pragma once

#include "IReferenceCounted.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace scene
{
class IAnimatedMesh;

//! The scene manager asks its loaders from the last added to the first.
class IMeshLoader : public virtual IReferenceCounted
{
public:
    ~IMeshLoader() override {}

    //! Whether the loader takes a file of this lower-cased name (usually by its extension).
    virtual bool isALoadableFileExtension(const c8* fileName) const = 0;

    //! Reads a mesh from the file's current position; the result holds one reference for the caller.
    //! Null when the file cannot be read.
    virtual IAnimatedMesh* createMesh(io::IReadFile* file) = 0;
};
} // namespace scene
} // namespace irr
