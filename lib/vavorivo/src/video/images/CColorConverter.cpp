/*
 * Converts pixel data between encodings in three layers. forEachRow drives the row routines, which
 * turn file rows (bit-packed, palette-indexed or byte-ordered) into tightly packed output rows.
 * perPixel drives the per-pixel routines, and convert_viaFormat picks a direct routine for each
 * known format pair. convertPixels is the general entry: it uses convert_viaFormat for the pairs
 * canConvertViaFormat lists and otherwise decodes each pixel into an SColor with decodePixel and
 * encodes it again with encodePixel. No state is kept; every call works only on the buffers it is
 * given.
 */
#include "video/images/CColorConverter.h"

#include "video/images/PixelAccess.h"

#include <cstring>

namespace irr
{
namespace video
{

using namespace pixel;

namespace
{

// Walks the rows of a row routine: converts each input row into its output row (in order, or
// from the bottom up with flip) and skips the fill after every input row.
template <typename RowFn>
void forEachRow(const void* in, void* out, s32 height, size_t inRowBytes, size_t inFill, size_t outRowBytes, bool flip,
                RowFn convertRow)
{
    // A non-positive height or a null buffer converts nothing; the row routines rely on this
    // instead of checking the buffers themselves.
    if (!in || !out || height <= 0)
        return;
    const u8* src = static_cast<const u8*>(in);
    u8* base = static_cast<u8*>(out);
    for (s32 y = 0; y < height; ++y)
    {
        // With flip, input row 0 goes to output row height - 1: for height 4 the input rows land
        // at 3, 2, 1, 0.
        const s32 outRow = flip ? height - 1 - y : y;
        convertRow(src, base + size_t(outRow) * outRowBytes);
        // The fill is also skipped after the last row, but that pointer is never read.
        src += inRowBytes + inFill;
    }
}

inline u32 widen5(u32 c)
{
    // Repeats the top bits in the low ones so the full 5-bit range maps onto 0..255: 0x1F gives
    // 0xFF, 0x10 gives 0x84, and 0 stays 0.
    return (c << 3) | (c >> 2);
}

// Whole-pixel reorders of one 16-bit source.
inline void a1r5g5b5Channels(u16 p, u32& r, u32& g, u32& b)
{
    r = (p >> 10) & 0x1F;
    g = (p >> 5) & 0x1F;
    b = p & 0x1F;
}

inline u32 a1r5g5b5ToA8R8G8B8(u16 p)
{
    u32 r, g, b;
    a1r5g5b5Channels(p, r, g, b);
    // The single alpha bit becomes alpha 0xFF or 0, with no values in between.
    return ((p & 0x8000) ? 0xFF000000u : 0u) | (widen5(r) << 16) | (widen5(g) << 8) | widen5(b);
}

inline u16 r5g6b5ToA1R5G5B5(u16 p)
{
    // Red moves from bits 11-15 to 10-14, green drops its lowest bit to fit bits 5-9, blue stays,
    // and bit 15 marks the pixel opaque. So 0xFFFF stays 0xFFFF, and 0x0020 (only the lowest green
    // bit) becomes 0x8000.
    return static_cast<u16>(0x8000 | (((p >> 11) & 0x1F) << 10) | ((((p >> 5) & 0x3F) >> 1) << 5) | (p & 0x1F));
}

inline void storeRGB(u8* d, u32 r, u32 g, u32 b)
{
    d[0] = static_cast<u8>(r);
    d[1] = static_cast<u8>(g);
    d[2] = static_cast<u8>(b);
}

// Applies fn(source pixel pointer, destination pixel pointer) to n pixels of the given sizes.
template <typename Fn> void perPixel(const void* sP, s32 sN, size_t sBytes, void* dP, size_t dBytes, Fn fn)
{
    const u8* s = static_cast<const u8*>(sP);
    u8* d = static_cast<u8*>(dP);
    for (s32 i = 0; i < sN; ++i, s += sBytes, d += dBytes)
        fn(s, d);
}

void copyPixels(const void* sP, s32 sN, void* dP, size_t bytes)
{
    // Both sides have the same layout, so one byte copy of sN pixels is enough; a non-positive
    // count copies nothing.
    if (sN > 0)
        std::memcpy(dP, sP, size_t(sN) * bytes);
}

} // namespace

void CColorConverter::convert1BitTo16Bit(const void* in, void* out, s32 width, s32 height, s32 linepad, bool flip)
{
    if (width <= 0)
        return;
    // Input rows are rounded up to whole bytes: width 10 reads 2 bytes per row and leaves the last
    // 6 bits unused.
    forEachRow(in, out, height, (size_t(width) + 7) / 8, size_t(linepad), size_t(width) * 2, flip,
               [width](const u8* s, u8* d)
               {
                   for (s32 x = 0; x < width; ++x)
                   {
                       // Pixel x sits in byte x / 8, most significant bit first: x = 9 is bit 6 of
                       // byte 1.
                       const bool set = (s[x >> 3] >> (7 - (x & 7))) & 1;
                       store16(d + size_t(x) * 2, set ? 0xFFFF : 0x8000);
                   }
               });
}

void CColorConverter::convert4BitTo16Bit(const void* in, void* out, s32 width, s32 height, const u32* palette,
                                         s32 linepad, bool flip)
{
    if (!palette || width <= 0)
        return;
    forEachRow(in, out, height, (size_t(width) + 1) / 2, size_t(linepad), size_t(width) * 2, flip,
               [width, palette](const u8* s, u8* d)
               {
                   for (s32 x = 0; x < width; ++x)
                   {
                       // Even pixels take the high nibble and odd ones the low nibble of byte x /
                       // 2, so an index is always 0..15.
                       const u8 index = (x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4);
                       store16(d + size_t(x) * 2, packPaletteEntry(palette[index]));
                   }
               });
}

void CColorConverter::convert8BitTo16Bit(const void* in, void* out, s32 width, s32 height, const u32* palette,
                                         s32 linepad, bool flip)
{
    if (!palette || width <= 0)
        return;
    forEachRow(in, out, height, size_t(width), size_t(linepad), size_t(width) * 2, flip,
               [width, palette](const u8* s, u8* d)
               {
                   for (s32 x = 0; x < width; ++x)
                       store16(d + size_t(x) * 2, packPaletteEntry(palette[s[x]]));
               });
}

void CColorConverter::convert16BitTo16Bit(const void* in, void* out, s32 width, s32 height, s32 linepad, bool flip)
{
    if (width <= 0)
        return;
    // A negative fill counts as none and an odd count is rounded down: linepad 3 skips 2 bytes.
    const size_t fill = size_t(linepad > 0 ? linepad : 0) & ~size_t(1);
    forEachRow(in, out, height, size_t(width) * 2, fill, size_t(width) * 2, flip,
               [width](const u8* s, u8* d)
               {
                   for (s32 x = 0; x < width; ++x)
                       store16(d + size_t(x) * 2, readLE16(s + size_t(x) * 2));
               });
}

void CColorConverter::convert24BitTo24Bit(const void* in, void* out, s32 width, s32 height, s32 linepad, bool flip,
                                          bool bgr)
{
    if (width <= 0)
        return;
    const size_t rowBytes = size_t(width) * 3;
    forEachRow(in, out, height, rowBytes, size_t(linepad), rowBytes, flip,
               [rowBytes, bgr](const u8* s, u8* d)
               {
                   if (!bgr)
                   {
                       // Without the swap the row layout is the same on both sides, so the row is
                       // copied as bytes.
                       std::memcpy(d, s, rowBytes);
                       return;
                   }
                   for (size_t i = 0; i < rowBytes; i += 3)
                       storeRGB(d + i, s[i + 2], s[i + 1], s[i]);
               });
}

void CColorConverter::convert32BitTo32Bit(const void* in, void* out, s32 width, s32 height, s32 linepad, bool flip)
{
    if (width <= 0)
        return;
    const size_t rowBytes = size_t(width) * 4;
    // The fill is multiplied by 4, so linepad counts 32-bit words rather than bytes; a negative
    // value counts as none.
    forEachRow(in, out, height, rowBytes, size_t(linepad > 0 ? linepad : 0) * 4, rowBytes, flip,
               [width](const u8* s, u8* d)
               {
                   for (s32 x = 0; x < width; ++x)
                       store32(d + size_t(x) * 4, readLE32(s + size_t(x) * 4));
               });
}

void CColorConverter::convert_A1R5G5B5toR8G8B8(const void* sP, s32 sN, void* dP)
{
    perPixel(sP, sN, 2, dP, 3,
             [](const u8* s, u8* d)
             {
                 u32 r, g, b;
                 a1r5g5b5Channels(load16(s), r, g, b);
                 // The 5-bit channels are only shifted, not widened, so 0x1F gives 0xF8. Blue is
                 // stored first.
                 storeRGB(d, b << 3, g << 3, r << 3);
             });
}

void CColorConverter::convert_A1R5G5B5toB8G8R8(const void* sP, s32 sN, void* dP)
{
    perPixel(sP, sN, 2, dP, 3,
             [](const u8* s, u8* d)
             {
                 u32 r, g, b;
                 a1r5g5b5Channels(load16(s), r, g, b);
                 // Red is stored first, the byte order ECF_R8G8B8 uses in decodePixel; that is why
                 // convert_viaFormat sends A1R5G5B5 to R8G8B8 through this routine.
                 storeRGB(d, r << 3, g << 3, b << 3);
             });
}

void CColorConverter::convert_A1R5G5B5toA8R8G8B8(const void* sP, s32 sN, void* dP)
{
    // Channels are widened through widen5, unlike in the 3-byte routines above, so full white
    // gives 0xFFFFFFFF.
    perPixel(sP, sN, 2, dP, 4, [](const u8* s, u8* d) { store32(d, a1r5g5b5ToA8R8G8B8(load16(s))); });
}

void CColorConverter::convert_A1R5G5B5toA1R5G5B5(const void* sP, s32 sN, void* dP)
{
    copyPixels(sP, sN, dP, 2);
}

void CColorConverter::convert_R5G6B5toR8G8B8(const void* sP, s32 sN, void* dP)
{
    perPixel(sP, sN, 2, dP, 3,
             [](const u8* s, u8* d)
             {
                 const u16 p = load16(s);
                 // Green has 6 bits and so shifts by 2, while red and blue shift by 3: 0xFFFF
                 // gives 248, 252, 248.
                 storeRGB(d, ((p >> 11) & 0x1F) << 3, ((p >> 5) & 0x3F) << 2, (p & 0x1F) << 3);
             });
}

void CColorConverter::convert_R5G6B5toA1R5G5B5(const void* sP, s32 sN, void* dP)
{
    perPixel(sP, sN, 2, dP, 2, [](const u8* s, u8* d) { store16(d, r5g6b5ToA1R5G5B5(load16(s))); });
}

void CColorConverter::convert_R5G6B5toB8G8R8(const void* sP, s32 sN, void* dP)
{
    perPixel(sP, sN, 2, dP, 3,
             [](const u8* s, u8* d)
             {
                 const u16 p = load16(s);
                 storeRGB(d, (p & 0x1F) << 3, ((p >> 5) & 0x3F) << 2, ((p >> 11) & 0x1F) << 3);
             });
}

void CColorConverter::convert_R8G8B8toR8G8B8(const void* sP, s32 sN, void* dP)
{
    copyPixels(sP, sN, dP, 3);
}

void CColorConverter::convert_R8G8B8toB8G8R8(const void* sP, s32 sN, void* dP)
{
    // The run is handed over as a single row of sN pixels, height 1, with the byte swap on.
    convert24BitTo24Bit(sP, dP, sN, 1, 0, false, true);
}

void CColorConverter::convert_A8R8G8B8toR8G8B8(const void* sP, s32 sN, void* dP)
{
    perPixel(sP, sN, 4, dP, 3,
             [](const u8* s, u8* d)
             {
                 const u32 v = load32(s);
                 storeRGB(d, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
             });
}

void CColorConverter::convert_A8R8G8B8toB8G8R8(const void* sP, s32 sN, void* dP)
{
    perPixel(sP, sN, 4, dP, 3,
             [](const u8* s, u8* d)
             {
                 const u32 v = load32(s);
                 storeRGB(d, v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
             });
}

void CColorConverter::convert_A8R8G8B8toA8R8G8B8(const void* sP, s32 sN, void* dP)
{
    copyPixels(sP, sN, dP, 4);
}

void CColorConverter::convert_viaFormat(const void* sP, ECOLOR_FORMAT sF, s32 sN, void* dP, ECOLOR_FORMAT dF)
{
    // Null buffers or a non-positive count leave the destination untouched; unknown pairs fall
    // through the defaults below and do the same.
    if (!sP || !dP || sN <= 0)
        return;
    switch (sF)
    {
    case ECF_A1R5G5B5:
        switch (dF)
        {
        case ECF_A1R5G5B5:
            convert_A1R5G5B5toA1R5G5B5(sP, sN, dP);
            break;
        case ECF_R5G6B5:
            perPixel(sP, sN, 2, dP, 2,
                     [](const u8* s, u8* d)
                     {
                         const u16 p = load16(s);
                         // Mask 0x7FE0 keeps red and green, and the shift moves them up one bit,
                         // so green becomes 6 bits with a zero low bit. The alpha bit is dropped:
                         // 0xFFFF gives 0xFFDF.
                         store16(d, static_cast<u16>((p & 0x1F) | ((p & 0x7FE0) << 1)));
                     });
            break;
        case ECF_R8G8B8:
            // ECF_R8G8B8 holds red in the first byte, and this routine writes red there.
            convert_A1R5G5B5toB8G8R8(sP, sN, dP);
            break;
        case ECF_A8R8G8B8:
            convert_A1R5G5B5toA8R8G8B8(sP, sN, dP);
            break;
        default:
            break;
        }
        break;
    case ECF_R5G6B5:
        switch (dF)
        {
        case ECF_A1R5G5B5:
            convert_R5G6B5toA1R5G5B5(sP, sN, dP);
            break;
        case ECF_R5G6B5:
            copyPixels(sP, sN, dP, 2);
            break;
        case ECF_R8G8B8:
            convert_R5G6B5toR8G8B8(sP, sN, dP);
            break;
        case ECF_A8R8G8B8:
            perPixel(sP, sN, 2, dP, 4,
                     [](const u8* s, u8* d)
                     {
                         const u32 p = load16(s);
                         // Each channel lands at the top of its byte without widening. Red goes to
                         // bits 19-23, green to 10-15 and blue to 3-7, so 0xFFFF gives 0xFFF8FCF8.
                         store32(d, 0xFF000000u | (((p >> 11) & 0x1F) << 19) | (((p >> 5) & 0x3F) << 10) |
                                        ((p & 0x1F) << 3));
                     });
            break;
        default:
            break;
        }
        break;
    case ECF_R8G8B8:
        switch (dF)
        {
        case ECF_A1R5G5B5:
            perPixel(sP, sN, 3, dP, 2,
                     [](const u8* s, u8* d) {
                         // Each byte keeps its top 5 bits, with s[0] as red; bit 15 makes the
                         // result opaque.
                         store16(d, static_cast<u16>(0x8000 | ((s[0] >> 3) << 10) | ((s[1] >> 3) << 5) | (s[2] >> 3)));
                     });
            break;
        case ECF_R5G6B5:
            perPixel(sP, sN, 3, dP, 2,
                     [](const u8* s, u8* d)
                     { store16(d, static_cast<u16>(((s[0] >> 3) << 11) | ((s[1] >> 2) << 5) | (s[2] >> 3))); });
            break;
        case ECF_R8G8B8:
            convert_R8G8B8toR8G8B8(sP, sN, dP);
            break;
        case ECF_A8R8G8B8:
            perPixel(sP, sN, 3, dP, 4,
                     [](const u8* s, u8* d) { store32(d, 0xFF000000u | (u32(s[0]) << 16) | (u32(s[1]) << 8) | s[2]); });
            break;
        default:
            break;
        }
        break;
    case ECF_A8R8G8B8:
        switch (dF)
        {
        case ECF_A1R5G5B5:
            perPixel(sP, sN, 4, dP, 2,
                     [](const u8* s, u8* d)
                     {
                         const u32 v = load32(s);
                         // Only the top bit of alpha survives, so alpha 0x80 and above gives an
                         // opaque pixel. Each colour keeps its top 5 bits: 0xFFFFFFFF gives
                         // 0xFFFF.
                         store16(d, static_cast<u16>(((v & 0x80000000u) >> 16) | ((v & 0xF80000) >> 9) |
                                                     ((v & 0xF800) >> 6) | ((v & 0xF8) >> 3)));
                     });
            break;
        case ECF_R5G6B5:
            perPixel(sP, sN, 4, dP, 2,
                     [](const u8* s, u8* d)
                     {
                         const u32 v = load32(s);
                         // Red keeps 5 bits, green 6 and blue 5; alpha is dropped.
                         store16(d, static_cast<u16>((((v >> 16) & 0xF8) << 8) | (((v >> 8) & 0xFC) << 3) |
                                                     ((v & 0xF8) >> 3)));
                     });
            break;
        case ECF_R8G8B8:
            convert_A8R8G8B8toR8G8B8(sP, sN, dP);
            break;
        case ECF_A8R8G8B8:
            convert_A8R8G8B8toA8R8G8B8(sP, sN, dP);
            break;
        case ECF_R8G8B8A8:
            // decodePixel reads this layout back with (v >> 8) | (v << 24), which moves the low
            // byte up to alpha.
            perPixel(sP, sN, 4, dP, 4, [](const u8* s, u8* d) { store32(d, rotateLeft8(load32(s))); });
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool CColorConverter::canConvertViaFormat(ECOLOR_FORMAT sF, ECOLOR_FORMAT dF)
{
    // These are exactly the pairs convert_viaFormat handles: all 16 among the four classic formats
    // plus A8R8G8B8 to R8G8B8A8, 17 in all.
    const bool srcKnown = sF == ECF_A1R5G5B5 || sF == ECF_R5G6B5 || sF == ECF_R8G8B8 || sF == ECF_A8R8G8B8;
    const bool dstKnown = dF == ECF_A1R5G5B5 || dF == ECF_R5G6B5 || dF == ECF_R8G8B8 || dF == ECF_A8R8G8B8;
    return (srcKnown && dstKnown) || (sF == ECF_A8R8G8B8 && dF == ECF_R8G8B8A8);
}

void CColorConverter::convertPixels(const void* sP, ECOLOR_FORMAT sF, s32 sN, void* dP, ECOLOR_FORMAT dF)
{
    // The direct routines come first because they avoid building an SColor per pixel;
    // convert_viaFormat checks the buffers and the count itself.
    if (canConvertViaFormat(sF, dF))
    {
        convert_viaFormat(sP, sF, sN, dP, dF);
        return;
    }
    if (!sP || !dP)
        return;
    // The step sizes come from each format, so source and destination pixels may differ in size;
    // perPixel does nothing for a non-positive count.
    perPixel(sP, sN, bytesPerPixel(sF), dP, bytesPerPixel(dF),
             [sF, dF](const u8* s, u8* d) { encodePixel(decodePixel(s, sF), d, dF); });
}

SColor CColorConverter::decodePixel(const void* p, ECOLOR_FORMAT format)
{
    const u8* b = static_cast<const u8*>(p);
    switch (format)
    {
    case ECF_A1R5G5B5:
        // Unlike the direct 3-byte routines, this path widens each 5-bit channel.
        return SColor(a1r5g5b5ToA8R8G8B8(load16(b)));
    case ECF_R5G6B5:
    {
        const u16 v = load16(b);
        // The 5- and 6-bit channels are shifted, not widened: 0xFFFF decodes to 248, 252, 248 at
        // alpha 255.
        return SColor(255, ((v >> 11) & 0x1F) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
    }
    case ECF_R8G8B8:
        return SColor(255, b[0], b[1], b[2]);
    case ECF_A8R8G8B8:
        return SColor(load32(b));
    case ECF_R8G8B8A8:
    {
        const u32 v = load32(b);
        // The pixel holds alpha in its lowest byte; rotating right by 8 brings it to the top,
        // giving 0xAARRGGBB.
        return SColor((v >> 8) | (v << 24));
    }
    case ECF_A8:
        // A8 carries no colour, so the result is black with the stored alpha.
        return SColor(b[0], 0, 0, 0);
    }
    // Formats not listed decode as transparent black.
    return SColor(0, 0, 0, 0);
}

void CColorConverter::encodePixel(const SColor& color, void* p, ECOLOR_FORMAT format)
{
    u8* b = static_cast<u8*>(p);
    switch (format)
    {
    case ECF_A1R5G5B5:
        store16(b, color.toA1R5G5B5());
        break;
    case ECF_R5G6B5:
        store16(b, color.toR5G6B5());
        break;
    case ECF_R8G8B8:
        storeRGB(b, color.getRed(), color.getGreen(), color.getBlue());
        break;
    case ECF_A8R8G8B8:
        store32(b, color.toARGB());
        break;
    case ECF_R8G8B8A8:
        store32(b, rotateLeft8(color.toARGB()));
        break;
    case ECF_A8:
        // For A8 only alpha is stored; the colour channels are discarded.
        b[0] = static_cast<u8>(color.getAlpha());
        break;
    }
}

} // namespace video
} // namespace irr
