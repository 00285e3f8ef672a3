// Every loader against the reference decoders: files made by ImageMagick (and cjpeg) load to the
// pixels ImageMagick (and djpeg -nosmooth) decode from the same files.
#include "ImageTestUtil.h"
#include "support/RecordingLogger.h"
#include "video/images/CImage.h"

#include <functional>

using namespace irr;
using namespace irr::video;
using namespace image_test;

namespace
{

// These two values must agree with the "-size 37x23" that SetUpTestSuite passes to ImageMagick.
// They must also agree with the loops in opaqueCopy and the sizes given to decodeWithImageMagick.
// A 24-bit BMP row of 37 pixels takes 111 bytes and is padded to 112.
const int Width = 37; // odd, so that BMP and PCX rows carry fill bytes
const int Height = 23;

// The source pictures, as RGBA colour functions.
struct Source
{
    // The base name of the raw and PNG files this source becomes in the shared folder;
    // Variant::source names a source by this string.
    const char* name;
    // Gives the colour of pixel (x, y) as SColor(alpha, red, green, blue); SetUpTestSuite hands it
    // to makeRGBA with Width and Height.
    std::function<SColor(int, int)> colorAt;
};

// Each entry becomes <name>.png once per suite. For example, the rgb source at pixel (36, 22)
// gives red 252, green 242 and blue (58 * 5) & 255 = 34.
const Source Sources[] = {
    {"rgb", [](int x, int y) { return SColor(255, (x * 7) & 255, (y * 11) & 255, ((x + y) * 5) & 255); }},
    {"rgba", [](int x, int y) { return SColor((x * y * 3 + 17) & 255, (x * 7) & 255, (y * 11) & 255, (x + y) * 5); }},
    // Alpha only 0 or 255, for formats whose stored colours ImageMagick premultiplies.
    {"cutout", [](int x, int y) { return SColor((x + y) % 3 ? 255 : 0, (x * 7) & 255, (y * 11) & 255, 40); }},
    {"pal12",
     [](int x, int y)
     {
         // k takes only 12 values, which keeps the colour count small enough for palettes; for
         // example, pixel (1, 2) gives k = 13 % 12 = 1, so red 20, green 235 and blue 47.
         const int k = (x * 3 + y * 5) % 12;
         return SColor((x + y) % 4 ? 255 : 0, k * 20, 255 - k * 20, (k * 47) & 255);
     }},
    {"pal200",
     [](int x, int y)
     {
         // k is the row-major pixel index modulo 200, and the image holds 851 pixels, so every k
         // from 0 to 199 occurs; for example, pixel (5, 1) gives k = 42 and red 546 & 255 = 34.
         const int k = (x + y * Width) % 200;
         return SColor(255, (k * 13) & 255, (k * 29) & 255, (k * 71) & 255);
     }},
    {"bw", [](int x, int y) { return (x * x + y) % 3 ? SColor(255, 255, 255, 255) : SColor(255, 0, 0, 0); }},
    {"grey",
     [](int x, int y)
     {
         // Each grey value lands in the red, green and blue channels alike, while alpha varies
         // with x * y; for example, pixel (10, 2) gives g = 66 and alpha 100.
         const int g = (x * 6 + y * 3) & 255;
         return SColor((x * y * 5) & 255, g, g, g);
     }},
};

// One file that ImageMagick writes from a source, together with what its loader must produce. The
// fields are filled positionally in the tables, and colorsOnly comes last so that most entries can
// leave it out.
struct Variant
{
    // Handed to SCOPED_TRACE in check, so a failure names the variant.
    const char* description;
    // The name of a Sources entry; generate converts <source>.png.
    const char* source;
    //! ImageMagick options and output name (with an optional "FORMAT:" prefix).
    const char* options;
    // For example, "BMP3:bw1.bmp" gives ImageMagick the format prefix "BMP3:" and the file
    // out-bw1.bmp.
    const char* output;
    // The factory of the loader under test; check wraps its result in a Ref.
    IImageLoader* (*create)();
    // The colour format that the loaded image must report.
    ECOLOR_FORMAT format;
    //! Compare alpha (else the loaded image must be opaque).
    bool alpha;
    //! Precision of the compared colour channels.
    u8 mask;
    //! Bytes of the generated file that prove it is the intended variant.
    std::vector<std::pair<size_t, u8>> signature;
    //! The loader takes the stored top bit of a 16-bit pixel as alpha, which the reference does
    //! not: only the colours are compared.
    bool colorsOnly = false;
};

// All tests share one folder of source PNGs, which is made once per suite rather than once per
// test.
class ImageLoaderCorpus : public ::testing::Test
{
protected:
    // Writes each source as raw 8-bit RGBA and has ImageMagick turn it into a PNG. If a conversion
    // fails, the ASSERT returns from this function and leaves later sources unwritten.
    static void SetUpTestSuite()
    {
        s_dir = new TempFolder();
        for (const Source& s : Sources)
        {
            writeRGBA(s_dir->path(std::string(s.name) + ".rgba"), makeRGBA(Width, Height, s.colorAt));
            ASSERT_TRUE(runTool(imageMagick() + " -size 37x23 -depth 8 rgba:" + s_dir->path(s.name) + ".rgba " +
                                s_dir->path(s.name) + ".png"));
        }
    }

    static void TearDownTestSuite()
    {
        // The folder pointer is owned by the suite and lives from SetUpTestSuite to here.
        delete s_dir;
        // Reset so that no test sees a deleted folder.
        s_dir = nullptr;
    }

    //! Generates the variant with ImageMagick; the path of the file, or empty.
    static std::string generate(const Variant& v)
    {
        std::string output = v.output;
        // Only the first colon splits the format prefix from the file name.
        const size_t colon = output.find(':');
        // The prefix keeps its colon, for example "PNG24:", so it can stand directly before the
        // path in the command.
        const std::string prefix = colon == std::string::npos ? "" : output.substr(0, colon + 1);
        // Outputs get a prefix of their own so that they never replace a source.
        const std::string path = s_dir->path("out-" + (colon == std::string::npos ? output : output.substr(colon + 1)));
        // Runs "<imagemagick> <source>.png <options> <prefix><path>"; a failed run yields an empty
        // path, which callers assert against.
        if (!runTool(imageMagick() + " " + s_dir->path(v.source) + ".png " + v.options + " " + prefix + path))
            return "";
        return path;
    }

    // Runs the whole check in order: generate the file, confirm its signature bytes, test the
    // extension, load it, compare the colour format, then compare the pixels with ImageMagick's
    // decoding of the same file.
    static void check(const Variant& v)
    {
        SCOPED_TRACE(v.description);
        const std::string path = generate(v);
        ASSERT_FALSE(path.empty());
        const Bytes bytes = readBytes(path);
        // Each signature pair is (offset, expected byte). An offset past the end fails the
        // assertion instead of reading out of range, and the message then prints -1.
        for (const auto& expected : v.signature)
            ASSERT_TRUE(expected.first < bytes.size() && bytes[expected.first] == expected.second)
                << "the generated file is not the intended variant (byte " << expected.first << " is "
                << (expected.first < bytes.size() ? int(bytes[expected.first]) : -1) << ")";

        Ref<IImageLoader> loader(v.create());
        // The generated file keeps the extension of Variant::output, so this checks the name test
        // for every format.
        EXPECT_TRUE(loader->isALoadableFileExtension(path.c_str()));
        Ref<IImage> image = loadFile(loader.get(), path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getColorFormat(), v.format);
        // Needed where the loader reads the stored top bit of a 16-bit pixel as alpha; these
        // variants also set alpha to false.
        if (v.colorsOnly)
            image = opaqueCopy(image.get());
        // v.mask limits the compared colour bits; 0xF8 is used for formats that keep five bits per
        // channel.
        EXPECT_TRUE(samePixels(image.get(), decodeWithImageMagick(path, Width, Height, *s_dir), v.alpha, v.mask));
    }

    //! The image's colours with every pixel made opaque.
    static Ref<IImage> opaqueCopy(IImage* image)
    {
        // Converts to 32-bit ARGB first, so that alpha can be set to 255 regardless of the source
        // format.
        Ref<IImage> copy(new CImage(ECF_A8R8G8B8, image));
        // Walks the fixed corpus size, so this is only meant for images of Width by Height.
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                SColor c = copy->getPixel(u32(x), u32(y));
                c.setAlpha(255);
                copy->setPixel(u32(x), u32(y), c);
            }
        return copy;
    }

    static TempFolder* s_dir;
};

TempFolder* ImageLoaderCorpus::s_dir = nullptr;

TEST_F(ImageLoaderCorpus, Bmp)
{
    // In these BMP files, byte 14 is the info header size, byte 28 the bits per pixel and byte 30
    // the compression (0 none, 1 8-bit run-length, 3 bit fields).
    const Variant variants[] = {
        {"1 bit",
         "bw",
         "-alpha off -type Bilevel",
         "BMP3:bw1.bmp",
         createImageLoaderBMP,
         ECF_A1R5G5B5,
         false,
         0xF8,
         {{28, 1}, {30, 0}}},
        {"4 bit",
         "pal12",
         "-alpha off -type Palette -compress None",
         "BMP3:p4.bmp",
         createImageLoaderBMP,
         ECF_A1R5G5B5,
         false,
         0xF8,
         {{28, 4}, {30, 0}}},
        {"8 bit",
         "pal200",
         "-alpha off -type Palette -compress None",
         "BMP3:p8.bmp",
         createImageLoaderBMP,
         ECF_A1R5G5B5,
         false,
         0xF8,
         {{28, 8}, {30, 0}}},
        {"8 bit run-length",
         "pal200",
         "-alpha off -type Palette -compress RLE",
         "BMP3:r8.bmp",
         createImageLoaderBMP,
         ECF_A1R5G5B5,
         false,
         0xF8,
         {{28, 8}, {30, 1}}},
        {"8 bit, 124-byte header",
         "pal200",
         "-alpha off -type Palette -compress None",
         "BMP:v5.bmp",
         createImageLoaderBMP,
         ECF_A1R5G5B5,
         false,
         0xF8,
         {{14, 124}, {28, 8}, {30, 0}}},
        {"24 bit",
         "rgb",
         "-alpha off -type TrueColor",
         "BMP3:t24.bmp",
         createImageLoaderBMP,
         ECF_R8G8B8,
         false,
         0xFF,
         {{28, 24}, {30, 0}}},
        {"32 bit",
         "rgba",
         "-define bmp3:alpha=true",
         "BMP3:t32.bmp",
         createImageLoaderBMP,
         ECF_A8R8G8B8,
         true,
         0xFF,
         {{28, 32}, {30, 0}}},
    };
    for (const Variant& v : variants)
        check(v);
}

TEST_F(ImageLoaderCorpus, SixteenBitBmp)
{
    // The converter writes 16-bit pixels only with bit fields. With the 5-5-5 fields, which are
    // also the layout of a plain 16-bit file, the compression field is set to none: that file
    // loads as the reference decodes it. Bit fields themselves are refused.
    const Variant v555{"16 bit, 5-5-5 bit fields",
                       "rgb",
                       "-alpha off -type TrueColor -define bmp:subtype=RGB555",
                       "BMP:f555.bmp",
                       createImageLoaderBMP,
                       ECF_A1R5G5B5,
                       false,
                       0xF8,
                       {{28, 16}, {30, 3}, {55, 0x7C}},
                       true};
    // generate is called directly instead of check, because the file is edited before loading.
    // Byte 55 is the high byte of the red mask's low word: 0x7C for 0x7C00 (5-5-5) and 0xF8 for
    // 0xF800 (5-6-5).
    const std::string fields = generate(v555);
    ASSERT_FALSE(fields.empty());
    Bytes bytes = readBytes(fields);
    for (const auto& expected : v555.signature)
        ASSERT_EQ(bytes.at(expected.first), expected.second) << "byte " << expected.first;
    // Setting compression to none keeps the 5-5-5 mask bytes in place, and the pixel data stays
    // where the offset points.
    bytes[30] = 0;
    const std::string plain = s_dir->path("out-plain555.bmp");
    writeBytes(plain, bytes);
    Ref<IImageLoader> loader(createImageLoaderBMP());
    Ref<IImage> image = loadFile(loader.get(), plain);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getColorFormat(), ECF_A1R5G5B5);
    // opaqueCopy hides the stored top bit that the loader takes as alpha.
    EXPECT_TRUE(
        samePixels(opaqueCopy(image.get()).get(), decodeWithImageMagick(plain, Width, Height, *s_dir), false, 0xF8));

    const Variant v565{"16 bit, 5-6-5 bit fields",
                       "rgb",
                       "-alpha off -type TrueColor -define bmp:subtype=RGB565",
                       "BMP:f565.bmp",
                       createImageLoaderBMP,
                       ECF_A1R5G5B5,
                       false,
                       0xF8,
                       {{28, 16}, {30, 3}, {55, 0xF8}},
                       true};
    const std::string fields565 = generate(v565);
    ASSERT_FALSE(fields565.empty());
    EXPECT_EQ(readBytes(fields565).at(55), 0xF8) << "red takes the top five bits";
    // The recording logger is installed for the rest of this test, so the refusal below can be
    // checked by its message.
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger installed(&logger);
    // The same loader that read the plain 5-5-5 file refuses the bit-field file.
    EXPECT_FALSE(loadFile(loader.get(), fields565));
    // Exactly one message is expected, so any extra log output fails the test.
    ASSERT_EQ(logger.calls.size(), 1u);
    EXPECT_TRUE(logger.calls[0].text == L"Compression mode not supported.");
}

TEST_F(ImageLoaderCorpus, Tga)
{
    // In TGA, byte 2 is the image type (2 raw true colour, 10 run-length true colour), byte 16 the
    // bits per pixel, and bit 0x20 of byte 17 the top-left origin.
    const Variant variants[] = {
        // Top-left origin: this converter's 16-bit files with the default origin keep their rows top
        // first while the descriptor says bottom first.
        {"16 bit",
         "rgb",
         "-alpha off -type TrueColor -depth 5 -orient TopLeft",
         "t16.tga",
         createImageLoaderTGA,
         ECF_A1R5G5B5,
         false,
         0xF8,
         {{2, 2}, {16, 16}, {17, 0x20}},
         true},
        {"24 bit",
         "rgb",
         "-alpha off -type TrueColor",
         "t24.tga",
         createImageLoaderTGA,
         ECF_R8G8B8,
         false,
         0xFF,
         {{2, 2}, {16, 24}}},
        {"24 bit run-length",
         "pal12",
         "-alpha off -type TrueColor -compress RLE",
         "r24.tga",
         createImageLoaderTGA,
         ECF_R8G8B8,
         false,
         0xFF,
         {{2, 10}, {16, 24}}},
        {"32 bit", "rgba", "", "t32.tga", createImageLoaderTGA, ECF_A8R8G8B8, true, 0xFF, {{2, 2}, {16, 32}}},
        {"32 bit run-length",
         "pal12",
         "-compress RLE",
         "r32.tga",
         createImageLoaderTGA,
         ECF_A8R8G8B8,
         true,
         0xFF,
         {{2, 10}, {16, 32}}},
    };
    for (const Variant& v : variants)
        check(v);
}

TEST_F(ImageLoaderCorpus, PcxAndPsd)
{
    // PCX byte 0 is the manufacturer (10), byte 3 the bits per plane and byte 65 the plane count;
    // PSD byte 13 is the low byte of the big-endian channel count.
    const Variant variants[] = {
        {"PCX 8 bit palette",
         "pal200",
         "-alpha off -type Palette",
         "p8.pcx",
         createImageLoaderPCX,
         ECF_A1R5G5B5,
         false,
         0xF8,
         {{0, 10}, {3, 8}, {65, 1}}},
        {"PCX three planes",
         "rgb",
         "-alpha off -type TrueColor",
         "t24.pcx",
         createImageLoaderPCX,
         ECF_R8G8B8,
         false,
         0xFF,
         {{0, 10}, {3, 8}, {65, 3}}},
        {"PSD run-length", "rgb", "-alpha off", "r3.psd", createImageLoaderPSD, ECF_A8R8G8B8, false, 0xFF, {{13, 3}}},
        {"PSD raw",
         "rgb",
         "-alpha off -compress None",
         "raw3.psd",
         createImageLoaderPSD,
         ECF_A8R8G8B8,
         false,
         0xFF,
         {{13, 3}}},
        {"PSD run-length with alpha",
         "cutout",
         "",
         "r4.psd",
         createImageLoaderPSD,
         ECF_A8R8G8B8,
         true,
         0xFF,
         {{13, 4}}},
    };
    for (const Variant& v : variants)
        check(v);
}

// Palette, grey and 16-bit PNGs are all expected as 8-bit R8G8B8, or as A8R8G8B8 when they carry
// transparency; byte 28 set to 1 marks Adam7 interlacing.
TEST_F(ImageLoaderCorpus, Png)
{
    // Byte 24 is the bit depth, byte 25 the colour type.
    const Variant variants[] = {
        {"RGB",
         "rgb",
         "-alpha off",
         "PNG24:rgb.png",
         createImageLoaderPNG,
         ECF_R8G8B8,
         false,
         0xFF,
         {{24, 8}, {25, 2}}},
        {"RGBA", "rgba", "", "PNG32:rgba.png", createImageLoaderPNG, ECF_A8R8G8B8, true, 0xFF, {{24, 8}, {25, 6}}},
        {"palette",
         "pal200",
         "-alpha off",
         "PNG8:pal.png",
         createImageLoaderPNG,
         ECF_R8G8B8,
         false,
         0xFF,
         {{24, 8}, {25, 3}}},
        {"palette with transparency",
         "pal12",
         "",
         "PNG8:trns.png",
         createImageLoaderPNG,
         ECF_A8R8G8B8,
         true,
         0xFF,
         {{24, 8}, {25, 3}}},
        {"4-bit palette",
         "pal12",
         "-alpha off -type Palette -colors 4",
         "p4.png",
         createImageLoaderPNG,
         ECF_R8G8B8,
         false,
         0xFF,
         {{24, 4}, {25, 3}}},
        {"1-bit grey",
         "bw",
         "-alpha off -type Bilevel",
         "grey1.png",
         createImageLoaderPNG,
         ECF_R8G8B8,
         false,
         0xFF,
         {{24, 1}, {25, 0}}},
        {"grey",
         "grey",
         "-alpha off -type Grayscale",
         "grey.png",
         createImageLoaderPNG,
         ECF_R8G8B8,
         false,
         0xFF,
         {{24, 8}, {25, 0}}},
        {"grey with alpha",
         "grey",
         "-type GrayscaleAlpha",
         "greyalpha.png",
         createImageLoaderPNG,
         ECF_A8R8G8B8,
         true,
         0xFF,
         {{24, 8}, {25, 4}}},
        {"16 bit",
         "rgb",
         "-alpha off",
         "PNG48:rgb16.png",
         createImageLoaderPNG,
         ECF_R8G8B8,
         false,
         0xFF,
         {{24, 16}, {25, 2}}},
        {"interlaced",
         "rgb",
         "-alpha off -interlace PNG",
         "PNG24:adam7.png",
         createImageLoaderPNG,
         ECF_R8G8B8,
         false,
         0xFF,
         {{24, 8}, {25, 2}, {28, 1}}},
    };
    for (const Variant& v : variants)
        check(v);
}

TEST_F(ImageLoaderCorpus, Netpbm)
{
    // Byte 1 is the Netpbm digit: 1 to 3 are plain text, 4 to 6 raw. Bitmaps load as A1R5G5B5 and
    // are compared on five bits, while grey and colour files load as A8R8G8B8.
    const Variant variants[] = {
        {"PBM plain",
         "bw",
         "-compress none",
         "plain.pbm",
         createImageLoaderPPM,
         ECF_A1R5G5B5,
         false,
         0xF8,
         {{0, 'P'}, {1, '1'}}},
        {"PBM raw", "bw", "", "raw.pbm", createImageLoaderPPM, ECF_A1R5G5B5, false, 0xF8, {{0, 'P'}, {1, '4'}}},
        {"PGM plain",
         "grey",
         "-compress none",
         "plain.pgm",
         createImageLoaderPPM,
         ECF_A8R8G8B8,
         false,
         0xFF,
         {{0, 'P'}, {1, '2'}}},
        {"PGM raw", "grey", "", "raw.pgm", createImageLoaderPPM, ECF_A8R8G8B8, false, 0xFF, {{0, 'P'}, {1, '5'}}},
        {"PPM plain",
         "rgb",
         "-compress none",
         "plain.ppm",
         createImageLoaderPPM,
         ECF_A8R8G8B8,
         false,
         0xFF,
         {{0, 'P'}, {1, '3'}}},
        {"PPM raw", "rgb", "", "raw.ppm", createImageLoaderPPM, ECF_A8R8G8B8, false, 0xFF, {{0, 'P'}, {1, '6'}}},
    };
    for (const Variant& v : variants)
        check(v);
}

// JPEG output depends on the decoder, so the reference here is djpeg rather than ImageMagick.
TEST_F(ImageLoaderCorpus, JpegMatchesDjpegWithoutSmoothing)
{
    // cjpeg reads PPM input, so the rgb source is converted once before the cases run.
    const std::string ppm = s_dir->path("rgb.ppm");
    ASSERT_TRUE(runTool(imageMagick() + " " + s_dir->path("rgb.png") + " -alpha off " + ppm));
    struct Case
    {
        const char* name;
        const char* options;
    };
    // -sample sets the sampling factors, so 2x2 halves chroma in both directions; -restart 1
    // places a restart marker after every row of blocks.
    const Case cases[] = {
        {"4:4:4", "-sample 1x1"},
        {"4:2:0", "-sample 2x2"},
        {"4:2:2 with restart markers", "-sample 2x1 -restart 1"},
        {"progressive", "-progressive"},
        {"greyscale", "-grayscale"},
    };
    // A single loader serves every case, so state left over from one decode would show up in the
    // next.
    Ref<IImageLoader> loader(createImageLoaderJPG());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same two files; the SCOPED_TRACE names the case that failed.
        const std::string jpg = s_dir->path("out.jpg");
        const std::string reference = s_dir->path("reference.pnm");
        ASSERT_TRUE(runTool(std::string("cjpeg -quality 85 ") + c.options + " -outfile " + jpg + " " + ppm));
        // -nosmooth turns off djpeg's smoothed chroma upsampling, which the loader's output is
        // expected to match.
        ASSERT_TRUE(runTool("djpeg -nosmooth -outfile " + reference + " " + jpg));
        Ref<IImage> image = loadFile(loader.get(), jpg);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getColorFormat(), ECF_R8G8B8);
        EXPECT_TRUE(samePixels(image.get(), readNetpbm(reference), false));
    }
}

} // namespace
