#include "support/DecodedPictureCache.h"

#include "IReadFile.h"
#include "os/CIrrFactory.h"
#include "video/CNullDriver.h"
#include "video/images/CImage.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace test_support
{
namespace
{
struct SDecoded
{
    irr::video::ECOLOR_FORMAT format;
    irr::core::dimension2d<irr::s32> size;
    std::vector<irr::u8> pixels;
};

// File content to decoded picture, for the whole program.
struct SCache
{
    std::mutex mutex;
    std::unordered_map<std::string, SDecoded> pictures;
    unsigned hits = 0;
};

SCache& cache()
{
    static SCache* instance = new SCache();
    return *instance;
}

irr::video::IImage* copyOf(const SDecoded& decoded)
{
    return new irr::video::CImage(decoded.format, decoded.size, const_cast<irr::u8*>(decoded.pixels.data()), false);
}

// Reads the rest of the file from its current position; false on a short read.
bool readRest(irr::io::IReadFile* file, std::string* content)
{
    const irr::s32 remaining = file->getSize() - file->getPos();
    if (remaining <= 0)
        return false;
    content->resize(size_t(remaining));
    return file->read(&(*content)[0], irr::u32(remaining)) == remaining;
}

// The device factory of a launched test game: the factory it replaces makes everything, and its
// drivers' first image loader is the cache. The driver asks for its texture manager before it
// lists its own loaders, so the loader added here comes first.
class CachingFactory : public irr::CIrrFactory
{
public:
    explicit CachingFactory(irr::CIrrFactory* maker) : m_maker(maker) {}

    irr::io::IFileSystem* createFileSystem() override { return m_maker->createFileSystem(); }
    irr::scene::ISceneManager* createSceneManager(irr::video::IVideoDriver* driver, irr::io::IFileSystem* fileSystem,
                                                  irr::gui::ICursorControl* cursorControl,
                                                  irr::gui::IGUIEnvironment* guiEnvironment) override
    {
        return m_maker->createSceneManager(driver, fileSystem, cursorControl, guiEnvironment);
    }
    irr::gui::IGUIEnvironment* createGUIEnvironment(irr::io::IFileSystem* fileSystem, irr::video::IVideoDriver* driver,
                                                    irr::IOSOperator* op) override
    {
        return m_maker->createGUIEnvironment(fileSystem, driver, op);
    }
    irr::video::CTextureManager* createTextureManager(irr::video::CNullDriver* driver) override
    {
        DecodedPictureCache* loader = new DecodedPictureCache();
        driver->addExternalImageLoader(loader);
        loader->drop();
        return m_maker->createTextureManager(driver);
    }

private:
    irr::CIrrFactory* m_maker;
};
} // namespace

DecodedPictureCache::DecodedPictureCache() : m_decoder(irr::video::createImageLoaderPNG()) {}

DecodedPictureCache::~DecodedPictureCache()
{
    m_decoder->drop();
}

bool DecodedPictureCache::isALoadableFileExtension(const irr::c8* fileName) const
{
    return m_decoder->isALoadableFileExtension(fileName);
}

bool DecodedPictureCache::isALoadableFileFormat(irr::io::IReadFile* file) const
{
    return m_decoder->isALoadableFileFormat(file);
}

irr::video::IImage* DecodedPictureCache::loadImage(irr::io::IReadFile* file) const
{
    if (!file)
        return nullptr;
    const irr::s32 start = file->getPos();
    std::string content;
    if (!readRest(file, &content))
        return nullptr;
    SCache& shared = cache();
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        auto found = shared.pictures.find(content);
        if (found != shared.pictures.end())
        {
            ++shared.hits;
            return copyOf(found->second);
        }
    }
    if (!file->seek(start))
        return nullptr;
    irr::video::IImage* image = m_decoder->loadImage(file);
    if (!image)
        return nullptr;
    SDecoded decoded{image->getColorFormat(), image->getDimension(), {}};
    const irr::u8* pixels = static_cast<const irr::u8*>(image->lock());
    decoded.pixels.assign(pixels, pixels + image->getImageDataSizeInBytes());
    image->unlock();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.pictures.emplace(std::move(content), std::move(decoded));
    return image;
}

unsigned DecodedPictureCache::hits()
{
    SCache& shared = cache();
    std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.hits;
}

namespace
{
// The caching factory is installed once for all the scopes alive at a time: a test that makes its
// next run before the last one ends (a reset to a new GameRun) has two scopes at once, and each
// wrapping the other's factory would leave the later one wrapping a factory already gone.
struct SInstalled
{
    int scopes = 0;
    irr::CIrrFactory* replaced = nullptr;
    CachingFactory* factory = nullptr;
};

SInstalled& installed()
{
    static SInstalled instance;
    return instance;
}
} // namespace

ScopedDecodedPictureCache::ScopedDecodedPictureCache()
{
    SInstalled& in = installed();
    if (in.scopes++ > 0)
        return;
    in.replaced = irr::CIrrFactory::s_instance;
    in.factory = new CachingFactory(irr::CIrrFactory::getInstance());
    irr::CIrrFactory::s_instance = in.factory;
}

ScopedDecodedPictureCache::~ScopedDecodedPictureCache()
{
    SInstalled& in = installed();
    if (--in.scopes > 0)
        return;
    if (irr::CIrrFactory::s_instance == in.factory)
        irr::CIrrFactory::s_instance = in.replaced;
    in.factory->drop();
    in.factory = nullptr;
}
} // namespace test_support
