// Reads MS3D model files (".ms3d", versions 3 and 4) into a skinned mesh: one buffer per material,
// joints with rotation and position keys, and vertex weights. The file's z axis is mirrored.
#pragma once

#include "IMeshLoader.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class CSkinnedMesh;

class CMS3DMeshFileLoader : public IMeshLoader
{
public:
    //! The driver is not grabbed; it loads the materials' textures.
    explicit CMS3DMeshFileLoader(video::IVideoDriver* driver);

    //! True for any name containing ".ms3d".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's skinned mesh, finalized; null when the file is unusable.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    bool load(io::IReadFile* file);

    video::IVideoDriver* m_driver;
    CSkinnedMesh* m_mesh = nullptr;
};

} // namespace scene
} // namespace irr
