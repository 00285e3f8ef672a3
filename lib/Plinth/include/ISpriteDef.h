// ISpriteDef: the game's list of sprites: how many ids there are and the texture file of each.
// The sprite handler takes ownership of it.
#pragma once

class ISpriteDef
{
public:
    //! The number of sprite ids; a sprite's id is its entry index in the sprite pack.
    virtual unsigned int GetSpriteCount() = 0;
    //! The texture file name of sprite id, owned by the definition.
    virtual const char* GetSpriteTexture(int id) = 0;
    virtual ~ISpriteDef() {}
};
