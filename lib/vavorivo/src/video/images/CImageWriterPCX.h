// The PCX writer: it refuses, as no PCX encoder exists.
#pragma once

#include "IImageWriter.h"

namespace irr
{
namespace video
{

class CImageWriterPCX : public IImageWriter
{
public:
    bool isAWriteableFileExtension(const c8* fileName) const override;
    bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const override;
};

} // namespace video
} // namespace irr
