// Damaged files: every seed file of the loaders' fuzz corpora, cut short at many lengths and with
// single bytes changed, goes through its loader. Under the sanitizers a read or write outside a
// buffer fails the run; an image that does come back must be whole.
#include "ImageTestUtil.h"

#include <filesystem>

using namespace irr;
using namespace irr::video;
using namespace image_test;

namespace
{

struct Kind
{
    const char* corpus;
    IImageLoader* (*create)();
};

const Kind Kinds[] = {
    {"bmp_fuzz", createImageLoaderBMP}, {"jpeg_fuzz", createImageLoaderJPG}, {"tga_fuzz", createImageLoaderTGA},
    {"psd_fuzz", createImageLoaderPSD}, {"pcx_fuzz", createImageLoaderPCX},  {"png_fuzz", createImageLoaderPNG},
    {"ppm_fuzz", createImageLoaderPPM},
};

// Damaged copies of a file: cut at every length up to 256 bytes and at every 16th length after;
// single bytes XORed with 0x01 and 0xFF at every position up to 512 and every 7th after.
std::vector<Bytes> damagedCopies(const Bytes& file)
{
    std::vector<Bytes> out;
    for (size_t n = 0; n < file.size(); n += n < 256 ? 1 : 16)
        out.emplace_back(file.begin(), file.begin() + n);
    for (size_t i = 0; i < file.size(); i += i < 512 ? 1 : 7)
        for (u8 mask : {u8(0x01), u8(0xFF)})
        {
            out.push_back(file);
            out.back()[i] ^= mask;
        }
    return out;
}

::testing::AssertionResult isWhole(IImage* image)
{
    const core::dimension2d<s32>& size = image->getDimension();
    if (size.Width <= 0 || size.Height <= 0 || !image->lock())
        return ::testing::AssertionFailure() << "an empty image";
    if (image->getPitch() != u32(size.Width) * image->getBytesPerPixel() ||
        image->getImageDataSizeInBytes() != image->getPitch() * u32(size.Height))
        return ::testing::AssertionFailure() << "sizes that do not agree";
    // Reading the last pixel touches the end of the buffer.
    image->getPixel(u32(size.Width - 1), u32(size.Height - 1));
    return ::testing::AssertionSuccess();
}

TEST(ImageLoaderDamage, DamagedSeedFilesNeverFault)
{
    const std::filesystem::path root = std::filesystem::path(ANGLECREST_SOURCE_DIR) / "fuzz" / "corpus";
    size_t files = 0;
    for (const Kind& kind : Kinds)
    {
        Ref<IImageLoader> loader(kind.create());
        for (const auto& entry : std::filesystem::directory_iterator(root / kind.corpus))
        {
            ++files;
            SCOPED_TRACE(entry.path().string());
            for (const Bytes& damaged : damagedCopies(readBytes(entry.path().string())))
            {
                Ref<io::IReadFile> file = memoryFile(damaged, "damaged");
                loader->isALoadableFileFormat(file.get());
                file->seek(0);
                Ref<IImage> image(loader->loadImage(file.get()));
                if (image)
                {
                    ASSERT_TRUE(isWhole(image.get())) << damaged.size() << " bytes";
                }
            }
        }
    }
    EXPECT_GE(files, 7u);
}

} // namespace
