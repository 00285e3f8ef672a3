// Stateless conversions between pixel encodings: file rows to image rows, image rows to file
// order, and single runs of pixels between any two known colour formats.
#pragma once

#include "BaseTypes.h"
#include "SColor.h"

namespace irr
{
namespace video
{

class CColorConverter
{
public:
    // Row routines. Output rows are width pixels without gaps; after every input row but the last
    // the input skips linepad fill units. With flip the first input row becomes the last output
    // row. Nothing happens when in or out is null. The caller guarantees both buffers hold the
    // rows it asks for.

    //! 1 bit per pixel, most significant first: set bits give 0xFFFF, clear bits 0x8000.
    static void convert1BitTo16Bit(const void* in, void* out, s32 width, s32 height, s32 linepad = 0,
                                   bool flip = false);

    //! 4-bit palette indices, high nibble first, to A1R5G5B5 with the alpha bit set.
    //! The palette (0xXXRRGGBB entries) must hold 16 entries.
    static void convert4BitTo16Bit(const void* in, void* out, s32 width, s32 height, const u32* palette,
                                   s32 linepad = 0, bool flip = false);

    //! 8-bit palette indices to A1R5G5B5 with the alpha bit set. The palette must hold 256 entries.
    static void convert8BitTo16Bit(const void* in, void* out, s32 width, s32 height, const u32* palette,
                                   s32 linepad = 0, bool flip = false);

    //! Little-endian 16-bit pixels copied; the fill is in bytes, rounded down to an even count.
    static void convert16BitTo16Bit(const void* in, void* out, s32 width, s32 height, s32 linepad = 0,
                                    bool flip = false);

    //! 3-byte pixels copied; with bgr the first and third byte of each pixel are exchanged.
    static void convert24BitTo24Bit(const void* in, void* out, s32 width, s32 height, s32 linepad = 0,
                                    bool flip = false, bool bgr = false);

    //! Little-endian 32-bit pixels copied; the fill counts 32-bit words.
    static void convert32BitTo32Bit(const void* in, void* out, s32 width, s32 height, s32 linepad = 0,
                                    bool flip = false);

    // Per-pixel routines: count pixels from source to destination.

    //! Bytes B5 << 3, G5 << 3, R5 << 3 (blue first).
    static void convert_A1R5G5B5toR8G8B8(const void* sP, s32 sN, void* dP);
    //! Bytes R5 << 3, G5 << 3, B5 << 3 (red first).
    static void convert_A1R5G5B5toB8G8R8(const void* sP, s32 sN, void* dP);
    //! 0xAARRGGBB with each 5-bit channel widened by repeating its top bits.
    static void convert_A1R5G5B5toA8R8G8B8(const void* sP, s32 sN, void* dP);
    static void convert_A1R5G5B5toA1R5G5B5(const void* sP, s32 sN, void* dP);
    //! Bytes R5 << 3, G6 << 2, B5 << 3 (red first).
    static void convert_R5G6B5toR8G8B8(const void* sP, s32 sN, void* dP);
    //! Opaque A1R5G5B5; green's lowest bit is dropped.
    static void convert_R5G6B5toA1R5G5B5(const void* sP, s32 sN, void* dP);
    //! Bytes B5 << 3, G6 << 2, R5 << 3 (blue first).
    static void convert_R5G6B5toB8G8R8(const void* sP, s32 sN, void* dP);
    static void convert_R8G8B8toR8G8B8(const void* sP, s32 sN, void* dP);
    //! First and third byte of every pixel exchanged.
    static void convert_R8G8B8toB8G8R8(const void* sP, s32 sN, void* dP);
    //! Bytes R, G, B; alpha dropped.
    static void convert_A8R8G8B8toR8G8B8(const void* sP, s32 sN, void* dP);
    //! Bytes B, G, R; alpha dropped.
    static void convert_A8R8G8B8toB8G8R8(const void* sP, s32 sN, void* dP);
    static void convert_A8R8G8B8toA8R8G8B8(const void* sP, s32 sN, void* dP);

    //! Converts sN pixels between two formats; pairs it does not know leave the destination alone.
    static void convert_viaFormat(const void* sP, ECOLOR_FORMAT sF, s32 sN, void* dP, ECOLOR_FORMAT dF);

    //! Whether convert_viaFormat knows the pair.
    static bool canConvertViaFormat(ECOLOR_FORMAT sF, ECOLOR_FORMAT dF);

    //! Converts sN pixels between any two formats: through convert_viaFormat where it knows the
    //! pair, else through SColor (decodePixel, then encodePixel).
    static void convertPixels(const void* sP, ECOLOR_FORMAT sF, s32 sN, void* dP, ECOLOR_FORMAT dF);

    //! The colour of one pixel; 5- and 6-bit channels are widened, A8 gives black of that alpha,
    //! an unknown format transparent black.
    static SColor decodePixel(const void* p, ECOLOR_FORMAT format);

    //! Stores a colour as one pixel of the format; an unknown format stores nothing.
    static void encodePixel(const SColor& color, void* p, ECOLOR_FORMAT format);
};

} // namespace video
} // namespace irr
