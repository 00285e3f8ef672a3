// Shared body of the image loader fuzz targets: the input is offered to one loader by content and
// then decoded; any image it returns is read whole, so that a wrong size claim shows up.
#pragma once

#include "IImageLoader.h"
#include "IReadFile.h"

#include <cstdint>
#include <vector>

inline int fuzzImageLoader(irr::video::IImageLoader* loader, const char* name, const uint8_t* data, size_t size)
{
    using namespace irr;
    std::vector<uint8_t> bytes(data, data + size);
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name, false);
    loader->isALoadableFileFormat(file);
    file->seek(0);
    if (video::IImage* image = loader->loadImage(file))
    {
        const u8* pixels = static_cast<const u8*>(image->lock());
        u32 sum = 0;
        for (u32 i = 0; i < image->getImageDataSizeInBytes(); ++i)
            sum += pixels[i];
        const core::dimension2d<s32>& size = image->getDimension();
        sum += image->getPixel(u32(size.Width - 1), u32(size.Height - 1)).toARGB();
        image->unlock();
        image->drop();
        volatile u32 sink = sum;
        (void)sink;
    }
    file->drop();
    loader->drop();
    return 0;
}
