// Reads the input as a native texture file: the container tag, then the PowerVR header and levels.
// Every byte of every level it accepts is read, and level 0 is turned into an image, so that a
// level reaching past the data shows up.
#include "IImage.h"
#include "IReadFile.h"
#include "video/gles/CNativeTextureFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace irr;
    std::vector<uint8_t> bytes(data, data + size);
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "fuzz.btex", false);
    u8 tag[video::CNativeTextureFile::CONTAINER_TAG_SIZE];
    video::CNativeTextureFile native;
    if (file->read(tag, sizeof(tag)) == static_cast<s32>(sizeof(tag)) &&
        video::CNativeTextureFile::isContainerTag(tag) && native.read(file, sizeof(tag)))
    {
        u32 sum = 0;
        for (u32 i = 0; i < native.getLevelCount(); ++i)
        {
            const video::CNativeTextureFile::SLevel& level = native.getLevel(i);
            for (u32 b = 0; b < level.Size; ++b)
                sum += level.Data[b];
        }
        if (video::IImage* image = native.createImageOfLevel0())
        {
            const u8* pixels = static_cast<const u8*>(image->lock());
            for (u32 b = 0; b < image->getImageDataSizeInBytes(); ++b)
                sum += pixels[b];
            image->unlock();
            image->drop();
        }
        volatile u32 sink = sum;
        (void)sink;
    }
    file->drop();
    return 0;
}
