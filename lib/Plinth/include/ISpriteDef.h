// ISpriteDef: the game's list of sprites: how many ids there are, the texture file of each and the
// face of each glyph sheet.
// The sprite handler takes ownership of it.
#pragma once

class ISpriteDef
{
public:
    //! The number of sprite ids; a sprite's id is its entry index in the sprite pack.
    virtual unsigned int GetSpriteCount() = 0;
    //! The texture file name of sprite id, owned by the definition.
    virtual const char* GetSpriteTexture(int id) = 0;
    //! For a glyph sheet, the pixel size and weight of the face its glyphs were drawn at, so that
    //! the characters it lacks are drawn from a system face to match; false for any other sprite,
    //! whose missing characters draw its missing glyph.
    virtual bool GetGlyphFace(int id, int& pixelSize, bool& bold)
    {
        (void)id;
        pixelSize = 0;
        bold = false;
        return false;
    }
    virtual ~ISpriteDef() {}
};
