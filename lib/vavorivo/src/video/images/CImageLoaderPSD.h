// The PSD loader: 8-bit RGB files, raw or run-length.
#pragma once

#include "IImageLoader.h"

namespace irr
{
namespace video
{

//! The 26-byte PSD file header, big-endian in the file, read field by field.
struct PsdHeader
{
    c8 signature[4];
    u16 version;
    u16 channels;
    u32 height;
    u32 width;
    u16 depth;
    u16 mode;
};

class CImageLoaderPSD : public IImageLoader
{
public:
    bool isALoadableFileExtension(const c8* fileName) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    IImage* loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace irr
