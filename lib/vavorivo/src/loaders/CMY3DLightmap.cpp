// Light maps stored inside MY3D files: plain, run-length encoded, or as runs of equal pixels.
#include "loaders/CMY3DMeshFileLoader.h"

#include "IImage.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "io/LittleEndianReader.h"
#include "loaders/LightMappedBuffers.h"

#include <cstdio>
#include <memory>

namespace irr
{
namespace scene
{
namespace
{
const u16 MY3D_TEXDATA_HEADER_ID = 0x2501;
const u16 MY3D_TEXDATA_RLE_HEADER_ID = 0x2502;
const u32 COMPRESSION_NONE = 0x4E4F4E45;
const u32 COMPRESSION_RLE = 0x20524C45;
const u32 COMPRESSION_SIMPLE = 0x53494D50;
const u32 FORMAT_24 = 0x5F32345F;
const u32 FORMAT_16 = 0x5F31365F;
//! A control byte and its value give at most 128 bytes.
const u64 RLE_MOST_BYTES_PER_INPUT_BYTE = 64;
//! Runs of equal pixels cannot be measured against the file before decoding, so their images are
//! limited to this many pixels.
const u64 MAX_SIMPLE_PIXELS = u64(1) << 24;

//! Numbers every embedded light map of the program's run.
u32 LightMapIndex = 0;

//! Decodes run-length data: a control byte of 128 or more repeats the next byte c − 127 times,
//! a smaller one copies the next c + 1 bytes. Bytes past the output are counted and dropped.
//! Returns how many bytes were produced.
u64 decodeRLE(const u8* input, u32 inputSize, u8* output, u64 outputSize)
{
    u64 produced = 0;
    u32 at = 0;
    auto put = [&](u8 b) {
        if (produced < outputSize)
            output[produced] = b;
        ++produced;
    };
    while (at < inputSize)
    {
        const u8 c = input[at++];
        if (c >= 128)
        {
            if (at >= inputSize)
                break;
            const u8 value = input[at++];
            for (u32 i = 0; i < static_cast<u32>(c) - 127; ++i)
                put(value);
        }
        else
        {
            for (u32 i = 0; i < static_cast<u32>(c) + 1 && at < inputSize; ++i)
                put(input[at++]);
        }
    }
    return produced;
}

video::ITexture* failed(const c8* message)
{
    os::Printer::log(message, ELL_ERROR);
    return nullptr;
}
} // namespace

video::ITexture* CMY3DMeshFileLoader::readEmbeddedLightmap(io::LittleEndianReader& in)
{
    if (in.readU16() != MY3D_TEXDATA_HEADER_ID)
        return failed("Can not find MY3D_TEXDATA_HEADER_ID, loading failed!");
    in.skip(256);
    const u32 compression = in.readU32();
    const u32 format = in.readU32();
    const u32 width = in.readU32();
    const u32 height = in.readU32();

    ++LightMapIndex;
    c8 name[64];
    std::snprintf(name, sizeof(name), "My3D.Lightmap.%u", LightMapIndex);

    if (format != FORMAT_24 && format != FORMAT_16)
    {
        core::stringc message = "Unknown format of image data (";
        message += name;
        message += "), loading failed!";
        return failed(message.c_str());
    }
    if (compression != COMPRESSION_NONE && compression != COMPRESSION_RLE && compression != COMPRESSION_SIMPLE)
        return failed("Unknown method of compression image data, loading failed!");

    const u32 pixelSize = format == FORMAT_24 ? 3 : 2;
    const u64 pixelCount = static_cast<u64>(width) * height;
    const u64 byteCount = pixelCount * pixelSize;
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return failed("Image data seems to be corrupted, loading failed!");
    std::unique_ptr<u8[]> pixels;

    if (compression == COMPRESSION_NONE)
    {
        if (byteCount > in.remaining())
            return failed("Image data seems to be corrupted, loading failed!");
        pixels.reset(new u8[byteCount ? byteCount : 1]);
        for (u64 i = 0; i < byteCount; ++i)
            pixels[i] = in.readU8();
    }
    else if (compression == COMPRESSION_RLE)
    {
        if (in.readU16() != MY3D_TEXDATA_RLE_HEADER_ID)
            return failed("Can not find MY3D_TEXDATA_RLE_HEADER_ID, loading failed!");
        const u32 encoded = in.readU32();
        const u32 decoded = in.readU32();
        // Encoded bytes past the file, a decoded size the input cannot reach, and output too
        // short for the image all fail like a count that does not match.
        const c8* const rleError = "Error extracting data from RLE compression, loading failed!";
        if (in.overran() || encoded > in.remaining() || decoded > encoded * RLE_MOST_BYTES_PER_INPUT_BYTE ||
            decoded < byteCount)
            return failed(rleError);
        std::unique_ptr<u8[]> input(new u8[encoded ? encoded : 1]);
        for (u32 i = 0; i < encoded; ++i)
            input[i] = in.readU8();
        pixels.reset(new u8[decoded ? decoded : 1]);
        if (decodeRLE(input.get(), encoded, pixels.get(), decoded) != decoded)
            return failed(rleError);
    }
    else
    {
        if (pixelCount > MAX_SIMPLE_PIXELS)
            return failed("Image data seems to be corrupted, loading failed!");
        pixels.reset(new u8[byteCount ? byteCount : 1]);
        u64 done = 0;
        while (done < pixelCount)
        {
            const u32 run = in.readU32();
            if (in.overran() || done + run > pixelCount)
                break;
            u8 pixel[3];
            for (u32 b = 0; b < pixelSize; ++b)
                pixel[b] = in.readU8();
            if (in.overran())
                break;
            for (u64 p = done; p < done + run; ++p)
                for (u32 b = 0; b < pixelSize; ++b)
                    pixels[p * pixelSize + b] = pixel[b];
            done += run;
        }
        if (done != pixelCount)
            return failed("Image data seems to be corrupted, loading failed!");
    }

    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    if (!driver)
        return nullptr;
    video::IImage* image =
        driver->createImageFromData(format == FORMAT_24 ? video::ECF_R8G8B8 : video::ECF_A1R5G5B5,
                                    core::dimension2d<s32>(static_cast<s32>(width), static_cast<s32>(height)),
                                    pixels.release(), true, true);
    if (!image)
        return nullptr;
    video::ITexture* texture = nullptr;
    {
        MipMapsOff noMipMaps(driver);
        texture = driver->addTexture(name, image);
    }
    image->drop();
    return texture;
}
} // namespace scene
} // namespace irr
