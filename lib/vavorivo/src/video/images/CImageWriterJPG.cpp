/*
 * Encodes an image as a baseline JPEG through libjpeg and sends the compressed bytes to the
 * engine's write file. writeImage picks a row converter and a quality, then compressJpeg sets up
 * libjpeg with a destination manager whose callbacks fill a 4096-byte buffer, write it out whole
 * when it is full, and write the filled part at the end. Each row is converted into one scratch
 * row before it goes to libjpeg. Errors land at the setjmp in compressJpeg, which releases
 * libjpeg, the row and the image lock.
 */
#include "video/images/CImageWriterJPG.h"

#include "IWriteFile.h"
#include "MemHint.h"
#include "video/images/CColorConverter.h"
#include "video/images/ImageFileUtil.h"
#include "video/images/JpegErrorManager.h"

#include <jerror.h>

namespace irr
{
namespace video
{

namespace
{

const size_t OutputBufferSize = 4096;

// Destination manager writing through the engine's file in 4096-byte pieces.
struct SJpegDestination
{
    // pub must stay the first member, because libjpeg keeps only a pointer to it and the callbacks
    // cast that pointer back to the whole struct.
    jpeg_destination_mgr pub;
    io::IWriteFile* file;
    JOCTET buffer[OutputBufferSize];
};

void initDestination(j_compress_ptr cinfo)
{
    SJpegDestination* dest = reinterpret_cast<SJpegDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = OutputBufferSize;
}

// libjpeg calls this when the buffer is full, so all OutputBufferSize bytes are written whatever
// free_in_buffer says. Returning TRUE tells libjpeg the buffer may be filled again.
boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    SJpegDestination* dest = reinterpret_cast<SJpegDestination*>(cinfo->dest);
    if (!imagefile::writeExact(dest->file, dest->buffer, OutputBufferSize))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = OutputBufferSize;
    return TRUE;
}

// Runs inside jpeg_finish_compress and writes only the filled part: with 1000 bytes still free,
// 3096 bytes are written.
void termDestination(j_compress_ptr cinfo)
{
    SJpegDestination* dest = reinterpret_cast<SJpegDestination*>(cinfo->dest);
    if (!imagefile::writeExact(dest->file, dest->buffer, OutputBufferSize - dest->pub.free_in_buffer))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

// Rows go to libjpeg as red, green, blue bytes.
imagefile::RowConverter jpegRowConverterFor(ECOLOR_FORMAT format)
{
    switch (format)
    {
    case ECF_A1R5G5B5:
        return CColorConverter::convert_A1R5G5B5toB8G8R8;
    case ECF_R5G6B5:
        return CColorConverter::convert_R5G6B5toR8G8B8;
    case ECF_R8G8B8:
        return CColorConverter::convert_R8G8B8toR8G8B8;
    case ECF_A8R8G8B8:
        return CColorConverter::convert_A8R8G8B8toR8G8B8;
    default:
        return 0;
    }
}

// Compresses the image. Locals an error jump must release are volatile; no object with a
// destructor is alive across the jump.
bool compressJpeg(io::IWriteFile* file, IImage* image, imagefile::RowConverter convert, int quality)
{
    jpeg_compress_struct cinfo;
    SJpegErrorManager errorManager;
    cinfo.err = initJpegErrorManager(errorManager);
    u8* volatile row = 0;
    volatile bool locked = false;
    if (setjmp(errorManager.setjmpBuffer))
    {
        jpeg_destroy_compress(&cinfo);
        delete[] row;
        if (locked)
            image->unlock();
        return false;
    }

    jpeg_CreateCompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    // Taken from libjpeg's permanent pool, so jpeg_destroy_compress frees it on both the normal
    // path and the error path.
    SJpegDestination* dest = static_cast<SJpegDestination*>(
        (*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_PERMANENT, sizeof(SJpegDestination)));
    dest->pub.init_destination = initDestination;
    dest->pub.empty_output_buffer = emptyOutputBuffer;
    dest->pub.term_destination = termDestination;
    dest->file = file;
    cinfo.dest = &dest->pub;

    const s32 width = image->getDimension().Width;
    const s32 height = image->getDimension().Height;
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    row = new (MemHint(0)) u8[size_t(width) * 3];
    const u8* pixels = static_cast<const u8*>(image->lock());
    // Set even when lock returns null, so the error raised just below still unlocks the image.
    locked = true;
    if (!row || !pixels)
        ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
    const u32 pitch = image->getPitch();
    while (cinfo.next_scanline < cinfo.image_height)
    {
        // jpeg_write_scanlines advances next_scanline, so it is both the loop counter and the
        // source row index.
        convert(pixels + size_t(cinfo.next_scanline) * pitch, width, row);
        JSAMPROW rows[1] = {row};
        if (jpeg_write_scanlines(&cinfo, rows, 1) != 1)
            ERREXIT(&cinfo, JERR_FILE_WRITE);
    }
    // The lock and the row are released before finishing, and row is reset to 0.
    // jpeg_finish_compress can still raise a write error through termDestination, and the handler
    // must not release them a second time.
    image->unlock();
    locked = false;
    delete[] row;
    row = 0;

    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool CImageWriterJPG::isAWriteableFileExtension(const c8* fileName) const
{
    return imagefile::lastExtensionIs(fileName, {".jpg", ".jpeg", ".JPG", ".JPEG"});
}

bool CImageWriterJPG::writeImage(io::IWriteFile* file, IImage* image, u32 param) const
{
    if (!file || !image)
        return false;
    const imagefile::RowConverter convert = jpegRowConverterFor(image->getColorFormat());
    if (!convert)
        return false;
    // A parameter of 0 means the default 75, and values above 100 are clamped: 150 gives 100, and
    // 40 stays 40.
    const int quality = param == 0 ? 75 : (param > 100 ? 100 : int(param));
    return compressJpeg(file, image, convert, quality);
}

IImageWriter* createImageWriterJPG()
{
    return new (MemHint(0)) CImageWriterJPG();
}

} // namespace video
} // namespace irr
