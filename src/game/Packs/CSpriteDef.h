// The game's sprites for the sprite handler: 151 ids, each with its image file, and the faces of the
// glyph sheets among them.
#pragma once

#include "ISpriteDef.h"
#include "data/PackNames.h"

class CSpriteDef : public ISpriteDef
{
public:
    static const int kSpriteCount = GameData::kSpriteCount;
    //! The start-up loading picture; the picture of location l, spot s is this + 3 l + s.
    static const int kLoadingPicture = 112;

    unsigned int GetSpriteCount() override;
    //! "<name>.png"; null (logged) for an id out of range.
    const char* GetSpriteTexture(int id) override;
    //! The face size and weight of the glyph sheets (GameData::ParseGlyphSheet).
    bool GetGlyphFace(int id, int& pixelSize, bool& bold) override;
};
