// PNG and JPEG decoding through the engine's image loaders against a bare libpng / libjpeg loop
// with the same output (8-bit RGB rows). The Ratio benchmarks time both in turn and report
// loader time / bare time as the counter "ratio".
#include "IImageLoader.h"
#include "IImageWriter.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "video/images/CImage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

using namespace irr;
using namespace irr::video;

namespace
{

// Encoded file contents, held in memory.
typedef std::vector<u8> Bytes;

// Collects what a writer writes.
class CMemoryWriteFile : public io::IWriteFile
{
public:
    // Appends every byte and reports the full size, so a write never comes up short.
    s32 write(const void* buffer, u32 size) override
    {
        const u8* p = static_cast<const u8*>(buffer);
        bytes.insert(bytes.end(), p, p + size);
        return s32(size);
    }
    // Seeking is refused. Only a writer that writes strictly forward can use this file.
    bool seek(s32, bool) override { return false; }
    // The position is the number of bytes written so far.
    s32 getPos() const override { return s32(bytes.size()); }
    const c8* getFileName() const override { return "memory"; }

    Bytes bytes;
};

// A 512 x 512 picture with gradients and some noise, encoded by the engine's writer.
Bytes encodedPicture(IImageWriter* (*createWriter)(), u32 quality)
{
    // A 512 × 512 RGB image, so a decoded image is 786,432 bytes.
    const s32 size = 512;
    CImage image(ECF_R8G8B8, core::dimension2d<s32>(size, size));
    u32 noise = 12345;
    for (s32 y = 0; y < size; ++y)
        for (s32 x = 0; x < size; ++x)
        {
            // A 32-bit linear congruential step that wraps through u32 overflow. Bits 16–19 give n
            // in 0 to 15.
            noise = noise * 1103515245u + 12345u;
            const u32 n = (noise >> 16) & 15;
            // Channels wrap with & 255. For example, x = 100, y = 40 and n = 3 give red 53, green
            // 23 and blue 35.
            image.setPixel(u32(x), u32(y), SColor(255, (x / 2 + n) & 255, (y / 2 + n) & 255, ((x + y) / 4) & 255));
        }
    IImageWriter* writer = createWriter();
    CMemoryWriteFile* file = new CMemoryWriteFile();
    writer->writeImage(file, &image, quality);
    // Copied out before drop() releases the file.
    Bytes bytes = file->bytes;
    file->drop();
    writer->drop();
    return bytes;
}

const Bytes& pngFile()
{
    // Encoded once on the first call and reused by every later call. The quality value is 0 for
    // PNG and 90 for JPEG.
    static const Bytes bytes = encodedPicture(createImageWriterPNG, 0);
    return bytes;
}

const Bytes& jpegFile()
{
    static const Bytes bytes = encodedPicture(createImageWriterJPG, 90);
    return bytes;
}

void decodeWithLoader(IImageLoader* loader, const Bytes& bytes)
{
    // const_cast only satisfies the function's non-const parameter; loading reads the bytes.
    io::IReadFile* file = io::createMemoryReadFile(const_cast<u8*>(bytes.data()), s32(bytes.size()), "bench", false);
    IImage* image = loader->loadImage(file);
    benchmark::DoNotOptimize(image);
    // A failed load yields null, and there is then nothing to drop.
    if (image)
        image->drop();
    file->drop();
}

struct SPngSource
{
    const Bytes* bytes;
    size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t n)
{
    SPngSource* src = static_cast<SPngSource*>(png_get_io_ptr(png));
    // png_error does not return: libpng jumps back to the setjmp in decodePngBare.
    if (src->pos + n > src->bytes->size())
        png_error(png, "short");
    std::memcpy(out, src->bytes->data() + src->pos, n);
    src->pos += n;
}

// libpng's own loop: RGB rows into one buffer.
void decodePngBare(const Bytes& bytes, Bytes& pixels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, 0, 0, 0);
    png_infop info = png_create_info_struct(png);
    // On any libpng error, control returns here and the structs are freed. pixels keeps whatever
    // it held.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, 0);
        return;
    }
    SPngSource src{&bytes, 0};
    png_set_read_fn(png, &src, pngRead);
    png_read_info(png, info);
    // These transforms bring 16-bit and palette images down to 8-bit RGB rows, matching the
    // loader's output.
    png_set_strip_16(png);
    png_set_palette_to_rgb(png);
    // Must follow the transform calls so that the row size reflects them; for a 512-pixel RGB row
    // that is 1,536 bytes.
    png_read_update_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    pixels.resize(rowBytes * height);
    // Row pointers into one contiguous buffer, so png_read_image writes the whole image in place.
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, 0);
    png_destroy_read_struct(&png, &info, 0);
}

// libjpeg's own loop with the loader's settings: RGB out, no fancy upsampling.
void decodeJpegBare(const Bytes& bytes, Bytes& pixels)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // With the standard error manager, a fatal libjpeg error ends the process, so no recovery
    // point is set.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Output settings must be made after jpeg_read_header and before jpeg_start_decompress.
    cinfo.out_color_space = JCS_RGB;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    // With RGB output there are 3 components, so 512 × 3 = 1,536 bytes per row.
    const size_t rowBytes = size_t(cinfo.output_width) * cinfo.output_components;
    pixels.resize(rowBytes * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        // Each call writes one scanline at the offset of the current output line.
        JSAMPROW row = pixels.data() + cinfo.output_scanline * rowBytes;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void BM_PngLoader(benchmark::State& state)
{
    IImageLoader* loader = createImageLoaderPNG();
    // The loader is created once, outside the timed loop.
    for (auto _ : state)
        decodeWithLoader(loader, pngFile());
    loader->drop();
}
BENCHMARK(BM_PngLoader)->Unit(benchmark::kMillisecond);

void BM_PngBare(benchmark::State& state)
{
    // Reused across iterations, so after the first decode resize keeps the same storage.
    Bytes pixels;
    for (auto _ : state)
    {
        decodePngBare(pngFile(), pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PngBare)->Unit(benchmark::kMillisecond);

void BM_JpegLoader(benchmark::State& state)
{
    IImageLoader* loader = createImageLoaderJPG();
    for (auto _ : state)
        decodeWithLoader(loader, jpegFile());
    loader->drop();
}
BENCHMARK(BM_JpegLoader)->Unit(benchmark::kMillisecond);

void BM_JpegBare(benchmark::State& state)
{
    Bytes pixels;
    for (auto _ : state)
    {
        decodeJpegBare(jpegFile(), pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_JpegBare)->Unit(benchmark::kMillisecond);

// Times the loader and the bare loop in turn on the same file.
template <typename Loader, typename Bare> void ratio(benchmark::State& state, Loader viaLoader, Bare bare)
{
    typedef std::chrono::steady_clock Clock;
    // Running totals for each side, added across all iterations.
    Clock::duration loaderTime{}, bareTime{};
    for (auto _ : state)
    {
        const Clock::time_point a = Clock::now();
        viaLoader();
        const Clock::time_point b = Clock::now();
        bare();
        bareTime += Clock::now() - b;
        // The loader's span ends where the bare span begins, so neither includes the other.
        loaderTime += b - a;
    }
    // Clock units cancel in the ratio. For example, 30 ms of loader time against 20 ms of bare
    // time reports 1.5.
    state.counters["ratio"] = double(loaderTime.count()) / double(bareTime.count());
}

void BM_PngRatio(benchmark::State& state)
{
    IImageLoader* loader = createImageLoaderPNG();
    Bytes pixels;
    ratio(
        state, [&] { decodeWithLoader(loader, pngFile()); }, [&] { decodePngBare(pngFile(), pixels); });
    loader->drop();
}
BENCHMARK(BM_PngRatio)->Unit(benchmark::kMillisecond);

void BM_JpegRatio(benchmark::State& state)
{
    IImageLoader* loader = createImageLoaderJPG();
    Bytes pixels;
    ratio(
        state, [&] { decodeWithLoader(loader, jpegFile()); }, [&] { decodeJpegBare(jpegFile(), pixels); });
    loader->drop();
}
BENCHMARK(BM_JpegRatio)->Unit(benchmark::kMillisecond);

} // namespace
