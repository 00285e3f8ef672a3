/*
 * Writes a sprite made of plain 16-bit modules, a flat list of frame modules, frames that index
 * into that list, one byte per frame rectangle value, and no animations. The version and flag word
 * are fixed.
 */
#include "content/client/BSpriteWriter.h"
#include "content/ByteWriter.h"

#include <stdexcept>

namespace content
{

std::string WriteBSprite(const std::vector<BSpriteModule>& modules, const std::vector<BSpriteFrame>& frames)
{
    ByteWriter out;
    out.u16(991).u32(0x10 | 0x20 | 0x400).u16(static_cast<long long>(modules.size()));
    for (const BSpriteModule& m : modules)
        out.s16(m.x).s16(m.y).u16(m.width).u16(m.height);

    long long frameModules = 0;
    for (const BSpriteFrame& f : frames)
        frameModules += static_cast<long long>(f.modules.size());
    out.u16(frameModules);
    for (const BSpriteFrame& f : frames)
        for (const BSpriteFrameModule& fm : f.modules)
        {
            // A module number has ten bits. The low eight go in their own byte and the top two go
            // into bits 6 and 7 of the flags byte, which leaves four bits for flags. Example:
            // module 700 (0x2BC) writes 0xBC and adds 0x80 to its flags.
            if (fm.module < 0 || fm.module >= static_cast<int>(modules.size()) || fm.module > 0x3FF)
                throw std::invalid_argument("frame module names module " + std::to_string(fm.module) + " of " +
                                            std::to_string(modules.size()));
            if (fm.flags < 0 || fm.flags > 0x0F)
                throw std::invalid_argument("frame module flags out of range");
            out.u8(fm.module & 0xFF).s16(fm.x).s16(fm.y).u8(fm.flags | ((fm.module >> 8) << 6));
        }

    out.u16(static_cast<long long>(frames.size()));
    long long first = 0;
    for (const BSpriteFrame& f : frames)
    {
        if (f.modules.size() > 255)
            throw std::invalid_argument("a frame holds more than 255 modules");
        // Each frame gives its module count and the index of its first module in the flat list,
        // found by counting the modules of the frames before it.
        out.u8(static_cast<long long>(f.modules.size())).u8(0).s16(first);
        first += static_cast<long long>(f.modules.size());
    }
    // Only the low byte of each rectangle value is kept.
    for (const BSpriteFrame& f : frames)
        for (int v : {f.x, f.y, f.width, f.height})
            out.u8(v & 0xFF);

    out.u16(0); // animation frames
    out.u16(0); // animations
    return out.bytes();
}

} // namespace content
