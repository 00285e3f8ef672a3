// Stores software images in files of one kind.
#pragma once

#include "IImage.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{
class IWriteFile;
} // namespace io

namespace video
{

//! One image file format the driver can write.
class IImageWriter : public IReferenceCounted
{
public:
    virtual ~IImageWriter() {}

    //! Whether a file of this name is of the writer's kind.
    virtual bool isAWriteableFileExtension(const c8* fileName) const = 0;

    //! Writes the image from the file's current position; true on success.
    /** param is the JPEG quality (0: 75) and ignored by the other writers. The file is neither
        closed nor dropped. */
    virtual bool writeImage(io::IWriteFile* file, IImage* image, u32 param = 0) const = 0;
};

IImageWriter* createImageWriterBMP();
IImageWriter* createImageWriterJPG();
IImageWriter* createImageWriterTGA();
IImageWriter* createImageWriterPSD();
IImageWriter* createImageWriterPCX();
IImageWriter* createImageWriterPNG();
IImageWriter* createImageWriterPPM();

} // namespace video
} // namespace irr
