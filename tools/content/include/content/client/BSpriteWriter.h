// The community client's sprite descriptions (".bsprite", version 991): modules cut from one
// picture, frames placing modules at offsets, and (none here) animations.
#pragma once

#include <string>
#include <vector>

namespace content
{

struct BSpriteModule
{
    int x = 0, y = 0, width = 0, height = 0;
};

struct BSpriteFrameModule
{
    int module = 0; //!< 0 to 1023
    int x = 0, y = 0;
    int flags = 0; //!< bit 0 mirror horizontally, bit 1 vertically, bit 2 rotate
};

struct BSpriteFrame
{
    std::vector<BSpriteFrameModule> modules; //!< at most 255
    //! The frame's rectangle, each value kept to its low 8 bits as the client reads it.
    int x = 0, y = 0, width = 0, height = 0;
};

//! The description with flags 0x10 | 0x20 | 0x400 (module sizes, module positions, 6-byte frame
//! modules). Throws std::invalid_argument for a value that does not fit its field or a frame
//! module naming a module that does not exist.
std::string WriteBSprite(const std::vector<BSpriteModule>& modules, const std::vector<BSpriteFrame>& frames);

} // namespace content
