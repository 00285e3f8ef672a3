// A PNG loader for the launched game's test runs that decodes each distinct file once per test
// program: every launched game loads the same sprite sheets and textures, and decoding them again
// for each test costs more than the test's own work. Keyed by the file's whole content, so a file
// that changed between runs is decoded anew and never served stale; every load hands out a fresh
// copy that the caller owns and may change. Anything it cannot decode goes to the engine's loader.
#pragma once

#include "IImageLoader.h"

namespace test_support
{
class DecodedPictureCache : public irr::video::IImageLoader
{
public:
    DecodedPictureCache();
    ~DecodedPictureCache() override;

    bool isALoadableFileExtension(const irr::c8* fileName) const override;
    bool isALoadableFileFormat(irr::io::IReadFile* file) const override;
    irr::video::IImage* loadImage(irr::io::IReadFile* file) const override;

    //! Loads answered from the process-wide cache since the program started.
    static unsigned hits();

private:
    irr::video::IImageLoader* m_decoder;
};

//! Installs, while it lives, a device factory whose drivers ask a DecodedPictureCache before their
//! own image loaders; the factory installed before makes everything else and is restored after the
//! last of the scopes alive at once ends (a test may make its next run before the last one ends).
class ScopedDecodedPictureCache
{
public:
    ScopedDecodedPictureCache();
    ~ScopedDecodedPictureCache();
    ScopedDecodedPictureCache(const ScopedDecodedPictureCache&) = delete;
    ScopedDecodedPictureCache& operator=(const ScopedDecodedPictureCache&) = delete;
};
} // namespace test_support
