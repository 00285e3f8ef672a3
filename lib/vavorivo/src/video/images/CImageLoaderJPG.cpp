#include "video/images/CImageLoaderJPG.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "video/images/CImage.h"
#include "video/images/ImageFileUtil.h"
#include "video/images/JpegErrorManager.h"

#include <cstring>

#include <jerror.h>

namespace irr
{
namespace video
{

namespace
{

// Memory source over the whole file.
void initSource(j_decompress_ptr) {}

void termSource(j_decompress_ptr) {}

// The file is used up: hand libjpeg an end-of-image marker so that a truncated file ends cleanly.
boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    static const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = endOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    const size_t n = size_t(count) < src->bytes_in_buffer ? size_t(count) : src->bytes_in_buffer;
    src->next_input_byte += n;
    src->bytes_in_buffer -= n;
}

// Decodes the file bytes into a new R8G8B8 image. Locals that an error jump must release are
// volatile; no object with a destructor is alive across the jump.
IImage* decodeJpeg(const u8* input, size_t inputSize, io::IReadFile* file)
{
    jpeg_decompress_struct cinfo;
    SJpegErrorManager errorManager;
    cinfo.err = initJpegErrorManager(errorManager);
    u8* volatile pixels = 0;
    u8** volatile rows = 0;
    if (setjmp(errorManager.setjmpBuffer))
    {
        jpeg_destroy_decompress(&cinfo);
        delete[] rows;
        delete[] pixels;
        return 0;
    }

    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    jpeg_source_mgr source;
    source.init_source = initSource;
    source.fill_input_buffer = fillInputBuffer;
    source.skip_input_data = skipInputData;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = termSource;
    source.next_input_byte = input;
    source.bytes_in_buffer = inputSize;
    cinfo.src = &source;

    jpeg_read_header(&cinfo, TRUE);
    if (!imagefile::isImageSizeAcceptable(cinfo.image_width, cinfo.image_height, 4, file))
        std::longjmp(errorManager.setjmpBuffer, 1);
    // Huffman coding spends at least one bit on every 8 x 8 block of the full-resolution component.
    // A file with less than an eighth of that cannot hold its picture; decoding it would only make
    // up a large image from nothing.
    const u64 blocks = u64((cinfo.image_width + 7) / 8) * ((cinfo.image_height + 7) / 8);
    if (!cinfo.arith_code && u64(inputSize) * 64 < blocks)
    {
        imagefile::logTruncated(file);
        std::longjmp(errorManager.setjmpBuffer, 1);
    }

    // Greyscale and colour files alike come out as RGB bytes.
    cinfo.out_color_space = JCS_RGB;
    cinfo.out_color_components = 3;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);

    const u32 width = cinfo.output_width;
    const u32 height = cinfo.output_height;
    const size_t rowSpan = size_t(width) * cinfo.output_components;
    pixels = new (MemHint(0)) u8[rowSpan * height];
    rows = new (MemHint(0)) u8*[height];
    if (!pixels || !rows)
        ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
    for (u32 y = 0; y < height; ++y)
        rows[y] = pixels + y * rowSpan;

    while (cinfo.output_scanline < cinfo.output_height)
    {
        // A decoder that makes no progress has nothing more to give.
        if (jpeg_read_scanlines(&cinfo, rows + cinfo.output_scanline, cinfo.output_height - cinfo.output_scanline) == 0)
            ERREXIT(&cinfo, JERR_INPUT_EMPTY);
    }

    delete[] rows;
    rows = 0;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);

    u8* data = pixels;
    IImage* image = new (MemHint(0)) CImage(ECF_R8G8B8, core::dimension2d<s32>(s32(width), s32(height)), data);
    if (!image)
        delete[] data;
    return image;
}

} // namespace

bool CImageLoaderJPG::isALoadableFileExtension(const c8* fileName) const
{
    return imagefile::nameContains(fileName, {".jpg", ".JPG"});
}

bool CImageLoaderJPG::isALoadableFileFormat(io::IReadFile* file) const
{
    if (!file || file->getSize() <= 5)
        return false;
    u8 header[10];
    if (!imagefile::readExact(file, header, sizeof(header)))
        return false;
    return std::memcmp(header + 6, "JFIF", 4) == 0 || std::memcmp(header + 6, "FIFJ", 4) == 0;
}

IImage* CImageLoaderJPG::loadImage(io::IReadFile* file) const
{
    if (!file)
        return 0;
    size_t size = 0;
    std::unique_ptr<u8[]> input = imagefile::readRest(file, size);
    if (!input)
        return 0;
    return decodeJpeg(input.get(), size, file);
}

IImageLoader* createImageLoaderJPG()
{
    return new (MemHint(0)) CImageLoaderJPG();
}

} // namespace video
} // namespace irr
