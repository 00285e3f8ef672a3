// The TGA loader: uncompressed and run-length true-colour files.
#pragma once

#include "IImageLoader.h"

namespace irr
{
namespace video
{

//! The 18-byte header at the start of a TGA file, read field by field.
struct STGAHeader
{
    u8 IdLength;
    u8 ColorMapType;
    u8 ImageType;
    u16 FirstEntryIndex;
    u16 ColorMapLength;
    u8 ColorMapEntrySize;
    u16 XOrigin;
    u16 YOrigin;
    u16 ImageWidth;
    u16 ImageHeight;
    u8 PixelDepth;
    u8 ImageDescriptor;
};

//! The signature that ends a version 2 TGA file, with its terminating zero.
inline constexpr u8 TGAFooterSignature[18] = {'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O',
                                              'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};

class CImageLoaderTGA : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace irr
