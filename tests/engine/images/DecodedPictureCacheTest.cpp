// The launched games' decoded-picture cache answers with exactly what the engine's PNG loader
// decodes, hands out copies the caller may change, and never serves a picture whose file changed.
#include "ImageTestUtil.h"

#include "support/DecodedPictureCache.h"

#include "IFileSystem.h"
#include "os/CIrrFactory.h"

#include <cstring>
#include <memory>

using namespace irr;
using namespace irr::video;
using namespace image_test;

namespace
{
const char* const kName = "sprites/sheet.png";

// Loads bytes under one name through a loader, as the driver offers a file.
Ref<IImage> loadAs(const IImageLoader& loader, const Bytes& bytes)
{
    u8* copy = new u8[bytes.size()];
    std::memcpy(copy, bytes.data(), bytes.size());
    Ref<io::IReadFile> file(io::createMemoryReadFile(copy, s32(bytes.size()), kName, true));
    return Ref<IImage>(loader.loadImage(file.get()));
}

Bytes pixelsOf(IImage* image)
{
    const u8* data = static_cast<const u8*>(image->lock());
    Bytes pixels(data, data + image->getImageDataSizeInBytes());
    image->unlock();
    return pixels;
}

void expectSamePicture(IImage* expected, IImage* actual)
{
    ASSERT_TRUE(expected && actual);
    EXPECT_EQ(expected->getColorFormat(), actual->getColorFormat());
    EXPECT_EQ(expected->getDimension(), actual->getDimension());
    EXPECT_TRUE(pixelsOf(expected) == pixelsOf(actual));
}
} // namespace

TEST(DecodedPictureCache, ServesTheDecoderPictureAsFreshCopies)
{
    const Bytes bytes = readBytes(ANGLECREST_FIXTURES_DIR "/menu_reflection/direct.png");
    Ref<IImageLoader> decoder(createImageLoaderPNG());
    Ref<IImageLoader> cache(new test_support::DecodedPictureCache());
    EXPECT_TRUE(cache->isALoadableFileExtension(kName));

    const Ref<IImage> decoded = loadAs(*decoder, bytes);
    Ref<IImage> first = loadAs(*cache, bytes);
    const unsigned hits = test_support::DecodedPictureCache::hits();
    const Ref<IImage> second = loadAs(*cache, bytes);
    EXPECT_EQ(hits + 1, test_support::DecodedPictureCache::hits());
    expectSamePicture(decoded.get(), first.get());
    expectSamePicture(decoded.get(), second.get());

    // A caller that paints over its copy changes no later load.
    first->fill(SColor(255, 1, 2, 3));
    const Ref<IImage> third = loadAs(*cache, bytes);
    expectSamePicture(decoded.get(), third.get());
    EXPECT_NE(second->lock(), third->lock());
}

TEST(DecodedPictureCache, ChangedOrDamagedFileIsDecodedAgain)
{
    const Bytes before = readBytes(ANGLECREST_FIXTURES_DIR "/menu_reflection/direct.png");
    const Bytes after = readBytes(ANGLECREST_FIXTURES_DIR "/menu_reflection/target.png");
    Ref<IImageLoader> decoder(createImageLoaderPNG());
    Ref<IImageLoader> cache(new test_support::DecodedPictureCache());
    loadAs(*cache, before);

    // The same name with other content: the new picture, not the cached one.
    const unsigned hits = test_support::DecodedPictureCache::hits();
    const Ref<IImage> changed = loadAs(*cache, after);
    EXPECT_EQ(hits, test_support::DecodedPictureCache::hits());
    expectSamePicture(loadAs(*decoder, after).get(), changed.get());

    // A cut-off file fails as the decoder fails, every time.
    const Bytes cut(before.begin(), before.begin() + before.size() / 2);
    EXPECT_EQ(nullptr, loadAs(*cache, cut).get());
    EXPECT_EQ(nullptr, loadAs(*cache, cut).get());
    EXPECT_EQ(hits, test_support::DecodedPictureCache::hits());
}

TEST(DecodedPictureCache, OverlappingScopesKeepTheFactoryUntilTheLastEnds)
{
    CIrrFactory* const before = CIrrFactory::getInstance();
    auto first = std::make_unique<test_support::ScopedDecodedPictureCache>();
    CIrrFactory* const caching = CIrrFactory::getInstance();
    EXPECT_NE(before, caching);

    // The next run's scope is made before the last one's ends, as a reset to a new run does.
    auto second = std::make_unique<test_support::ScopedDecodedPictureCache>();
    first.reset();
    ASSERT_EQ(caching, CIrrFactory::getInstance());
    io::IFileSystem* files = CIrrFactory::getInstance()->createFileSystem();
    ASSERT_NE(nullptr, files);
    files->drop();

    second.reset();
    EXPECT_EQ(before, CIrrFactory::getInstance());
}
