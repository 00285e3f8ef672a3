// The PCX loader: run-length palette and true-colour files.
#pragma once

#include "IImageLoader.h"

namespace irr
{
namespace video
{

class CImageLoaderPCX : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace irr
