/*
 * Provides the helpers the image tests compare against: raw file reading and writing, reference
 * decodes from the ImageMagick command-line converter and from binary Netpbm files, loading and
 * writing through a single engine loader or writer, and a channel-by-channel pixel comparison.
 * Reference images travel as RGBA structs of tightly packed red, green, blue, alpha bytes, top row
 * first, which samePixels reads back through RGBA::at. Engine files and images are held in Ref, so
 * they are dropped when the helper or the caller's scope ends.
 */
#include "ImageTestUtil.h"

#include "IReadFile.h"
#include "IWriteFile.h"
#include "MemHint.h"
#include "video/images/CImage.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace irr;
using namespace irr::video;

namespace image_test
{

Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A path that can't be opened yields an empty vector, since the stream iterators then meet at
    // once.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool runTool(const std::string& commandLine)
{
    // The command runs through the shell with standard error discarded. Paths built below are
    // wrapped in single quotes for that shell.
    return std::system((commandLine + " 2>/dev/null").c_str()) == 0;
}

std::string imageMagick()
{
    // The fixed paths are checked in order, versioned name first. If neither exists, the test is
    // marked failed but goes on, and returning the shell command false makes the later runTool
    // call fail.
    for (const char* candidate : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"})
        if (std::filesystem::exists(candidate))
            return candidate;
    ADD_FAILURE() << "ImageMagick's convert is not installed";
    return "false";
}

RGBA decodeWithImageMagick(const std::string& file, int width, int height, const TempFolder& dir)
{
    const std::string out = dir.path("reference.rgba");
    // Removing an old output first keeps an earlier decode from being read back if this run writes
    // nothing.
    std::filesystem::remove(out);
    RGBA image;
    // The first frame only (layered files carry more), turned upright as the file says.
    if (!runTool(imageMagick() + " '" + file + "[0]' -auto-orient -depth 8 rgba:'" + out + "'"))
        return image;
    image.pixels = readBytes(out);
    // Any size other than width x height x 4 counts as failure. The pixels are cleared and width
    // and height stay 0, so samePixels reports no reference decode.
    if (image.pixels.size() != size_t(width) * height * 4)
    {
        image.pixels.clear();
        return image;
    }
    image.width = width;
    image.height = height;
    return image;
}

RGBA readNetpbm(const std::string& path)
{
    const Bytes bytes = readBytes(path);
    RGBA image;
    // Only the first 64 bytes are parsed, so the magic, width, height and maximum value must fit
    // there.
    std::string header(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64));
    std::istringstream in(header);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    // Pixel data starts one byte past the maximum value's last digit, skipping the single
    // whitespace byte that ends the header.
    const size_t start = size_t(in.tellg()) + 1;
    const size_t channels = magic == "P6" ? 3 : 1;
    const size_t count = size_t(image.width) * image.height;
    // Anything but P5 or P6 with maximum 255, or a file too short for its pixels, gives an empty
    // RGBA.
    if ((magic != "P5" && magic != "P6") || maxValue != 255 || bytes.size() < start + count * channels)
        return RGBA();
    for (size_t i = 0; i < count; ++i)
    {
        const u8* p = &bytes[start + i * channels];
        // For P6, channels is 3 and p[0], p[1], p[2] are red, green and blue. For P5, channels is
        // 1 and all three indices are 0, which repeats the grey byte.
        image.pixels.insert(image.pixels.end(), {p[0], p[channels / 2], p[channels - 1], 255});
    }
    return image;
}

void writeRGBA(const std::string& path, const RGBA& image)
{
    // Only pixel bytes are written, with no header, so the reader must be given the size and
    // layout.
    writeBytes(path, image.pixels);
}

Ref<IImage> loadFile(IImageLoader* loader, const std::string& path)
{
    Ref<io::IReadFile> file(io::createReadFile(path.c_str()));
    // When createReadFile gives null, the loader is never called.
    if (!file)
        return nullptr;
    return Ref<IImage>(loader->loadImage(file.get()));
}

Ref<io::IReadFile> memoryFile(const Bytes& bytes, const char* name)
{
    // The bytes go into a fresh new[] buffer passed with a final true, so the file never refers to
    // the caller's vector. The extra byte keeps the allocation non-empty when the input is empty
    // and memcpy is skipped.
    u8* copy = new u8[bytes.size() + 1];
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    return Ref<io::IReadFile>(io::createMemoryReadFile(copy, s32(bytes.size()), name, true));
}

Ref<IImage> loadBytes(IImageLoader* loader, const Bytes& bytes, const char* name)
{
    Ref<io::IReadFile> file = memoryFile(bytes, name);
    return Ref<IImage>(loader->loadImage(file.get()));
}

bool writeFile(IImageWriter* writer, IImage* image, const std::string& path, u32 param)
{
    Ref<io::IWriteFile> file(io::createWriteFile(path.c_str(), false));
    // If the write file can't be created, the writer is not called and false is returned.
    return file && writer->writeImage(file.get(), image, param);
}

::testing::AssertionResult samePixels(IImage* image, const RGBA& reference, bool withAlpha, u8 mask)
{
    if (!image)
        return ::testing::AssertionFailure() << "no image";
    if (reference.pixels.empty())
        return ::testing::AssertionFailure() << "no reference decode";
    // The checks run in order: missing image, empty reference, size, then pixels in row order.
    // Each returns at the first failure, so a message names one pixel.
    if (image->getDimension().Width != reference.width || image->getDimension().Height != reference.height)
        return ::testing::AssertionFailure()
               << "size " << image->getDimension().Width << "x" << image->getDimension().Height << ", expected "
               << reference.width << "x" << reference.height;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x)
        {
            const SColor got = image->getPixel(u32(x), u32(y));
            const SColor want = reference.at(x, y);
            // With mask 0xF0, for example, 0x8C and 0x80 compare equal. Alpha is never masked, and
            // without withAlpha it must be exactly 255.
            const bool same = (got.getRed() & mask) == (want.getRed() & mask) &&
                              (got.getGreen() & mask) == (want.getGreen() & mask) &&
                              (got.getBlue() & mask) == (want.getBlue() & mask) &&
                              (withAlpha ? got.getAlpha() == want.getAlpha() : got.getAlpha() == 255);
            if (!same)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << got.toARGB() << ", expected " << want.toARGB();
        }
    return ::testing::AssertionSuccess();
}

Ref<IImage> newImage(ECOLOR_FORMAT format, int width, int height)
{
    return Ref<IImage>(new CImage(format, core::dimension2d<s32>(width, height)));
}

} // namespace image_test
