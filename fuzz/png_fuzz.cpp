// Decodes the input with the PNG image loader.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(irr::video::createImageLoaderPNG(), "fuzz.png", data, size);
}
