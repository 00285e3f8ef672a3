/*
 * Provides a writer for names containing .psd or .PSD. Its write call logs a warning and returns
 * false without writing anything.
 */
#include "video/images/CImageWriterPSD.h"

#include "MemHint.h"
#include "OsServices.h"
#include "video/images/ImageFileUtil.h"

namespace irr
{
namespace video
{

bool CImageWriterPSD::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".psd", ".PSD"});
}

bool CImageWriterPSD::writeImage(io::IWriteFile*, IImage*, u32) const
{
    os::Printer::log("PSD writer not yet implemented. Image not written.", ELL_WARNING);
    return false;
}

IImageWriter* createImageWriterPSD()
{
    return new (MemHint(0)) CImageWriterPSD();
}

} // namespace video
} // namespace irr
