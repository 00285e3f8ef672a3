// Decodes the input with the PPM image loader.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(irr::video::createImageLoaderPPM(), "fuzz.ppm", data, size);
}
