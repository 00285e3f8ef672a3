// The PNG loader, over libpng.
#pragma once

#include "IImageLoader.h"

namespace irr
{
namespace video
{

class CImageLoaderPng : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace irr
