// Decodes the input with the TGA image loader.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(irr::video::createImageLoaderTGA(), "fuzz.tga", data, size);
}
