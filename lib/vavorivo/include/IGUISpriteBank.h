// A sprite bank: textures, source rectangles on them, and frame-animated sprites drawn from both.
#pragma once

#include "CoreArray.h"
#include "IReferenceCounted.h"
#include "Rect.h"
#include "SColor.h"

namespace irr
{
namespace video
{
class ITexture;
}
namespace gui
{
//! One frame: which texture and which of the bank's rectangles.
struct SBankSpriteFrame
{
    u32 textureNumber;
    u32 rectNumber;
};

//! A sprite: its frames, shown frameTime ms each (0: always frame 0).
struct SBankSprite
{
    core::array<SBankSpriteFrame> Frames;
    u32 frameTime;
};

class IGUISpriteBank : public virtual IReferenceCounted
{
public:
    //! The source rectangles, in texture pixels, for reading and filling.
    virtual core::array<core::rect<s32>>& getPositions() = 0;
    //! The sprites, for reading and filling.
    virtual core::array<SBankSprite>& getSprites() = 0;
    //! Entries of the texture list, empty ones included.
    virtual u32 getTextureCount() const = 0;
    //! The texture at index, or null.
    virtual video::ITexture* getTexture(u32 index) const = 0;
    //! Appends a texture (null allowed), taking a reference.
    virtual void addTexture(video::ITexture* texture) = 0;
    //! Puts a texture at index, growing the list with empty entries as needed.
    virtual void setTexture(u32 index, video::ITexture* texture) = 0;
    //! Draws the frame of sprite index due at currentTime; with center, centred on pos.
    virtual void draw2DSprite(u32 index, const core::position2di& pos, const core::rect<s32>* clip,
                              const video::SColor& color, u32 startTime = 0, u32 currentTime = 0, bool loop = true,
                              bool center = false) = 0;
    ~IGUISpriteBank() override {}
};
} // namespace gui
} // namespace irr
