/*
 * Turns a sprite description into its binary record, and joins several records into one pack.
 * NarrowestWidths looks at the values actually present and decides which fields need the wider
 * encoding, then returns the flag word. EncodeSprite writes every field at the width those flags
 * select. A sprite should therefore pass through NarrowestWidths before EncodeSprite, or a value
 * too large for a narrow field is written at the narrow width. EncodeSpritePack takes records that
 * are already encoded and puts an offset table in front of them.
 */
#include "content/SpritePackWriter.h"

#include "content/ByteWriter.h"

namespace content
{

namespace
{
// Every rectangle uses one width for all four values, with a signed position and an unsigned size,
// narrow or wide as the caller's flag says.
void WriteRect(ByteWriter& out, bool wide, const SpriteRectDesc& r)
{
    out.s(wide, r.x).s(wide, r.y).u(wide, r.width).u(wide, r.height);
}
bool FitsS8(int v)
{
    return v >= -0x80 && v <= 0x7F;
}

// A rectangle fits the narrow form when its corner fits a signed byte and its size fits an
// unsigned byte, which matches what WriteRect writes.
bool FitsRect8(const SpriteRectDesc& r)
{
    return FitsS8(r.x) && FitsS8(r.y) && r.width <= 0xFF && r.height <= 0xFF;
}
} // namespace

// Starts from the caller's flags with every width bit cleared, so an earlier choice never lingers.
// It keeps layout bits such as SPRITE_SKIP_FRAME_RC and SPRITE_FRAME_RC2, because they decide
// which rectangles exist.
unsigned int NarrowestWidths(const SpriteDesc& sprite)
{
    const unsigned int widthBits = SPRITE_MODULES_XY | SPRITE_MODULES_WH_SHORT | SPRITE_MODULES_XY_SHORT |
                                   SPRITE_FM_OFF_SHORT | SPRITE_NFM_SHORT | SPRITE_FM_INDEX_SHORT |
                                   SPRITE_AF_OFF_SHORT | SPRITE_AFRAMES_SHORT;
    unsigned int f = sprite.flags & ~widthBits;
    for (const SpriteModuleDesc& m : sprite.modules)
    {
        if (m.width > 0xFF || m.height > 0xFF)
            f |= SPRITE_MODULES_WH_SHORT;
        // An offset of zero needs no field at all, so an offset bit appears only when some module
        // is moved. Example: a module at (-5, 3) asks for SPRITE_MODULES_XY, and another at (200,
        // 0) asks for SPRITE_MODULES_XY_SHORT.
        if (m.x != 0 || m.y != 0)
            f |= (FitsS8(m.x) && FitsS8(m.y)) ? SPRITE_MODULES_XY : SPRITE_MODULES_XY_SHORT;
    }
    // The wide offset form beats the narrow one, since EncodeSprite tests SPRITE_MODULES_XY_SHORT
    // first. Clearing the narrow bit keeps the flag word unambiguous.
    if (f & SPRITE_MODULES_XY_SHORT)
        f &= ~SPRITE_MODULES_XY;
    for (const SpriteFModuleDesc& fm : sprite.fmodules)
    {
        if (fm.index > 0xFF)
            f |= SPRITE_FM_INDEX_SHORT;
        if (!FitsS8(fm.x) || !FitsS8(fm.y))
            f |= SPRITE_FM_OFF_SHORT;
    }
    for (const SpriteFrameDesc& fr : sprite.frames)
    {
        if (fr.fmoduleCount > 0xFF)
            f |= SPRITE_NFM_SHORT;
        // Frame rectangles, second rectangles and frame-module offsets all share
        // SPRITE_FM_OFF_SHORT, so one oversized value widens all of them. Rectangles that the
        // layout bits leave out are not checked.
        if ((!(f & SPRITE_SKIP_FRAME_RC) && !FitsRect8(fr.rect)) || ((f & SPRITE_FRAME_RC2) && !FitsRect8(fr.rect2)))
            f |= SPRITE_FM_OFF_SHORT;
    }
    // These rectangles are written unsigned, so only the upper limit is tested.
    for (const SpriteRectDesc& r : sprite.fmoduleRects)
        if (r.x > 0xFF || r.y > 0xFF || r.width > 0xFF || r.height > 0xFF)
            f |= SPRITE_FM_OFF_SHORT;
    for (const SpriteAFrameDesc& af : sprite.aframes)
    {
        if (af.frame > 0xFF)
            f |= SPRITE_AFRAMES_SHORT;
        if (!FitsS8(af.x) || !FitsS8(af.y))
            f |= SPRITE_AF_OFF_SHORT;
    }
    // Animation lengths share SPRITE_AFRAMES_SHORT with the frame numbers of the animation frames.
    for (const SpriteAnimDesc& an : sprite.anims)
        if (an.aframeCount > 0xFF)
            f |= SPRITE_AFRAMES_SHORT;
    return f;
}

// Writes the flags exactly as found in sprite.flags, width bits included. A section whose flag is
// absent is left out entirely, and a reader needs the same flags to know the layout.
std::string EncodeSprite(const SpriteDesc& sprite)
{
    const unsigned int f = sprite.flags;
    ByteWriter out;
    out.u16(sprite.version).u32(f);

    if (f & SPRITE_MODULES)
    {
        out.u16(static_cast<long long>(sprite.modules.size()));
        for (const SpriteModuleDesc& m : sprite.modules)
        {
            // Every module begins with a zero byte.
            out.u8(0);
            // When neither offset bit is set, this module gets no offset field.
            if (f & SPRITE_MODULES_XY_SHORT)
                out.s16(m.x).s16(m.y);
            else if (f & SPRITE_MODULES_XY)
                out.s8(m.x).s8(m.y);
            out.u(f & SPRITE_MODULES_WH_SHORT, m.width).u(f & SPRITE_MODULES_WH_SHORT, m.height);
        }
    }

    if (f & SPRITE_FRAMES)
    {
        const bool wide = f & SPRITE_FM_OFF_SHORT;
        out.u16(static_cast<long long>(sprite.fmodules.size()));
        for (const SpriteFModuleDesc& fm : sprite.fmodules)
        {
            out.u(f & SPRITE_FM_INDEX_SHORT, fm.index).s(wide, fm.x).s(wide, fm.y);
            if (f & SPRITE_FM_EXTRA_BYTE)
                out.u8(0);
            out.u8(fm.flags);
        }
        // SPRITE_FRAME_EXTRA adds both the rectangle list and one extra byte per frame.
        if (f & SPRITE_FRAME_EXTRA)
        {
            out.u16(static_cast<long long>(sprite.fmoduleRects.size()));
            for (const SpriteRectDesc& r : sprite.fmoduleRects)
                out.u(wide, r.x).u(wide, r.y).u(wide, r.width).u(wide, r.height);
        }
        out.u16(static_cast<long long>(sprite.frames.size()));
        for (const SpriteFrameDesc& fr : sprite.frames)
        {
            out.u(f & SPRITE_NFM_SHORT, fr.fmoduleCount).u16(fr.firstFModule);
            if (f & SPRITE_FRAME_EXTRA)
                out.u8(fr.extra);
        }
        // All frame rectangles follow the frame list as one block in frame order, then the
        // optional second rectangles as another block.
        if (!(f & SPRITE_SKIP_FRAME_RC))
            for (const SpriteFrameDesc& fr : sprite.frames)
                WriteRect(out, wide, fr.rect);
        if (f & SPRITE_FRAME_RC2)
            for (const SpriteFrameDesc& fr : sprite.frames)
                WriteRect(out, wide, fr.rect2);
    }

    if (f & SPRITE_ANIMS)
    {
        const bool wide = f & SPRITE_AF_OFF_SHORT;
        const bool wideFrames = f & SPRITE_AFRAMES_SHORT;
        out.u16(static_cast<long long>(sprite.aframes.size()));
        for (const SpriteAFrameDesc& af : sprite.aframes)
            out.u(wideFrames, af.frame).u8(af.time).s(wide, af.x).s(wide, af.y).u8(af.flags);
        out.u16(static_cast<long long>(sprite.anims.size()));
        for (const SpriteAnimDesc& an : sprite.anims)
        {
            out.u(wideFrames, an.aframeCount);
            // With SPRITE_NO_AF_START each animation carries only its length and not its first
            // animation frame.
            if (!(f & SPRITE_NO_AF_START))
                out.u16(an.firstAFrame);
        }
    }
    return out.bytes();
}

// Offsets count from the start of the record data, not from the start of the pack. Example:
// records of 10 and 4 bytes get offsets 0 and 10.
std::string EncodeSpritePack(const std::vector<std::string>& entries)
{
    ByteWriter out;
    out.s16(static_cast<long long>(entries.size()));
    long long offset = 0;
    for (const std::string& entry : entries)
    {
        out.u32(offset);
        offset += static_cast<long long>(entry.size());
    }
    for (const std::string& entry : entries)
        out.raw(entry);
    return out.bytes();
}

} // namespace content
