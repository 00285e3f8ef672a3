// Decodes the input with the JPG image loader.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(irr::video::createImageLoaderJPG(), "fuzz.jpg", data, size);
}
