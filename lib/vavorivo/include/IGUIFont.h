// Fonts: measuring and drawing wide text, and the bitmap font whose glyphs are sprites.
#pragma once

#include "Dimension2d.h"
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
class IGUISpriteBank;

enum EGUI_FONT_TYPE : s32
{
    EGUI_FONT_TYPE_BITMAP = 0,
    EGUI_FONT_TYPE_UNKNOWN = 3
};

class IGUIFont : public virtual IReferenceCounted
{
public:
    //! Draws one line of text from position's upper-left corner, optionally centred in it.
    virtual void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
                      bool vcenter = false, const core::rect<s32>* clip = nullptr) = 0;
    virtual void draw(const c8* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
                      bool vcenter = false, const core::rect<s32>* clip = nullptr) = 0;
    virtual void drawInTexture(const wchar_t* text, video::ITexture* texture, const core::rect<s32>& position,
                               video::SColor color, bool hcenter = false, bool vcenter = false) = 0;
    virtual void drawInTexture(const c8* text, video::ITexture* texture, const core::rect<s32>& position,
                               video::SColor color, bool hcenter = false, bool vcenter = false) = 0;
    //! Width of the widest line and height of all lines, in pixels.
    virtual core::dimension2d<s32> getDimension(const wchar_t* text) const = 0;
    virtual core::dimension2d<s32> getDimension(const c8* text) const = 0;
    //! Index of the character under pixelX from the text's start, or -1.
    virtual s32 getCharacterFromPos(const wchar_t* text, s32 pixelX) const = 0;
    virtual EGUI_FONT_TYPE getType() const { return EGUI_FONT_TYPE_UNKNOWN; }
    virtual void setKerningWidth(s32 kerning) = 0;
    virtual void setKerningHeight(s32 kerning) = 0;
    virtual void setBorder(bool border) = 0;
    //! Space between thisLetter and previousLetter: the global kerning plus their hangs.
    virtual s32 getKerningWidth(const wchar_t* thisLetter = nullptr, const wchar_t* previousLetter = nullptr) const = 0;
    virtual s32 getKerningHeight() const = 0;
    virtual void setTracking(s32 tracking) = 0;
    virtual s32 getTracking() const = 0;
    ~IGUIFont() override {}
};

//! A font whose glyphs are sprites of a sprite bank.
class IGUIFontBitmap : public IGUIFont
{
public:
    virtual IGUISpriteBank* getSpriteBank() const = 0;
    //! The sprite number of the glyph that draws the character.
    virtual u32 getSpriteNoFromChar(const wchar_t* c) const = 0;
    EGUI_FONT_TYPE getType() const override { return EGUI_FONT_TYPE_BITMAP; }
};
} // namespace gui
} // namespace irr
