// Software images: pixel access, fills, blits, converting copies and scaling.
#include "ImageTestUtil.h"

#include "video/images/CImage.h"

#include <cstring>

using namespace irr;
using namespace irr::video;
using namespace image_test;

namespace
{

typedef core::dimension2d<s32> Size;

// Builds a w by h image from raw values in pixel order, copying the first getBytesPerPixel() bytes
// of each u32. On a little-endian host these are its low bytes. Values are packed with no regard
// to pitch, so rows must carry no padding. Pixels beyond the list keep whatever the constructor
// stored.
Ref<CImage> imageOf(ECOLOR_FORMAT format, int w, int h, std::initializer_list<u32> values)
{
    Ref<CImage> image(new CImage(format, Size(w, h)));
    u8* p = static_cast<u8*>(image->lock());
    for (u32 v : values)
    {
        std::memcpy(p, &v, image->getBytesPerPixel());
        p += image->getBytesPerPixel();
    }
    return image;
}

// Copies a pixel's stored bytes into the low end of a zeroed u32, finding row y by the pitch and
// column x by the bytes per pixel. For example, a 24-bit pixel at (1, 0) starts 3 bytes in, and
// its top byte stays 0.
u32 rawPixel(IImage* image, int x, int y)
{
    u32 v = 0;
    const u8* p = static_cast<const u8*>(image->lock());
    std::memcpy(&v, p + y * image->getPitch() + x * image->getBytesPerPixel(), image->getBytesPerPixel());
    return v;
}

// For a 5 by 3 image, the pitch must be exactly 5 pixels' worth of bytes, with no row padding, and
// the data must be 15 pixels' worth. For R8G8B8 that is 15 and 45 bytes. Formats without alpha
// report alpha mask 0, and A8 reports only an alpha mask.
TEST(Image, FormatTable)
{
    struct Case
    {
        ECOLOR_FORMAT format;
        u32 bits, red, green, blue, alpha;
    };
    const Case cases[] = {
        {ECF_A1R5G5B5, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
        {ECF_R5G6B5, 16, 0xF800, 0x07E0, 0x001F, 0},
        {ECF_R8G8B8, 24, 0xFF0000, 0xFF00, 0xFF, 0},
        {ECF_A8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
        {ECF_R8G8B8A8, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF},
        {ECF_A8, 8, 0, 0, 0, 0xFF},
    };
    for (const Case& c : cases)
    {
        CImage image(c.format, Size(5, 3));
        EXPECT_EQ(image.getBitsPerPixel(), c.bits);
        EXPECT_EQ(image.getBytesPerPixel(), c.bits / 8);
        EXPECT_EQ(image.getPitch(), 5 * c.bits / 8);
        EXPECT_EQ(image.getImageDataSizeInBytes(), 15 * c.bits / 8);
        EXPECT_EQ(image.getImageDataSizeInPixels(), 15u);
        EXPECT_EQ(image.getRedMask(), c.red);
        EXPECT_EQ(image.getGreenMask(), c.green);
        EXPECT_EQ(image.getBlueMask(), c.blue);
        EXPECT_EQ(image.getAlphaMask(), c.alpha);
    }
}

// The A1R5G5B5 cases fit filling each 5-bit channel's low bits by repeating its top bits: 31 gives
// 255 and 1 gives 8. R5G6B5 only shifts up, so 31 gives 248 and green 63 gives 252, and it decodes
// with alpha 255. R8G8B8 bytes stored as 11 22 33 in that order read as red 0x11.
TEST(Image, GetPixelDecodesEachFormat)
{
    struct Case
    {
        ECOLOR_FORMAT format;
        u32 value;
        SColor expected;
    };
    const Case cases[] = {
        {ECF_A1R5G5B5, 0xFFFF, SColor(255, 255, 255, 255)},
        {ECF_A1R5G5B5, 0x7FFF, SColor(0, 255, 255, 255)},
        {ECF_A1R5G5B5, 0x8421, SColor(255, 8, 8, 8)},
        {ECF_R5G6B5, 0xFFFF, SColor(255, 248, 252, 248)},
        {ECF_R8G8B8, 0x332211, SColor(255, 0x11, 0x22, 0x33)},
        {ECF_A8R8G8B8, 0x80112233, SColor(0x80, 0x11, 0x22, 0x33)},
        {ECF_R8G8B8A8, 0x11223380, SColor(0x80, 0x11, 0x22, 0x33)},
        {ECF_A8, 0x7F, SColor(0x7F, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        Ref<CImage> image = imageOf(c.format, 1, 1, {c.value});
        EXPECT_EQ(image->getPixel(0, 0), c.expected) << "format " << c.format << " value " << std::hex << c.value;
    }
}

// Each channel is cut to its width: red 0xFF>>3 = 31, green 0x80>>3 = 16, blue 0x08>>3 = 1, and
// alpha 0x80 sets the top bit. Together that gives 0x8000|0x7C00|0x0200|0x0001 = 0xFE01 for
// A1R5G5B5. In R5G6B5, green keeps 6 bits: 32<<5 = 0x400.
TEST(Image, SetPixelEncodesEachFormatAndIgnoresOutside)
{
    const SColor c(0x80, 0xFF, 0x80, 0x08);
    struct Case
    {
        ECOLOR_FORMAT format;
        u32 expected;
    };
    const Case cases[] = {
        {ECF_A1R5G5B5, 0xFE01},     {ECF_R5G6B5, 0xFC01},       {ECF_R8G8B8, 0x0880FF},
        {ECF_A8R8G8B8, 0x80FF8008}, {ECF_R8G8B8A8, 0xFF800880}, {ECF_A8, 0x80},
    };
    for (const Case& t : cases)
    {
        Ref<CImage> image = imageOf(t.format, 2, 1, {0, 0});
        image->setPixel(0, 0, c);
        // These coordinates are one past the width and the height. The writes must be dropped, so
        // the second pixel stays 0.
        image->setPixel(2, 0, c);
        image->setPixel(0, 1, c);
        EXPECT_EQ(rawPixel(image.get(), 0, 0), t.expected) << "format " << t.format;
        EXPECT_EQ(rawPixel(image.get(), 1, 0), 0u) << "format " << t.format;
        // Reading outside the image must return all-zero transparent black.
        EXPECT_EQ(image->getPixel(2, 0), SColor(0, 0, 0, 0));
        EXPECT_EQ(image->getPixel(0, 1), SColor(0, 0, 0, 0));
    }
}

// The expected colour comes from setPixel on a 1 by 1 image. So the test only checks that fill
// stores the same encoding in every pixel, including odd-width 24-bit rows and a single pixel,
// without fixing what that encoding is.
TEST(Image, FillSetsEveryPixelOfEveryFormat)
{
    const SColor c(255, 0x10, 0x80, 0xF0);
    for (ECOLOR_FORMAT format : {ECF_A1R5G5B5, ECF_R5G6B5, ECF_R8G8B8, ECF_A8R8G8B8, ECF_R8G8B8A8, ECF_A8})
        for (const Size& size : {Size(3, 1), Size(7, 5), Size(1, 1)})
        {
            Ref<CImage> reference(new CImage(format, Size(1, 1)));
            reference->setPixel(0, 0, c);
            CImage image(format, size);
            image.fill(c);
            for (int y = 0; y < size.Height; ++y)
                for (int x = 0; x < size.Width; ++x)
                    ASSERT_EQ(image.getPixel(x, y), reference->getPixel(0, 0))
                        << "format " << format << " at " << x << "," << y;
        }
}

TEST(Image, ConstructorsOverDataUseOrCopyTheBuffer)
{
    // Only this new[] buffer is passed with a final true. The stack array local is passed with
    // false to the image that uses it in place.
    u8* owned = new u8[4]{1, 2, 3, 4};
    CImage adopting(ECF_A8R8G8B8, Size(1, 1), owned, true, true);
    EXPECT_EQ(adopting.lock(), owned);

    u8 local[4] = {1, 2, 3, 4};
    CImage copying(ECF_A8R8G8B8, Size(1, 1), local, false);
    EXPECT_NE(copying.lock(), static_cast<void*>(local));
    // The copy keeps byte order: bytes 1, 2, 3, 4 read back little-endian as 0x04030201.
    EXPECT_EQ(rawPixel(&copying, 0, 0), 0x04030201u);

    CImage borrowing(ECF_A8R8G8B8, Size(1, 1), local, true, false);
    EXPECT_EQ(borrowing.lock(), static_cast<void*>(local));
}

TEST(ImageBlit, CopyToNegativePositionCopiesTheVisiblePart)
{
    Ref<IImage> source = makeImage(ECF_A8R8G8B8, 10, 10, [](int x, int y) { return SColor(255, x, y, 0); });
    Ref<IImage> target = makeImage(ECF_A8R8G8B8, 10, 10, [](int, int) { return SColor(255, 99, 99, 99); });
    // At (-5, -5) the first five rows and columns of the source fall off the target. Target (x, y)
    // with x, y < 5 receives source (x+5, y+5), and everything else keeps the 99 fill.
    source->copyTo(target.get(), core::position2d<s32>(-5, -5));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
        {
            const SColor expected = x < 5 && y < 5 ? SColor(255, x + 5, y + 5, 0) : SColor(255, 99, 99, 99);
            ASSERT_EQ(target->getPixel(x, y), expected) << x << "," << y;
        }
}

TEST(ImageBlit, RectanglesReachingOutsideAreClamped)
{
    Ref<IImage> source = makeImage(ECF_R8G8B8, 4, 4, [](int x, int y) { return SColor(255, x, y, 7); });
    Ref<IImage> target = makeImage(ECF_R8G8B8, 6, 6, [](int, int) { return SColor(255, 50, 50, 50); });
    // The source rectangle starts 2 left of and above the source and reaches far past it; the
    // clip reaches past the target. Pixel (0, 0) of the source lands at (3, 3).
    const core::rect<s32> sourceRect(-2, -2, 100, 100);
    const core::rect<s32> clip(-10, -10, 100, 5);
    // The source rectangle is clamped to (0,0)-(4,4), which moves the destination 2 pixels on to
    // (3, 3). The source would then cover target columns 3 to 6, but the target ends at column 5.
    // The clip's bottom of 5 keeps only rows 3 and 4.
    source->copyTo(target.get(), core::position2d<s32>(1, 1), sourceRect, &clip);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const bool inside = x >= 3 && y >= 3 && y < 5;
            const SColor expected = inside ? SColor(255, x - 3, y - 3, 7) : SColor(255, 50, 50, 50);
            ASSERT_EQ(target->getPixel(x, y), expected) << x << "," << y;
        }

    // Entirely outside: nothing changes.
    source->copyTo(target.get(), core::position2d<s32>(6, 0));
    // At x = 6 the source starts on the target's right edge, and at x = -4 it covers columns -4 to
    // -1, so both copies write nothing.
    source->copyTo(target.get(), core::position2d<s32>(-4, 0));
    EXPECT_EQ(target->getPixel(0, 0), SColor(255, 50, 50, 50));
}

// Passing through 5-bit channels turns 0x88 into 17, which reads back as 17<<3 | 17>>2 = 0x8C.
// Likewise 0x40 becomes 0x42 and 0x18 stays 0x18. Pairs that keep 8 bits per channel return c
// unchanged.
TEST(ImageBlit, CopyConvertsBetweenFormatsWithARoutine)
{
    const SColor c(255, 0x88, 0x40, 0x18);
    struct Case
    {
        ECOLOR_FORMAT from, to;
        SColor expected;
    };
    const Case cases[] = {
        {ECF_R8G8B8, ECF_A8R8G8B8, c},
        {ECF_R8G8B8, ECF_A1R5G5B5, SColor(255, 0x8C, 0x42, 0x18)},
        {ECF_A1R5G5B5, ECF_A8R8G8B8, SColor(255, 0x8C, 0x42, 0x18)},
        {ECF_A1R5G5B5, ECF_R8G8B8A8, SColor(255, 0x8C, 0x42, 0x18)},
        {ECF_A8R8G8B8, ECF_R8G8B8A8, c},
        {ECF_A8R8G8B8, ECF_A1R5G5B5, SColor(255, 0x8C, 0x42, 0x18)},
    };
    for (const Case& t : cases)
    {
        Ref<IImage> source = makeImage(t.from, 2, 2, [&](int, int) { return c; });
        Ref<IImage> target = newImage(t.to, 2, 2);
        source->copyTo(target.get());
        EXPECT_EQ(target->getPixel(1, 1), t.expected) << t.from << " to " << t.to;
    }

    // Half-transparent 32-bit pixels are premultiplied on their way to 16 bits.
    Ref<IImage> half = makeImage(ECF_A8R8G8B8, 1, 1, [](int, int) { return SColor(0x7F, 0xFF, 0x80, 0x00); });
    Ref<IImage> packed = newImage(ECF_A1R5G5B5, 1, 1);
    half->copyTo(packed.get());
    // Red 0xFF weighted by alpha 0x7F is expected as 0x7F and green 0x80 as 0x3F, each cut to 5
    // bits (15 and 7). The alpha bit stays clear because alpha 0x7F is below 0x80.
    EXPECT_EQ(rawPixel(packed.get(), 0, 0), u32((0x7F >> 3) << 10 | (0x3F >> 3) << 5));
}

TEST(ImageBlit, CopyWithoutRoutineChangesNothing)
{
    Ref<IImage> source = makeImage(ECF_A8R8G8B8, 2, 2, [](int, int) { return SColor(255, 1, 2, 3); });
    Ref<IImage> target = makeImage(ECF_R8G8B8, 2, 2, [](int, int) { return SColor(255, 9, 9, 9); });
    // The test expects no conversion for A8R8G8B8 into R8G8B8, so the target must keep its 9, 9, 9
    // fill rather than receive a partial copy.
    source->copyTo(target.get());
    EXPECT_EQ(target->getPixel(0, 0), SColor(255, 9, 9, 9));
}

TEST(ImageBlit, AlphaBlend32)
{
    const SColor d(255, 0x10, 0x20, 0x30);
    struct Case
    {
        SColor source;
        SColor expected;
    };
    const Case cases[] = {
        // Weight 129 for alpha 128: each channel d + ((s - d) x 129 >> 8); the alpha byte becomes 0.
        {SColor(128, 0xF0, 0xE0, 0xD0),
         SColor(0, 0x10 + ((0xE0 * 129) >> 8), 0x20 + ((0xC0 * 129) >> 8), 0x30 + ((0xA0 * 129) >> 8))},
        {SColor(0, 1, 2, 3), d},
        {SColor(255, 1, 2, 3), SColor(255, 1, 2, 3)},
    };
    // Alpha 0 must leave the target as it was, and alpha 255 must replace it. Only the partial
    // alpha goes through the weighted formula.
    for (const Case& c : cases)
    {
        Ref<IImage> source = makeImage(ECF_A8R8G8B8, 1, 1, [&](int, int) { return c.source; });
        Ref<IImage> target = makeImage(ECF_A8R8G8B8, 1, 1, [&](int, int) { return d; });
        // A white colour argument leaves the source unmodulated, so only the blend itself is
        // tested.
        source->copyToWithAlpha(target.get(), core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 1, 1),
                                SColor(255, 255, 255, 255));
        EXPECT_EQ(target->getPixel(0, 0), c.expected) << std::hex << c.source.toARGB();
    }
}

TEST(ImageBlit, AlphaBlend16ReplacesOnlyWhereTheSourceIsOpaque)
{
    // Five columns: an odd last column is blended too.
    Ref<CImage> source = imageOf(ECF_A1R5G5B5, 5, 1, {0xFC00, 0x03E0, 0x801F, 0x0000, 0xFFFF});
    Ref<CImage> target = imageOf(ECF_A1R5G5B5, 5, 1, {0x8421, 0x8421, 0x0421, 0x8421, 0x0000});
    // A target pixel becomes the source pixel where the source's top bit is set, and keeps its own
    // value otherwise, whatever its own top bit. Column 2 is replaced although its target bit is
    // clear. Columns 1 and 3 keep 0x8421 under sources whose bit is clear.
    source->copyToWithAlpha(target.get(), core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 5, 1),
                            SColor(255, 255, 255, 255));
    const u32 expected[] = {0xFC00, 0x8421, 0x801F, 0x8421, 0xFFFF};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(rawPixel(target.get(), x, 0), expected[x]) << x;
}

TEST(ImageBlit, BlendWithColourModulatesTheSource)
{
    Ref<IImage> source = makeImage(ECF_A8R8G8B8, 1, 1, [](int, int) { return SColor(255, 200, 100, 50); });
    Ref<IImage> target = makeImage(ECF_A8R8G8B8, 1, 1, [](int, int) { return SColor(255, 0, 0, 0); });
    // Alpha 255 x 255 >> 8 = 254: a blend with weight 255.
    source->copyToWithAlpha(target.get(), core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 1, 1),
                            SColor(255, 128, 255, 0));
    // Modulation scales each source channel by the colour's channel: red 200 x 128 >> 8 = 100,
    // green 100 x 255 >> 8 = 99, blue 0. Blending over black with weight 255 then multiplies by
    // 255 >> 8 again, and the alpha byte ends as 0.
    EXPECT_EQ(target->getPixel(0, 0), SColor(0, (100 * 255) >> 8, (99 * 255) >> 8, 0));

    Ref<CImage> source16 = imageOf(ECF_A1R5G5B5, 1, 1, {0xFFFF});
    Ref<CImage> target16 = imageOf(ECF_A1R5G5B5, 1, 1, {0x0000});
    // The source's set top bit makes the modulated pixel replace the target, so the result keeps
    // 0x8000.
    source16->copyToWithAlpha(target16.get(), core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 1, 1),
                              SColor(255, 0x80, 0xFF, 0x00));
    // Red 31 x 16 >> 5 = 15, green 31 x 31 >> 5 = 30, blue 0.
    EXPECT_EQ(rawPixel(target16.get(), 0, 0), u32(0x8000 | 15 << 10 | 30 << 5));
}

// All 25 ordered pairs of formats must keep the size and the colours. Alpha is not compared. When
// a 16-bit format is on either side, both colours lose their low four bits before comparing, which
// leaves room for rounding in 5- and 6-bit channels.
TEST(ImageConvert, ConvertingConstructorFillsEveryFormatPair)
{
    const auto colorAt = [](int x, int y) { return SColor(255, 0x20 * x, 0x40 * y, 0x88); };
    const ECOLOR_FORMAT formats[] = {ECF_A1R5G5B5, ECF_R5G6B5, ECF_R8G8B8, ECF_A8R8G8B8, ECF_R8G8B8A8};
    for (ECOLOR_FORMAT from : formats)
        for (ECOLOR_FORMAT to : formats)
        {
            Ref<IImage> source = makeImage(from, 3, 2, colorAt);
            CImage converted(to, source.get());
            ASSERT_EQ(converted.getDimension(), Size(3, 2));
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                {
                    // Both sides reduced to the coarser of the two formats' precision.
                    const SColor got = converted.getPixel(x, y);
                    const SColor want = source->getPixel(x, y);
                    const u32 mask =
                        (from == ECF_A1R5G5B5 || to == ECF_A1R5G5B5 || from == ECF_R5G6B5 || to == ECF_R5G6B5) ? 0xF0
                                                                                                               : 0xFF;
                    ASSERT_EQ(got.getRed() & mask, want.getRed() & mask) << from << " to " << to;
                    ASSERT_EQ(got.getGreen() & mask, want.getGreen() & mask) << from << " to " << to;
                    ASSERT_EQ(got.getBlue() & mask, want.getBlue() & mask) << from << " to " << to;
                }
        }
}

TEST(ImageConvert, SubImageConstructorClampsToTheSource)
{
    Ref<IImage> source = makeImage(ECF_A8R8G8B8, 4, 4, [](int x, int y) { return SColor(255, x, y, 1); });
    // The part starts at source (2, -1), so part (x, y) shows source (x+2, y-1). Part (0, 1) is
    // source (2, 0). Part row 0 lies above the source, and part column 2 lies past its right edge.
    CImage part(source.get(), core::position2d<s32>(2, -1), Size(3, 3));
    EXPECT_EQ(part.getColorFormat(), ECF_A8R8G8B8);
    EXPECT_EQ(part.getPixel(0, 1), SColor(255, 2, 0, 1));
    EXPECT_EQ(part.getPixel(1, 2), SColor(255, 3, 1, 1));
    // Outside the source stays zero.
    EXPECT_EQ(part.getPixel(0, 0), SColor(0, 0, 0, 0));
    EXPECT_EQ(part.getPixel(2, 1), SColor(0, 0, 0, 0));

    // A null source gives a 0 by 0 image, so reading (0, 0) falls outside and returns zero.
    CImage empty(ECF_R8G8B8, static_cast<IImage*>(nullptr));
    EXPECT_EQ(empty.getDimension(), Size(0, 0));
    EXPECT_EQ(empty.getPixel(0, 0), SColor(0, 0, 0, 0));
}

TEST(ImageScale, NearestNeighbourPicksSourcePixels)
{
    Ref<IImage> source = makeImage(ECF_A8R8G8B8, 4, 4, [](int x, int y) { return SColor(255, x, y, 0); });
    Ref<IImage> target = newImage(ECF_R8G8B8, 2, 2);
    // Halving 4x4 to 2x2 steps two source pixels per target pixel from the top left, so target (1,
    // 0) takes source (2, 0). Dropping alpha into R8G8B8 changes nothing visible, since every
    // alpha is 255.
    source->copyToScaling(target.get());
    EXPECT_EQ(target->getPixel(0, 0), SColor(255, 0, 0, 0));
    EXPECT_EQ(target->getPixel(1, 0), SColor(255, 2, 0, 0));
    EXPECT_EQ(target->getPixel(0, 1), SColor(255, 0, 2, 0));
    EXPECT_EQ(target->getPixel(1, 1), SColor(255, 2, 2, 0));

    // Same size and format into a wider pitch: rows copied, the rest of each row cleared.
    std::vector<u8> buffer(2 * 20, 0xEE);
    Ref<IImage> small = makeImage(ECF_R8G8B8, 2, 2, [](int x, int y) { return SColor(255, x + 1, y + 1, 9); });
    // With a pitch of 20 bytes and two 3-byte pixels, each row's first 6 bytes hold the pixels in
    // red, green, blue byte order. Bytes 6 to 19 must be zeroed over the 0xEE fill, and the second
    // row starts at byte 20 with red 1.
    small->copyToScaling(buffer.data(), 2, 2, ECF_R8G8B8, 20);
    EXPECT_EQ(std::vector<u8>(buffer.begin(), buffer.begin() + 6), (std::vector<u8>{1, 1, 9, 2, 1, 9}));
    EXPECT_EQ(buffer[6], 0);
    EXPECT_EQ(buffer[19], 0);
    EXPECT_EQ(buffer[20], 1);

    // A target format outside the direct conversions still receives the pixels.
    Ref<IImage> alpha = newImage(ECF_A8, 2, 2);
    // Every source pixel has alpha 0x42, so whichever pixel the scaling picks for (1, 1), its
    // alpha must be 0x42.
    makeImage(ECF_A8R8G8B8, 4, 4, [](int, int) { return SColor(0x42, 0, 0, 0); })->copyToScaling(alpha.get());
    EXPECT_EQ(alpha->getPixel(1, 1).getAlpha(), 0x42u);
}

TEST(ImageScale, BoxFilterDividesByAPowerOfTwo)
{
    CImage grey(ECF_A8R8G8B8, Size(3, 3));
    grey.fill(SColor(200, 200, 200, 200));
    Ref<IImage> one = newImage(ECF_A8R8G8B8, 1, 1);
    grey.copyToScalingBoxFilter(one.get(), 0);
    // 9 pixels of 200 summed and divided by 8.
    EXPECT_EQ(one->getPixel(0, 0), SColor(225, 225, 225, 225));

    Ref<IImage> fourByFour = makeImage(ECF_A8R8G8B8, 4, 4, [](int x, int y) { return SColor(255, 10 * x, 10 * y, 4); });
    Ref<IImage> half = newImage(ECF_A8R8G8B8, 2, 2);
    // A 2x2 box sums 4 pixels and divides by 4, and the expectations match adding the bias -1
    // afterwards. Red 0+10+0+10 = 20 gives 5, then 4. Alpha 4 x 255 / 4 = 255 gives 254. Blue 16 /
    // 4 = 4 gives 3. At (1, 1), red 100 / 4 = 25 gives 24.
    static_cast<CImage*>(fourByFour.get())->copyToScalingBoxFilter(half.get(), -1);
    EXPECT_EQ(half->getPixel(0, 0), SColor(254, 4, 4, 3));
    EXPECT_EQ(half->getPixel(1, 1), SColor(254, 24, 24, 3));
}

} // namespace
