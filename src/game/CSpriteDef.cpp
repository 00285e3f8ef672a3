/*
 * Names each sprite's texture through a table built on first use that joins each pack name with
 * ".png", with no folder.
 */
#include "CSpriteDef.h"

#include "PackNames.h"
#include "PackRows.h"

unsigned int CSpriteDef::GetSpriteCount()
{
    return kSpriteCount;
}

const char* CSpriteDef::GetSpriteTexture(int id)
{
    static const PackRows rows(kSpriteCount, "", ".png", PackNames::Sprite);
    return rows.Get(id, "sprite");
}
