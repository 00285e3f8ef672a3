// Image writers: exact file layouts, round trips through ImageMagick, refusals and short writes.
#include "ImageTestUtil.h"

#include "IVideoDriver.h"
#include "IWriteFile.h"
#include "support/RecordingLogger.h"
#include "video/CNullDriver.h"
#include "video/images/CImage.h"

#include <algorithm>
#include <cstring>

using namespace irr;
using namespace irr::video;
using namespace image_test;

namespace
{

// A write file that takes at most a given number of bytes.
class CBudgetWriteFile : public io::IWriteFile
{
public:
    // The budget caps the total bytes kept over all calls to write, not the size of each call.
    explicit CBudgetWriteFile(size_t budget) : m_budget(budget) {}

    s32 write(const void* buffer, u32 sizeToWrite) override
    {
        // Takes the smaller of the request and what is left of the budget, so once the budget is
        // used up every write returns 0, a short count the writer sees. The subtraction cannot
        // wrap because written never grows past m_budget.
        const size_t n = std::min<size_t>(sizeToWrite, m_budget - written.size());
        const u8* p = static_cast<const u8*>(buffer);
        written.insert(written.end(), p, p + n);
        return s32(n);
    }
    // Every seek is refused, and the position is just the count of bytes kept so far.
    bool seek(s32, bool) override { return false; }
    s32 getPos() const override { return s32(written.size()); }
    const c8* getFileName() const override { return "budget"; }

    // The bytes kept so far, in the order they were written; public so the tests can inspect the
    // output.
    Bytes written;

private:
    size_t m_budget;
};

// A 2 by 1 image in the given format: opaque red on the left, opaque blue on the right.
Ref<IImage> redAndBlue(ECOLOR_FORMAT format)
{
    return makeImage(format, 2, 1, [](int x, int) { return x == 0 ? SColor(255, 255, 0, 0) : SColor(255, 0, 0, 255); });
}

// The budget of 1 << 24 (16 MiB) is far above any test image's file, so this write is never cut
// short. It expects success and hands back the whole file.
Bytes written(IImageWriter* writer, IImage* image, u32 param = 0)
{
    Ref<CBudgetWriteFile> file(new CBudgetWriteFile(size_t(1) << 24));
    EXPECT_TRUE(writer->writeImage(file.get(), image, param));
    return file->written;
}

// Each byte is promoted to int; the top byte is cast to u32 first so that a value of 0x80 or more
// shifted by 24 does not land in the int's sign bit.
u32 le32(const Bytes& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | u32(b[at + 3]) << 24;
}

// 14-byte file header plus 40-byte info header puts the pixels at 54. Two 24-bit pixels make a
// 6-byte row, padded to the 4-byte multiple 8, so the file is 54 + 8 = 62 bytes. Offset 28 holds
// the bit count and offset 34 the 8-byte data size.
TEST(ImageWriter, BmpLayout)
{
    Ref<IImageWriter> writer(createImageWriterBMP());
    const Bytes file = written(writer.get(), redAndBlue(ECF_R8G8B8).get());
    ASSERT_EQ(file.size(), 62u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(le32(file, 2), 62u);
    EXPECT_EQ(le32(file, 10), 54u);
    EXPECT_EQ(le32(file, 14), 40u);
    EXPECT_EQ(le32(file, 18), 2u);
    EXPECT_EQ(le32(file, 22), 1u);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(le32(file, 34), 8u);
    // Pixels are stored blue, green, red: red reads 0 0 255, blue reads 255 0 0, then the two
    // padding bytes.
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), (Bytes{0, 0, 255, 255, 0, 0, 0, 0}));
}

// The TGA file is an 18-byte header, 2 x 3 pixel bytes and a 26-byte footer. Byte 2 is 2 for
// uncompressed true colour, byte 16 the bits per pixel, and byte 17 bit 0x20 for rows stored top
// to bottom.
TEST(ImageWriter, TgaLayoutAndReadBack)
{
    Ref<IImageWriter> writer(createImageWriterTGA());
    const Bytes file = written(writer.get(), redAndBlue(ECF_R8G8B8).get());
    ASSERT_EQ(file.size(), 18u + 6 + 26);
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[16], 24);
    EXPECT_EQ(file[17], 0x20);
    // Pixel bytes are blue, green, red with no row padding, unlike the BMP.
    EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 24), (Bytes{0, 0, 255, 255, 0, 0}));

    Ref<IImageLoader> loader(createImageLoaderTGA());
    Ref<io::IReadFile> readBack = memoryFile(file);
    EXPECT_TRUE(loader->isALoadableFileFormat(readBack.get()));

    // Red, green and blue follow x and y, and alpha changes along x, so a reader that drops or
    // reorders alpha fails the comparison.
    Ref<IImage> argb = makeImage(ECF_A8R8G8B8, 5, 3, [](int x, int y) { return SColor(x * 50, y * 80, x + y, 7); });
    const Bytes file32 = written(writer.get(), argb.get());
    EXPECT_EQ(file32[16], 32);
    // 0x28 is the top-to-bottom bit 0x20 plus 8 alpha bits in the low nibble.
    EXPECT_EQ(file32[17], 0x28);
    Ref<IImage> loaded = loadBytes(loader.get(), file32);
    ASSERT_TRUE(loaded);
    // The expected image is built from the source's own pixels, alpha included, so the 32-bit file
    // must keep alpha exactly.
    EXPECT_TRUE(samePixels(loaded.get(), makeRGBA(5, 3, [&](int x, int y) { return argb->getPixel(x, y); })));
}

// The expected text is the header P3, width 3, height 2, maximum 255. Each pixel (x, y) is (1 + x,
// 2 + y, 3), written as three-digit channels joined by one space. Pixels are joined by two spaces.
// The line breaks after the fifth pixel, not at the end of the row, and the last pixel keeps its
// two trailing spaces with no newline.
TEST(ImageWriter, PpmText)
{
    Ref<IImageWriter> writer(createImageWriterPPM());
    Ref<IImage> image = makeImage(ECF_R8G8B8, 3, 2, [](int x, int y) { return SColor(255, 1 + x, 2 + y, 3); });
    const Bytes file = written(writer.get(), image.get());
    const std::string expected = "P3\n3 2\n255\n"
                                 "001 002 003  002 002 003  003 002 003  001 003 003  002 003 003\n"
                                 "003 003 003  ";
    EXPECT_EQ(std::string(file.begin(), file.end()), expected);
}

TEST(ImageWriter, JpegNamesAndQuality)
{
    Ref<IImageWriter> writer(createImageWriterJPG());
    // Both all-lowercase and all-uppercase endings are accepted, and only the last suffix counts.
    for (const char* name : {"a.jpg", "a.jpeg", "a.JPG", "a.JPEG", "b.png.jpg"})
        EXPECT_TRUE(writer->isAWriteableFileExtension(name)) << name;
    // A trailing suffix, a bare "jpg" without a dot, mixed case and another extension are all
    // refused.
    for (const char* name : {"a.jpg.bak", "jpg", "a.Jpg", "a.png"})
        EXPECT_FALSE(writer->isAWriteableFileExtension(name)) << name;

    Ref<IImage> image = makeImage(ECF_R8G8B8, 16, 16, [](int x, int y) { return SColor(255, x * 16, y * 16, 99); });
    // Quality 0 must give the same bytes as quality 75, and 95 must give different bytes.
    const Bytes byDefault = written(writer.get(), image.get(), 0);
    EXPECT_EQ(byDefault, written(writer.get(), image.get(), 75));
    EXPECT_NE(byDefault, written(writer.get(), image.get(), 95));
}

TEST(ImageWriter, OtherNameTests)
{
    struct Case
    {
        IImageWriter* (*create)();
        const char* name;
        bool accepted;
    };
    // The expected answers per writer: BMP, PNG and PSD accept an uppercase ending, PPM and PCX
    // refuse it, and TGA accepts a name with another suffix after ".tga".
    const Case cases[] = {
        {createImageWriterBMP, "a.BMP", true},  {createImageWriterTGA, "a.tga.x", true},
        {createImageWriterPNG, "a.PNG", true},  {createImageWriterPPM, "a.PPM", false},
        {createImageWriterPCX, "a.PCX", false}, {createImageWriterPSD, "a.PSD", true},
    };
    for (const Case& c : cases)
    {
        Ref<IImageWriter> writer(c.create());
        EXPECT_EQ(writer->isAWriteableFileExtension(c.name), c.accepted) << c.name;
    }
}

TEST(ImageWriter, UnsupportedFormatsWriteNothing)
{
    // Each writer must refuse R8G8B8A8 and A8 before writing a single byte. A new writer is made
    // for every pair.
    for (IImageWriter* (*create)() :
         {createImageWriterBMP, createImageWriterJPG, createImageWriterTGA, createImageWriterPNG})
        for (ECOLOR_FORMAT format : {ECF_R8G8B8A8, ECF_A8})
        {
            Ref<IImageWriter> writer(create());
            Ref<CBudgetWriteFile> file(new CBudgetWriteFile(1 << 20));
            Ref<IImage> image = newImage(format, 2, 2);
            EXPECT_FALSE(writer->writeImage(file.get(), image.get(), 0));
            EXPECT_TRUE(file->written.empty());
        }
}

TEST(ImageWriter, ShortWritesFail)
{
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger installed(&logger);
    // 64 by 64 gives each format a file large enough that half of it and all but one byte are real
    // cuts.
    Ref<IImage> image = makeImage(ECF_A8R8G8B8, 64, 64, [](int x, int y) { return SColor(255, x * 4, y * 4, x ^ y); });
    for (IImageWriter* (*create)() :
         {createImageWriterBMP, createImageWriterJPG, createImageWriterTGA, createImageWriterPNG, createImageWriterPPM})
    {
        Ref<IImageWriter> writer(create());
        // The full size comes from an unlimited write, and each budget below it must then fail:
        // nothing, 10 bytes, half, and one byte short.
        const size_t full = written(writer.get(), image.get()).size();
        for (size_t budget : {size_t(0), size_t(10), full / 2, full - 1})
        {
            Ref<CBudgetWriteFile> file(new CBudgetWriteFile(budget));
            EXPECT_FALSE(writer->writeImage(file.get(), image.get(), 0)) << "budget " << budget << " of " << full;
        }
    }
    // The PNG path must report the cut through the installed logger with this text and hint.
    EXPECT_TRUE(std::any_of(logger.calls.begin(), logger.calls.end(),
                            [](const test_support::LogCall& c)
                            { return c.text == L"PNG FATAL ERROR" && c.hint == L"Write Error"; }));
}

// The pixels a reader sees in a written file, per writer and source format.
struct RoundTrip
{
    // Used both as the output file's suffix and in the trace message.
    const char* extension;
    IImageWriter* (*create)();
    ECOLOR_FORMAT format;
    //! The file keeps alpha.
    bool alpha;
    //! The writer keeps the top five bits of 5-bit channels only.
    bool fiveBitShift;
    //! Compare the top five bits only (the reader scales 5-bit channels its own way).
    bool fiveBitCompare;
};

TEST(ImageWriter, FilesReadBackByImageMagick)
{
    // Alpha is 255 wherever (x + y) is not a multiple of 3 and below 128 elsewhere, so both opaque
    // and clearly transparent pixels appear. The colour channels wrap at 255 to cover a wide
    // range.
    const auto colorAt = [](int x, int y)
    { return SColor((x + y) % 3 ? 255 : (x * y * 9) & 127, (x * 23) & 255, (y * 41) & 255, (x * y * 7) & 255); };
    // Only BMP from A1R5G5B5 is masked to five bits. TGA from either 16-bit format is compared on
    // its top five bits and keeps alpha. BMP and PPM are expected to drop alpha, and so is every
    // writer given R8G8B8.
    const RoundTrip cases[] = {
        {"bmp", createImageWriterBMP, ECF_A1R5G5B5, false, true, false},
        {"bmp", createImageWriterBMP, ECF_R5G6B5, false, false, false},
        {"bmp", createImageWriterBMP, ECF_R8G8B8, false, false, false},
        {"bmp", createImageWriterBMP, ECF_A8R8G8B8, false, false, false},
        {"tga", createImageWriterTGA, ECF_A1R5G5B5, true, false, true},
        {"tga", createImageWriterTGA, ECF_R5G6B5, true, false, true},
        {"tga", createImageWriterTGA, ECF_R8G8B8, false, false, false},
        {"tga", createImageWriterTGA, ECF_A8R8G8B8, true, false, false},
        {"png", createImageWriterPNG, ECF_A1R5G5B5, true, false, false},
        {"png", createImageWriterPNG, ECF_R5G6B5, false, false, false},
        {"png", createImageWriterPNG, ECF_R8G8B8, false, false, false},
        {"png", createImageWriterPNG, ECF_A8R8G8B8, true, false, false},
        {"ppm", createImageWriterPPM, ECF_A1R5G5B5, false, false, false},
        {"ppm", createImageWriterPPM, ECF_A8R8G8B8, false, false, false},
    };
    // One folder serves every case; cases with the same suffix overwrite the same file.
    TempFolder dir;
    for (const RoundTrip& c : cases)
    {
        SCOPED_TRACE(std::string(c.extension) + " from format " + std::to_string(c.format));
        Ref<IImage> image = makeImage(c.format, 13, 7, colorAt);
        const std::string path = dir.path(std::string("out.") + c.extension);
        Ref<IImageWriter> writer(c.create());
        ASSERT_TRUE(writeFile(writer.get(), image.get(), path));
        // The expected pixels are the source pixels as read back, masked to their top five bits
        // when fiveBitShift is set and made opaque when the file keeps no alpha.
        Ref<IImage> expected =
            makeImage(ECF_A8R8G8B8, 13, 7,
                      [&](int x, int y)
                      {
                          SColor p = image->getPixel(x, y);
                          if (c.fiveBitShift)
                              p.set(p.getAlpha(), p.getRed() & 0xF8, p.getGreen() & 0xF8, p.getBlue() & 0xF8);
                          if (!c.alpha)
                              p.setAlpha(255);
                          return p;
                      });
        EXPECT_TRUE(
            samePixels(expected.get(), decodeWithImageMagick(path, 13, 7, dir), true, c.fiveBitCompare ? 0xF8 : 0xFF));
    }
}

TEST(ImageWriter, JpegReadBackByImageMagick)
{
    TempFolder dir;
    Ref<IImageWriter> writer(createImageWriterJPG());
    for (ECOLOR_FORMAT format : {ECF_A1R5G5B5, ECF_R5G6B5, ECF_R8G8B8, ECF_A8R8G8B8})
    {
        // A smooth picture keeps close to its colours at quality 95.
        Ref<IImage> image =
            makeImage(format, 32, 24, [](int x, int y) { return SColor(100, x * 8, y * 10, 128 + x - y); });
        // Every format writes to the same out.jpg, replacing the previous one.
        const std::string path = dir.path("out.jpg");
        ASSERT_TRUE(writeFile(writer.get(), image.get(), path, 95));
        const RGBA decoded = decodeWithImageMagick(path, 32, 24, dir);
        ASSERT_FALSE(decoded.pixels.empty());
        int worst = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const SColor a = image->getPixel(x, y);
                const SColor b = decoded.at(x, y);
                // The worst value is the largest absolute difference in any one colour channel
                // over all 32 x 24 pixels.
                worst = std::max({worst, std::abs(int(a.getRed()) - int(b.getRed())),
                                  std::abs(int(a.getGreen()) - int(b.getGreen())),
                                  std::abs(int(a.getBlue()) - int(b.getBlue()))});
            }
        // A limit of 12 out of 255 allows for JPEG's lossy coding at quality 95.
        EXPECT_LE(worst, 12) << "format " << format;
    }
}

TEST(ImageWriter, PsdAndPcxRefuseAndKeepTheTarget)
{
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger installed(&logger);
    TempFolder dir;
    // A null driver of 4 by 4 is enough to reach the driver's writer selection by file name.
    Ref<IVideoDriver> driver(createNullDriver(nullptr, core::dimension2d<s32>(4, 4)));
    Ref<IImage> image = redAndBlue(ECF_R8G8B8);
    for (const char* name : {"keep.psd", "keep.pcx"})
    {
        const std::string path = dir.path(name);
        // Three known bytes are placed first, so the later read shows whether the refusing writer
        // opened or truncated the file.
        writeBytes(path, Bytes{1, 2, 3});
        EXPECT_FALSE(driver->writeImageToFile(image.get(), path.c_str()));
        // The target must still hold exactly the three bytes written before.
        EXPECT_EQ(readBytes(path), (Bytes{1, 2, 3})) << name;
    }
    EXPECT_TRUE(std::any_of(logger.calls.begin(), logger.calls.end(),
                            [](const test_support::LogCall& c) {
                                return c.text == L"PSD writer not yet implemented. Image not written." &&
                                       c.level == ELL_WARNING;
                            }));
    EXPECT_TRUE(std::any_of(logger.calls.begin(), logger.calls.end(),
                            [](const test_support::LogCall& c) {
                                return c.text == L"PCX writer not yet implemented. Image not written." &&
                                       c.level == ELL_WARNING;
                            }));

    // The driver writes through the first writer that takes the name.
    const std::string png = dir.path("written.png");
    EXPECT_TRUE(driver->writeImageToFile(image.get(), png.c_str()));
    // The same driver must succeed through the PNG writer, and ImageMagick must decode the same
    // two pixels.
    EXPECT_TRUE(samePixels(image.get(), decodeWithImageMagick(png, 2, 1, dir)));
}

TEST(ImageLoaderChain, DriverFallsBackToTheContentTest)
{
    // A BMP under a PNG name: the PNG loader refuses it by its content, the BMP loader takes it.
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger installed(&logger);
    Ref<IVideoDriver> driver(createNullDriver(nullptr, core::dimension2d<s32>(4, 4)));
    Ref<IImageWriter> bmp(createImageWriterBMP());
    // The BMP bytes of the red and blue image, given the name texture.png below.
    const Bytes file = written(bmp.get(), redAndBlue(ECF_R8G8B8).get());
    Ref<io::IReadFile> disguised = memoryFile(file, "texture.png");
    Ref<IImage> image(driver->createImageFromFile(disguised.get()));
    ASSERT_TRUE(image);
    // The left pixel reading as opaque red shows that the BMP loader decoded the file.
    EXPECT_EQ(image->getPixel(0, 0), SColor(255, 255, 0, 0));
    // The PNG loader's refusal is expected in the log with this exact text and trailing newline.
    EXPECT_TRUE(std::any_of(logger.calls.begin(), logger.calls.end(),
                            [](const test_support::LogCall& c) { return c.text == L"LOAD PNG: not really a png\n"; }));
}

} // namespace
