// Turns image files of one kind into software images.
#pragma once

#include "IImage.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace video
{

//! One image file format. The driver offers a file to its loaders by name first, then by content.
class IImageLoader : public virtual IReferenceCounted
{
public:
    //! Whether a file of this name is of the loader's kind.
    virtual bool isALoadableFileExtension(const c8* fileName) const = 0;

    //! Whether the file's content, read from its current position, is of the loader's kind.
    /** The file position is left anywhere; the caller rewinds. */
    virtual bool isALoadableFileFormat(io::IReadFile* file) const = 0;

    //! Decodes the file from its current position; a new image for the caller, or null.
    /** The file is neither closed nor dropped. */
    virtual IImage* loadImage(io::IReadFile* file) const = 0;

    virtual ~IImageLoader() {}
};

IImageLoader* createImageLoaderBMP();
IImageLoader* createImageLoaderJPG();
IImageLoader* createImageLoaderTGA();
IImageLoader* createImageLoaderPSD();
IImageLoader* createImageLoaderPCX();
IImageLoader* createImageLoaderPNG();
IImageLoader* createImageLoaderPPM();

} // namespace video
} // namespace irr
