// Decodes the input with the PSD image loader.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(irr::video::createImageLoaderPSD(), "fuzz.psd", data, size);
}
