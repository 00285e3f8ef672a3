// Loaders on small hand-made files: the name and content tests, the run-length decoders, the
// variants ImageMagick does not write, and damaged or hostile headers.
#include "ImageTestUtil.h"

#include "support/RecordingLogger.h"

#include <algorithm>
#include <cstring>

using namespace irr;
using namespace irr::video;
using namespace image_test;

namespace
{

void put16(Bytes& b, size_t at, u32 v)
{
    b[at] = u8(v);
    b[at + 1] = u8(v >> 8);
}

void put32(Bytes& b, size_t at, u32 v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

void append(Bytes& b, std::initializer_list<u8> bytes)
{
    b.insert(b.end(), bytes);
}

//! A BMP with a 40-byte info header, the palette entries (0xRRGGBB) and the pixel bytes.
Bytes bmpFile(s32 width, s32 height, u16 bpp, u32 compression, const std::vector<u32>& palette, const Bytes& pixels)
{
    Bytes b(54);
    const u32 offset = u32(54 + palette.size() * 4);
    put16(b, 0, 0x4D42);
    put32(b, 2, u32(offset + pixels.size()));
    put32(b, 10, offset);
    put32(b, 14, 40);
    put32(b, 18, u32(width));
    put32(b, 22, u32(height));
    put16(b, 26, 1);
    put16(b, 28, bpp);
    put32(b, 30, compression);
    put32(b, 34, u32(pixels.size()));
    put32(b, 46, u32(palette.size()));
    for (u32 entry : palette)
        append(b, {u8(entry), u8(entry >> 8), u8(entry >> 16), 0});
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

//! The colours of a whole image, row by row, as ARGB values.
std::vector<u32> argbPixels(IImage* image)
{
    std::vector<u32> out;
    for (s32 y = 0; y < image->getDimension().Height; ++y)
        for (s32 x = 0; x < image->getDimension().Width; ++x)
            out.push_back(image->getPixel(u32(x), u32(y)).toARGB());
    return out;
}

bool logged(const test_support::RecordingLogger& logger, const wchar_t* text)
{
    return std::any_of(logger.calls.begin(), logger.calls.end(),
                       [&](const test_support::LogCall& c) { return c.text == text; });
}

class ImageLoaderEdge : public ::testing::Test
{
protected:
    ImageLoaderEdge() : m_installed(&m_logger) {}

    test_support::RecordingLogger m_logger;
    test_support::ScopedPrinterLogger m_installed;
};

const u32 Black = 0xFF000000u;
const u32 White = 0xFFFFFFFFu;
const u32 Red = 0xFFFF0000u;
const u32 Green = 0xFF00FF00u;
const u32 Blue = 0xFF0000FFu;

TEST_F(ImageLoaderEdge, NameTests)
{
    struct Case
    {
        IImageLoader* (*create)();
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {createImageLoaderBMP, "a.bmp.png", true},  {createImageLoaderPNG, "a.bmp.png", true},
        {createImageLoaderPNG, "a.png.bak", false}, {createImageLoaderPNG, "png", false},
        {createImageLoaderPNG, "A.PNG", true},      {createImageLoaderJPG, "x.JPG", true},
        {createImageLoaderJPG, "x.jpeg", false},    {createImageLoaderTGA, "t.TGA", true},
        {createImageLoaderPSD, "p.PSD", true},      {createImageLoaderPCX, "p.PCX", true},
        {createImageLoaderPPM, "p.pgm", true},      {createImageLoaderPPM, "p.PPM", false},
    };
    for (const Case& c : cases)
    {
        Ref<IImageLoader> loader(c.create());
        EXPECT_EQ(loader->isALoadableFileExtension(c.name), c.accepted) << c.name;
    }
}

TEST_F(ImageLoaderEdge, ContentTests)
{
    Bytes tgaWithFooter(40, 0);
    const char signature[] = "TRUEVISION-XFILE.";
    std::memcpy(&tgaWithFooter[40 - 18], signature, 18);
    Bytes tgaWithoutZero = tgaWithFooter;
    tgaWithoutZero.back() = '!';
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    struct Case
    {
        IImageLoader* (*create)();
        const char* description;
        Bytes bytes;
        bool accepted;
    };
    const Case cases[] = {
        {createImageLoaderBMP, "BM", {'B', 'M', 0}, true},
        {createImageLoaderBMP, "MB", {'M', 'B', 0}, false},
        {createImageLoaderJPG, "JFIF", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}, true},
        {createImageLoaderJPG, "JFIF reversed", {0, 0, 0, 0, 0, 0, 'F', 'I', 'F', 'J'}, true},
        {createImageLoaderJPG, "Exif", {0xFF, 0xD8, 0xFF, 0xE1, 0, 16, 'E', 'x', 'i', 'f'}, false},
        {createImageLoaderJPG, "too short", {0xFF, 0xD8, 0xFF}, false},
        {createImageLoaderTGA, "footer", tgaWithFooter, true},
        {createImageLoaderTGA, "footer without its zero", tgaWithoutZero, false},
        {createImageLoaderTGA, "25 bytes", Bytes(25, 0), false},
        {createImageLoaderPSD, "8BPS", {'8', 'B', 'P', 'S'}, true},
        {createImageLoaderPCX, "manufacturer 10", {10, 5, 1, 8}, true},
        {createImageLoaderPCX, "manufacturer 11", {11, 5, 1, 8}, false},
        {createImageLoaderPNG, "signature", png, true},
        {createImageLoaderPNG, "7 bytes", Bytes(png.begin(), png.end() - 1), false},
        {createImageLoaderPPM, "P6", {'P', '6', ' '}, true},
        {createImageLoaderPPM, "P7", {'P', '7', ' '}, false},
    };
    for (const Case& c : cases)
    {
        Ref<IImageLoader> loader(c.create());
        Ref<io::IReadFile> file = memoryFile(c.bytes, "noname");
        EXPECT_EQ(loader->isALoadableFileFormat(file.get()), c.accepted) << c.description;
    }
}

TEST_F(ImageLoaderEdge, BmpFourBitFontStyle)
{
    // 128 x 128, 4 bits, five palette entries, pixel data at offset 74; bottom row first.
    Bytes pixels(128 * 64, 0x11);
    std::fill(pixels.begin(), pixels.begin() + 64, 0x22); // the file's first row is the image's last
    pixels[64 * 127] = 0x34;                              // first two pixels of the image's top row
    const Bytes file = bmpFile(128, 128, 4, 0, {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}, pixels);
    ASSERT_EQ(file[10], 74);
    Ref<IImageLoader> loader(createImageLoaderBMP());
    Ref<IImage> image = loadBytes(loader.get(), file, "#DefaultFont");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getColorFormat(), ECF_A1R5G5B5);
    EXPECT_EQ(image->getPixel(0, 0).toARGB(), Green);
    EXPECT_EQ(image->getPixel(1, 0).toARGB(), Blue);
    EXPECT_EQ(image->getPixel(2, 0).toARGB(), White);
    EXPECT_EQ(image->getPixel(5, 127).toARGB(), Red);
}

TEST_F(ImageLoaderEdge, BmpRunLength4)
{
    const std::vector<u32> palette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
    // 7 x 3, rows of 4 bytes. Row 0 (the bottom): a run of 3 alternating 1/2, an absolute run of 4
    // pixels 3 4 3 4 (two bytes, no alignment byte); end of line. Row 1: an absolute run of 5
    // pixels (three bytes and one for alignment); end of line. Row 2: a delta of 2 to the right,
    // two blue pixels, end of bitmap.
    const Bytes rle = {0x03, 0x12, 0x00, 0x04, 0x34, 0x34, 0x00, 0x00, //
                       0x00, 0x05, 0x12, 0x34, 0x10, 0xEE, 0x00, 0x00, //
                       0x00, 0x02, 0x02, 0x00, 0x02, 0x44, 0x00, 0x01, //
                       0x00, 0x00}; // after the end: ImageMagick reads a little ahead
    TempFolder dir;
    const std::string path = dir.path("rle4.bmp");
    writeBytes(path, bmpFile(7, 3, 4, 2, palette, rle));
    Ref<IImageLoader> loader(createImageLoaderBMP());
    Ref<IImage> image = loadFile(loader.get(), path);
    ASSERT_TRUE(image);
    const u32 K = Black;
    EXPECT_EQ(argbPixels(image.get()), (std::vector<u32>{K,     K,   Blue,  Blue,  K,     K,     K, //
                                                         White, Red, Green, Blue,  White, K,     K, //
                                                         White, Red, White, Green, Blue,  Green, Blue}));
    // ImageMagick decodes the skipped pixels as palette entry 0 too.
    EXPECT_TRUE(samePixels(image.get(), decodeWithImageMagick(path, 7, 3, dir), false));
}

TEST_F(ImageLoaderEdge, BmpRunLength8)
{
    const std::vector<u32> palette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
    // 5 x 3, rows of 8 bytes. Row 0: an absolute run of 3 (odd: one filler byte), a run of 2,
    // end of line. Row 1: a delta of (1, 1) to the second pixel of row 2. There a run of 9
    // reaches past the row and the buffer, and the stream stops without an end-of-bitmap code.
    const Bytes rle = {0x00, 0x03, 0x02, 0x03, 0x04, 0xEE, 0x02, 0x01, 0x00, 0x00, //
                       0x00, 0x02, 0x01, 0x01, 0x09, 0x03};
    Ref<IImageLoader> loader(createImageLoaderBMP());
    Ref<IImage> image = loadBytes(loader.get(), bmpFile(5, 3, 8, 1, palette, rle));
    ASSERT_TRUE(image);
    EXPECT_EQ(argbPixels(image.get()), (std::vector<u32>{Black, Green, Green, Green, Green, //
                                                         Black, Black, Black, Black, Black, //
                                                         Red, Green, Blue, White, White}));
}

TEST_F(ImageLoaderEdge, BmpHeaders)
{
    Ref<IImageLoader> loader(createImageLoaderBMP());
    const Bytes row = {0, 0, 255, 255, 0, 0, 0, 0}; // red, blue, row fill

    // Pixel data size 0: the data runs to the end of the file.
    Bytes sizeless = bmpFile(2, 1, 24, 0, {}, row);
    put32(sizeless, 34, 0);
    Ref<IImage> image = loadBytes(loader.get(), sizeless);
    ASSERT_TRUE(image);
    EXPECT_EQ(argbPixels(image.get()), (std::vector<u32>{Red, Blue}));

    // Indices past the palette read as black instead of memory behind it.
    image = loadBytes(loader.get(), bmpFile(2, 1, 8, 0, {0xFFFFFF}, {0, 200, 0, 0}));
    ASSERT_TRUE(image);
    EXPECT_EQ(argbPixels(image.get()), (std::vector<u32>{White, Black}));

    struct Refused
    {
        const char* description;
        Bytes file;
        const wchar_t* message;
    };
    Bytes bitFields = bmpFile(2, 1, 32, 3, {}, Bytes(8, 0));
    Bytes offsetInHeader = bmpFile(2, 1, 24, 0, {}, row);
    put32(offsetInHeader, 10, 20);
    Bytes topDown = bmpFile(2, -1, 24, 0, {}, row);
    Bytes truncated = bmpFile(2, 2, 24, 0, {}, row);
    Bytes huge = bmpFile(100000, 100000, 8, 1, {}, {});
    Bytes rleOn24Bit = bmpFile(2, 1, 24, 1, {}, {0x02, 0x01, 0x00, 0x01});
    const Refused refused[] = {
        {"compression 3", bitFields, L"Compression mode not supported."},
        {"run-length on 24 bits", rleOn24Bit, L"Compression mode not supported."},
        {"pixel offset inside the header", offsetInHeader, nullptr},
        {"rows stored top-down", topDown, L"Image size not supported"},
        {"pixel data cut short", truncated, L"Image file truncated"},
        {"absurd size", huge, L"Image size not supported"},
        {"depth 2", bmpFile(2, 1, 2, 0, {}, row), nullptr},
        {"not BM", Bytes(60, 'x'), nullptr},
    };
    for (const Refused& r : refused)
    {
        m_logger.calls.clear();
        EXPECT_FALSE(loadBytes(loader.get(), r.file)) << r.description;
        if (r.message)
        {
            EXPECT_TRUE(logged(m_logger, r.message)) << r.description;
        }
    }
}

Bytes tgaFile(u8 type, u16 width, u16 height, u8 depth, u8 descriptor, const Bytes& data)
{
    Bytes b(18, 0);
    b[2] = type;
    put16(b, 12, width);
    put16(b, 14, height);
    b[16] = depth;
    b[17] = descriptor;
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST_F(ImageLoaderEdge, TgaRowOrderPacketsAndRefusals)
{
    Ref<IImageLoader> loader(createImageLoaderTGA());
    const Bytes twoRows = {0, 0, 255, 255, 0, 0}; // red, then blue (blue-green-red bytes)
    Ref<IImage> topFirst = loadBytes(loader.get(), tgaFile(2, 1, 2, 24, 0x20, twoRows));
    Ref<IImage> bottomFirst = loadBytes(loader.get(), tgaFile(2, 1, 2, 24, 0x00, twoRows));
    ASSERT_TRUE(topFirst && bottomFirst);
    EXPECT_EQ(argbPixels(topFirst.get()), (std::vector<u32>{Red, Blue}));
    EXPECT_EQ(argbPixels(bottomFirst.get()), (std::vector<u32>{Blue, Red}));

    // A run packet of 128 pixels into an image of 3: clipped. A raw packet cut by the file's end.
    Ref<IImage> clipped = loadBytes(loader.get(), tgaFile(10, 3, 1, 24, 0x20, {0xFF, 0, 255, 0}));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(argbPixels(clipped.get()), (std::vector<u32>{Green, Green, Green}));
    Ref<IImage> cut = loadBytes(loader.get(), tgaFile(10, 3, 1, 24, 0x20, {0x02, 0, 0, 255}));
    ASSERT_TRUE(cut);
    EXPECT_EQ(argbPixels(cut.get()), (std::vector<u32>{Red, Black, Black}));

    struct Refused
    {
        Bytes file;
        const wchar_t* message;
    };
    const Refused refused[] = {
        {tgaFile(1, 1, 1, 24, 0, {0, 0, 0}), L"Unsupported TGA file type"},
        {tgaFile(2, 1, 1, 8, 0, {0}), L"Unsupported TGA format"},
        {tgaFile(2, 4, 4, 24, 0, twoRows), L"Image file truncated"},
        {tgaFile(2, 0, 4, 24, 0, twoRows), L"Image size not supported"},
    };
    for (const Refused& r : refused)
    {
        m_logger.calls.clear();
        EXPECT_FALSE(loadBytes(loader.get(), r.file)) << std::string(r.message, r.message + wcslen(r.message));
        EXPECT_TRUE(logged(m_logger, r.message));
    }
}

Bytes psdFile(u16 channels, u32 width, u32 height, u16 compression, const Bytes& data, u16 version = 1, u16 mode = 3)
{
    Bytes b = {'8', 'B', 'P', 'S', u8(version >> 8), u8(version), 0, 0, 0, 0, 0, 0, u8(channels >> 8), u8(channels)};
    for (u32 v : {height, width})
        append(b, {u8(v >> 24), u8(v >> 16), u8(v >> 8), u8(v)});
    append(b, {0, 8, u8(mode >> 8), u8(mode)});
    append(b, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); // three empty sections
    append(b, {u8(compression >> 8), u8(compression)});
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST_F(ImageLoaderEdge, Psd)
{
    Ref<IImageLoader> loader(createImageLoaderPSD());
    // Raw, 3 channels, 2 x 1: the planes give red, green and blue; alpha is opaque.
    Ref<IImage> raw = loadBytes(loader.get(), psdFile(3, 2, 1, 0, {255, 0, 0, 255, 0, 0}));
    ASSERT_TRUE(raw);
    EXPECT_EQ(argbPixels(raw.get()), (std::vector<u32>{0xFFFF0000, 0xFF00FF00}));

    // Run-length, 4 channels, 3 x 1: counts, then one row per channel. Channel 3 is alpha. The
    // green row repeats its byte 4 times into a row of 3 (clipped); -128 does nothing.
    const Bytes rle = {0,    2,    0,    3, 0, 4, 0, 2, // row byte counts
                       0xFE, 0x10,                      // red: 3 x 0x10
                       0x80, 0xFD, 0x20,                // green: nothing, then 4 x 0x20
                       0x02, 1,    2,    3,             // blue: literal 1 2 3
                       0xFE, 0x7F};                     // alpha: 3 x 0x7F
    Ref<IImage> packed = loadBytes(loader.get(), psdFile(4, 3, 1, 1, rle));
    ASSERT_TRUE(packed);
    EXPECT_EQ(argbPixels(packed.get()), (std::vector<u32>{0x7F102001, 0x7F102002, 0x7F102003}));

    // A raw file cut short keeps what it read and says so.
    m_logger.calls.clear();
    Ref<IImage> partial = loadBytes(loader.get(), psdFile(3, 2, 1, 0, {255, 0, 0}));
    ASSERT_TRUE(partial);
    EXPECT_TRUE(logged(m_logger, L"Error reading color channel\n"));
    EXPECT_EQ(argbPixels(partial.get()), (std::vector<u32>{0xFFFF0000, 0xFF000000}));

    struct Refused
    {
        Bytes file;
        const wchar_t* message;
    };
    Bytes badSection = psdFile(3, 1, 1, 0, {1, 2, 3});
    badSection[26 + 4 + 3] = 0xFF; // image resources longer than the file
    const Refused refused[] = {
        {psdFile(3, 1, 1, 0, {1, 2, 3}, 2), L"Unsupported PSD file version"},
        {psdFile(3, 1, 1, 0, {1, 2, 3}, 1, 4), L"Unsupported PSD color mode or depth.\n"},
        {badSection, L"Error seeking file pos to layer and mask.\n"},
        {psdFile(3, 1, 1, 2, {1, 2, 3}), L"Unsupported psd compression mode.\n"},
        {psdFile(3, 1, 1, 1, {0, 1, 0, 1, 0, 200, 0}), L"Error reading rle rows\n"},
        {psdFile(3, 1, 1, 1, {0, 1}), L"Error reading rle rows\n"},
        {psdFile(3, 0x40000, 0x40000, 0, {}), L"Image size not supported"},
    };
    for (const Refused& r : refused)
    {
        m_logger.calls.clear();
        EXPECT_FALSE(loadBytes(loader.get(), r.file)) << std::string(r.message, r.message + wcslen(r.message));
        EXPECT_TRUE(logged(m_logger, r.message));
    }
}

Bytes pcxFile(u8 bpp, u8 planes, u16 width, u16 height, u16 bytesPerLine, const Bytes& data)
{
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = bpp;
    put16(b, 8, width - 1);
    put16(b, 10, height - 1);
    b[65] = planes;
    put16(b, 66, bytesPerLine);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST_F(ImageLoaderEdge, Pcx)
{
    Ref<IImageLoader> loader(createImageLoaderPCX());
    // 24 bits in one plane: the bytes in file order, red first; one fill byte per line.
    Ref<IImage> rgb =
        loadBytes(loader.get(), pcxFile(24, 1, 2, 1, 7, {0xC2, 0xFF, 0xC3, 0x00, 0xC1, 0xFF, 0xC1, 0x00}));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->getColorFormat(), ECF_R8G8B8);
    // Decoded: 255 255 0, 0 0 255 and a fill byte.
    EXPECT_EQ(argbPixels(rgb.get()), (std::vector<u32>{0xFFFFFF00, Blue}));

    // A count byte of 0xC0 at the very end carries nothing; the rest stays zero.
    Bytes endsInEmptyRun = pcxFile(24, 1, 2, 2, 6, {0xC3, 7});
    endsInEmptyRun.push_back(0xC0);
    Ref<IImage> zeros = loadBytes(loader.get(), endsInEmptyRun);
    ASSERT_TRUE(zeros);
    EXPECT_EQ(argbPixels(zeros.get()), (std::vector<u32>{0xFF070707, Black, Black, Black}));

    // Palette: the last 768 bytes of the file.
    Bytes indexed = pcxFile(8, 1, 2, 1, 2, {0xC2, 1});
    Bytes palette(768, 0);
    palette[3] = 255; // entry 1: red
    indexed.insert(indexed.end(), palette.begin(), palette.end());
    Ref<IImage> pal = loadBytes(loader.get(), indexed);
    ASSERT_TRUE(pal);
    EXPECT_EQ(argbPixels(pal.get()), (std::vector<u32>{Red, Red}));

    m_logger.calls.clear();
    EXPECT_FALSE(loadBytes(loader.get(), pcxFile(4, 1, 2, 1, 2, {0, 0})));
    EXPECT_TRUE(logged(m_logger, L"Unsupported bits per pixel in PCX file."));
    EXPECT_FALSE(loadBytes(loader.get(), pcxFile(24, 1, 4, 1, 6, Bytes(12, 0)))); // lines shorter than the width
    EXPECT_FALSE(loadBytes(loader.get(), pcxFile(8, 2, 4, 1, 4, Bytes(8, 0))));   // two planes
    EXPECT_FALSE(loadBytes(loader.get(), pcxFile(8, 1, 4, 1, 4, Bytes(8, 0))));   // no room for a palette
}

//! The bytes of a literal, zero bytes included, without the terminating zero.
template <size_t N> Bytes text(const char (&s)[N])
{
    return Bytes(s, s + N - 1);
}

TEST_F(ImageLoaderEdge, Netpbm)
{
    Ref<IImageLoader> loader(createImageLoaderPPM());
    // Width 10: rows of 2 bytes; only a token that is exactly "1" is black.
    Ref<IImage> bits = loadBytes(loader.get(), text("P1\n10 1\n1 0 11 0 0 0 0 0 0 1\n"));
    ASSERT_TRUE(bits);
    EXPECT_EQ(bits->getColorFormat(), ECF_A1R5G5B5);
    EXPECT_EQ(argbPixels(bits.get()),
              (std::vector<u32>{Black, White, White, White, White, White, White, White, White, Black}));

    Ref<IImage> raw = loadBytes(loader.get(), text("P6 1 1 255\n\xFF\x00\x00"));
    ASSERT_TRUE(raw);
    EXPECT_EQ(argbPixels(raw.get()), (std::vector<u32>{Red}));

    // Raw samples that look like white space or a comment are samples.
    Ref<IImage> grey = loadBytes(loader.get(), text("P5\n# comment\n4 1\n255\n\x20\x0A#\x09"));
    ASSERT_TRUE(grey);
    EXPECT_EQ(argbPixels(grey.get()), (std::vector<u32>{0xFF202020, 0xFF0A0A0A, 0xFF232323, 0xFF090909}));

    // A comment inside a token is cut out (here the maximum value 15); samples are scaled from
    // the maximum value.
    Ref<IImage> scaled = loadBytes(loader.get(), text("P2 3 1 1#c\n5\n0 15 3\n"));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(argbPixels(scaled.get()), (std::vector<u32>{Black, White, 0xFF333333}));

    EXPECT_FALSE(loadBytes(loader.get(), text("P6 1 1 65535\n\0\0\0\0\0\0")));
    EXPECT_FALSE(loadBytes(loader.get(), text("P6 2 2 255\n\1\2\3\4\5\6")));
    EXPECT_FALSE(loadBytes(loader.get(), text("P3 99999999 99999999 255\n1 2 3")));
    EXPECT_FALSE(loadBytes(loader.get(), text("P1 1 1\n1")));
    EXPECT_FALSE(loadBytes(loader.get(), text("P7 1 1 255\n\1\2\3\4\5\6")));
}

TEST_F(ImageLoaderEdge, PngAndJpegFailures)
{
    Ref<IImageLoader> png(createImageLoaderPNG());
    EXPECT_FALSE(loadBytes(png.get(), bmpFile(1, 1, 24, 0, {}, {1, 2, 3, 0}), "fake.png"));
    EXPECT_TRUE(logged(m_logger, L"LOAD PNG: not really a png\n"));
    m_logger.calls.clear();
    EXPECT_FALSE(loadBytes(png.get(), {0x89, 'P', 'N'}));
    EXPECT_TRUE(logged(m_logger, L"LOAD PNG: can't read file\n"));

    TempFolder dir;
    ASSERT_TRUE(runTool(imageMagick() + " -size 16x16 gradient:red-blue PNG24:" + dir.path("g.png")));
    ASSERT_TRUE(runTool(imageMagick() + " -seed 7 -size 64x64 plasma:fractal -quality 90 " + dir.path("g.jpg")));
    const Bytes pngBytes = readBytes(dir.path("g.png"));
    m_logger.calls.clear();
    EXPECT_FALSE(loadBytes(png.get(), Bytes(pngBytes.begin(), pngBytes.begin() + 60)));
    EXPECT_TRUE(std::any_of(m_logger.calls.begin(), m_logger.calls.end(),
                            [](const test_support::LogCall& c) { return c.text == L"PNG FATAL ERROR"; }));

    Ref<IImageLoader> jpg(createImageLoaderJPG());
    m_logger.calls.clear();
    EXPECT_FALSE(loadBytes(jpg.get(), text("not a jpeg at all, but long enough")));
    EXPECT_TRUE(logged(m_logger, L"JPEG FATAL ERROR"));
    // A JPEG cut in its scan still gives its full size; the missing part is filled in.
    const Bytes jpgBytes = readBytes(dir.path("g.jpg"));
    Ref<IImage> cut = loadBytes(jpg.get(), Bytes(jpgBytes.begin(), jpgBytes.end() - jpgBytes.size() / 3));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->getDimension(), core::dimension2d<s32>(64, 64));

    // The same data (under 3 KB) under a frame header of 4000 x 4000 cannot hold that picture.
    Bytes inflated = jpgBytes;
    const u8 startOfFrame[] = {0xFF, 0xC0};
    const auto frame = std::search(inflated.begin(), inflated.end(), startOfFrame, startOfFrame + 2);
    ASSERT_NE(frame, inflated.end());
    for (size_t at : {size_t(5), size_t(7)})
    {
        frame[at] = 4000 >> 8;
        frame[at + 1] = 4000 & 255;
    }
    m_logger.calls.clear();
    EXPECT_FALSE(loadBytes(jpg.get(), inflated));
    EXPECT_TRUE(logged(m_logger, L"Image file truncated"));
}

} // namespace
