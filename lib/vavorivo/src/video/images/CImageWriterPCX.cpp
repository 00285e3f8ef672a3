/*
 * Provides a writer for names containing .pcx. Its write call logs a warning and returns false
 * without writing anything.
 */
#include "video/images/CImageWriterPCX.h"

#include "MemHint.h"
#include "OsServices.h"
#include "video/images/ImageFileUtil.h"

namespace irr
{
namespace video
{

bool CImageWriterPCX::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".pcx"});
}

bool CImageWriterPCX::writeImage(io::IWriteFile*, IImage*, u32) const
{
    os::Printer::log("PCX writer not yet implemented. Image not written.", ELL_WARNING);
    return false;
}

IImageWriter* createImageWriterPCX()
{
    return new (MemHint(0)) CImageWriterPCX();
}

} // namespace video
} // namespace irr
