// Writer of sprite packs (".bar"): sprite entries of version 0x05DF, encoded with the field widths
// and sections their flag word selects, and the pack that indexes them.
#pragma once

#include <string>
#include <vector>

namespace content
{

// Flag word bits of a sprite entry.
enum : unsigned int
{
    SPRITE_MODULES = 0x1,
    SPRITE_MODULES_XY = 0x2,
    SPRITE_MODULES_WH_SHORT = 0x10,
    SPRITE_MODULES_XY_SHORT = 0x20,
    SPRITE_FRAMES = 0x100,
    SPRITE_FM_OFF_SHORT = 0x400,
    SPRITE_NFM_SHORT = 0x800,
    SPRITE_SKIP_FRAME_RC = 0x1000,
    SPRITE_FRAME_RC2 = 0x2000,
    SPRITE_FM_EXTRA_BYTE = 0x4000,
    SPRITE_FRAME_EXTRA = 0x8000,
    SPRITE_ANIMS = 0x10000,
    SPRITE_NO_AF_START = 0x20000,
    SPRITE_AF_OFF_SHORT = 0x40000,
    SPRITE_AFRAMES_SHORT = 0x80000,
    SPRITE_FM_INDEX_SHORT = 0x100000
};

struct SpriteRectDesc
{
    int x = 0, y = 0, width = 0, height = 0;
};

//! A module is a rectangle of the texture.
using SpriteModuleDesc = SpriteRectDesc;

struct SpriteFModuleDesc
{
    //! A module, or a frame when flags has 0x10.
    int index = 0;
    int x = 0, y = 0;
    int flags = 0;
};

struct SpriteFrameDesc
{
    int fmoduleCount = 0;
    int firstFModule = 0;
    SpriteRectDesc rect;
    SpriteRectDesc rect2;
    //! Written with SPRITE_FRAME_EXTRA.
    int extra = 0;
};

struct SpriteAFrameDesc
{
    int frame = 0;
    //! In thirtieths of a second.
    int time = 0;
    int x = 0, y = 0;
    int flags = 0;
};

struct SpriteAnimDesc
{
    int aframeCount = 0;
    //! Not written with SPRITE_NO_AF_START.
    int firstAFrame = 0;
};

struct SpriteDesc
{
    int version = 0x05DF;
    unsigned int flags = 0;
    std::vector<SpriteModuleDesc> modules;
    std::vector<SpriteFModuleDesc> fmodules;
    //! The rectangle list written after the frame modules with SPRITE_FRAME_EXTRA.
    std::vector<SpriteRectDesc> fmoduleRects;
    std::vector<SpriteFrameDesc> frames;
    std::vector<SpriteAFrameDesc> aframes;
    std::vector<SpriteAnimDesc> anims;
};

//! One sprite entry. Sections whose flag is clear are not written; a value that does not fit the
//! width its flags give throws std::invalid_argument.
std::string EncodeSprite(const SpriteDesc& sprite);

//! The sprite's flags with the width bits set to the narrowest that hold every value of the
//! sections its flags select (module positions are written when any is not at 0).
unsigned int NarrowestWidths(const SpriteDesc& sprite);

//! The pack: entry count, the entries' offsets, the entries back to back.
std::string EncodeSpritePack(const std::vector<std::string>& entries);

} // namespace content
