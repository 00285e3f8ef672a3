/*
 * Edits the pixels of a 16-bit A1R5G5B5 or 32-bit A8R8G8B8 texture in place. A colour key clears
 * every pixel matching a key colour and makes all others opaque. A normal map turns each pixel's
 * height into a normal, computed from its neighbours' heights. Both edits go through lockForEdit,
 * which checks the format and locks the texture. Each unlocks the texture when done, and the
 * normal map also regenerates the mip levels.
 */
#include "video/TextureEffects.h"

#include "CoreString.h"
#include "ITexture.h"
#include "MemHint.h"
#include "OsServices.h"
#include "Vector3d.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{
//! Height of a 16-bit A1R5G5B5 pixel: the average of its three fields scaled to 8 bits.
s32 height16(u16 p)
{
    // Example: 0x7FFF has all three fields at 31, each scaled to 248, so the height is 248.
    return ((((p >> 10) & 0x1F) * 8) + (((p >> 5) & 0x1F) * 8) + ((p & 0x1F) * 8)) / 3;
}

//! Height of a 32-bit A8R8G8B8 pixel: its red byte.
s32 height32(u32 p)
{
    return static_cast<s32>((p >> 16) & 0xFF);
}

u32 normalByte(f32 v)
{
    // Maps [-1, 1] onto bytes: -1 gives 0, 0 gives 127 (127.5 truncated), 1 gives 255.
    return static_cast<u32>((v * 0.5f + 0.5f) * 255.f);
}
//! Locks a 16-bit A1R5G5B5 or 32-bit A8R8G8B8 texture for an edit named in the log lines; null,
//! with an error logged, for any other format or when the lock fails.
void* lockForEdit(ITexture* texture, const char* edit)
{
    if (!texture)
        return nullptr;
    const ECOLOR_FORMAT format = texture->getColorFormat();
    core::stringc line;
    // The format is checked before locking, so this failure leaves nothing to unlock.
    if (format != ECF_A1R5G5B5 && format != ECF_A8R8G8B8)
    {
        line = "Error: Unsupported texture color format for making ";
        line += edit;
        line += ".";
        os::Printer::log(line.c_str(), ELL_ERROR);
        return nullptr;
    }
    void* data = texture->lock();
    if (!data)
    {
        line = "Could not lock texture for making ";
        line += edit;
        line += ".";
        os::Printer::log(line.c_str(), ELL_ERROR);
    }
    return data;
}
} // namespace

void makeColorKeyInTexture(ITexture* texture, const SColor* color, const core::position2d<s32>* position)
{
    void* data = lockForEdit(texture, "color key channel");
    if (!data)
        return;
    const ECOLOR_FORMAT format = texture->getColorFormat();

    const u32 bytesPerPixel = format == ECF_A1R5G5B5 ? 2 : 4;
    // Rows are measured by the pitch, so any padding past the width is swept with the pixels.
    const u32 rowPixels = texture->getPitch() / bytesPerPixel;
    const core::dimension2d<s32>& size = texture->getSize();
    const u32 rows = size.Height > 0 ? static_cast<u32>(size.Height) : 0;
    // The texture is already locked, so this early exit must unlock it.
    if (position && (position->X < 0 || position->Y < 0 || position->X >= size.Width ||
                     static_cast<u32>(position->X) >= rowPixels || position->Y >= size.Height))
    {
        // The key pixel must lie inside the texture; anything else would read outside its pixels.
        texture->unlock();
        os::Printer::log("Color key position is outside the texture.", ELL_ERROR);
        return;
    }
    const u32 keyIndex = position ? static_cast<u32>(position->Y) * rowPixels + static_cast<u32>(position->X) : 0;
    const u32 count = rowPixels * rows;

    if (format == ECF_A1R5G5B5)
    {
        u16* p = static_cast<u16*>(data);
        // The alpha bit is set on the key and on each pixel before comparing, so alpha never
        // decides a match. A match becomes 0, fully transparent; every other pixel is forced
        // opaque.
        const u16 key = static_cast<u16>((position ? p[keyIndex] : color->toA1R5G5B5()) | 0x8000);
        for (u32 i = 0; i < count; ++i)
            p[i] = (p[i] | 0x8000) == key ? 0 : static_cast<u16>(p[i] | 0x8000);
    }
    else
    {
        u32* p = static_cast<u32*>(data);
        // The same rule in 32 bits: the alpha byte is forced to 0xFF for the comparison and for
        // every kept pixel.
        const u32 key = (position ? p[keyIndex] : color->toARGB()) | 0xFF000000u;
        for (u32 i = 0; i < count; ++i)
            p[i] = (p[i] | 0xFF000000u) == key ? 0 : (p[i] | 0xFF000000u);
    }
    texture->unlock();
}

void makeNormalMapInTexture(ITexture* texture, f32 amplitude)
{
    void* data = lockForEdit(texture, "normal map");
    if (!data)
        return;
    const ECOLOR_FORMAT format = texture->getColorFormat();

    const bool wide = format == ECF_A8R8G8B8;
    const core::dimension2d<s32>& size = texture->getSize();
    const s32 w = size.Width;
    const s32 h = size.Height;
    const s32 rowPixels = static_cast<s32>(texture->getPitch() / (wide ? 4u : 2u));
    // An empty texture or a zero pitch skips the work but still unlocks and regenerates mip
    // levels.
    if (w > 0 && h > 0 && rowPixels > 0)
    {
        const f32 a = amplitude / 255.f;
        const u32 bytes = static_cast<u32>(rowPixels) * static_cast<u32>(h) * (wide ? 4u : 2u);
        // Heights are read from a copy because the writes below overwrite pixels whose neighbours
        // still need their original heights.
        u8* copy = new (MemHint(0)) u8[bytes];
        std::memcpy(copy, data, bytes);
        const u16* in16 = reinterpret_cast<const u16*>(copy);
        const u32* in32 = reinterpret_cast<const u32*>(copy);
        auto heightAt = [&](s32 x, s32 y)
        {
            // Neighbours wrap across the edges, so the map tiles; columns wrap at the row length
            // from the pitch.
            if (x < 0)
                x = rowPixels - 1;
            else if (x >= rowPixels)
                x = 0;
            if (y < 0)
                y = h - 1;
            else if (y >= h)
                y = 0;
            const u32 i = static_cast<u32>(y * rowPixels + x);
            return wide ? height32(in32[i]) : height16(in16[i]);
        };

        for (s32 x = 0; x < rowPixels; ++x)
        {
            for (s32 y = 0; y < h; ++y)
            {
                // Dividing the amplitude by 255 makes a full 0-to-255 height step worth the
                // amplitude. The horizontal tangent pairs the left-minus-right height difference
                // with a width-to-height ratio.
                const core::vector3df u(-2.f * f32(w) / f32(h), a * f32(heightAt(x - 1, y) - heightAt(x + 1, y)), 0.f);
                // The vertical height difference is taken downward-minus-upward for 32-bit
                // textures and upward-minus-downward for 16-bit ones.
                const f32 d = wide ? a * f32(heightAt(x, y + 1) - heightAt(x, y - 1))
                                   : a * f32(heightAt(x, y - 1) - heightAt(x, y + 1));
                const core::vector3df v(0.f, d, -2.f * f32(h) / f32(w));
                // The normal is the cross product of the two tangents, normalised unless it has
                // zero length.
                core::vector3df n = u.crossProduct(v);
                const f32 length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
                if (length != 0.f)
                    n = n / length;

                // X goes to red, Z to green and Y to blue.
                const u32 red = normalByte(n.X);
                const u32 green = normalByte(n.Z);
                const u32 blue = normalByte(n.Y);
                const u32 i = static_cast<u32>(y * rowPixels + x);
                if (wide)
                    static_cast<u32*>(data)[i] = (u32(heightAt(x, y)) << 24) | (red << 16) | (green << 8) | blue;
                else
                    static_cast<u16*>(data)[i] =
                        static_cast<u16>(0x8000 | ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
            }
        }
        delete[] copy;
    }
    texture->unlock();
    // Level 0 changed, so the smaller levels are rebuilt after unlocking.
    texture->regenerateMipMapLevels();
}

} // namespace video
} // namespace irr
