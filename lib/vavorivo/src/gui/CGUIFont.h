// The bitmap font: glyphs are sprites of a bank the environment makes under the font's name.
// It loads from a font image whose marker pixels frame each glyph, or from an XML description.
#pragma once

#include "CoreArray.h"
#include "CoreMap.h"
#include "IGUIFont.h"
#include "IXMLReader.h"

namespace irr
{
namespace io
{
class IReadFile;
}
namespace video
{
class IImage;
class IVideoDriver;
} // namespace video
namespace gui
{
class IGUIEnvironment;

//! One glyph: pixels before and after it, its width and its sprite.
struct SFontGlyph
{
    s32 underhang;
    s32 overhang;
    s32 width;
    u32 spriteNo;
};

class CGUIFont : public IGUIFontBitmap
{
public:
    //! Takes the environment's driver and a new bank under filename (none when one exists).
    CGUIFont(IGUIEnvironment* env, const c8* filename);
    ~CGUIFont() override;

    //! A font image from a file or an open file.
    bool load(const c8* filename);
    bool load(io::IReadFile* file);
    //! An XML font description; textures resolve against the working directory.
    bool load(io::IXMLReader* xml);

    void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
              bool vcenter = false, const core::rect<s32>* clip = nullptr) override;
    void draw(const c8*, const core::rect<s32>&, video::SColor, bool = false, bool = false,
              const core::rect<s32>* = nullptr) override
    {
    }
    void drawInTexture(const wchar_t*, video::ITexture*, const core::rect<s32>&, video::SColor, bool = false,
                       bool = false) override
    {
    }
    void drawInTexture(const c8*, video::ITexture*, const core::rect<s32>&, video::SColor, bool = false,
                       bool = false) override
    {
    }
    core::dimension2d<s32> getDimension(const wchar_t* text) const override;
    core::dimension2d<s32> getDimension(const c8*) const override { return core::dimension2d<s32>(0, 0); }
    s32 getCharacterFromPos(const wchar_t* text, s32 pixelX) const override;
    EGUI_FONT_TYPE getType() const override { return EGUI_FONT_TYPE_BITMAP; }
    void setKerningWidth(s32 kerning) override { m_globalKerningWidth = kerning; }
    void setKerningHeight(s32 kerning) override { m_globalKerningHeight = kerning; }
    void setBorder(bool) override {}
    s32 getKerningWidth(const wchar_t* thisLetter = nullptr, const wchar_t* previousLetter = nullptr) const override;
    s32 getKerningHeight() const override { return m_globalKerningHeight; }
    void setTracking(s32) override {}
    s32 getTracking() const override { return 0; }

    IGUISpriteBank* getSpriteBank() const override { return m_spriteBank; }
    u32 getSpriteNoFromChar(const wchar_t* c) const override;

private:
    //! Scans a font image for glyphs and makes its texture; always releases the image.
    bool loadTexture(video::IImage* image, const c8* name);
    //! Scans locked pixels of one width; the number of glyphs closed, 0 on a misplaced marker.
    template <class Pixel> s32 scanPixels(video::IImage* image, Pixel opaqueBit);
    bool readTextureElement(io::IXMLReader* xml);
    void readCharacterElement(io::IXMLReader* xml);
    //! After a load: the space glyph stands for unknown characters; the line height is the tallest rectangle.
    void finishLoad();
    u32 glyphIndex(wchar_t c) const;

    core::array<SFontGlyph> m_glyphs;
    core::map<wchar_t, s32> m_characterMap;
    video::IVideoDriver* m_driver;
    IGUISpriteBank* m_spriteBank;
    IGUIEnvironment* m_environment;
    u32 m_wrongCharacter;
    s32 m_maxHeight;
    s32 m_globalKerningWidth;
    s32 m_globalKerningHeight;
};
} // namespace gui
} // namespace irr
