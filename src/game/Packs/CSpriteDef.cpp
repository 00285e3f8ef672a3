#include "Packs/CSpriteDef.h"

#include "Packs/PackIds.h"
#include "data/PackNames.h"

unsigned int CSpriteDef::GetSpriteCount()
{
    return kSpriteCount;
}

const char* CSpriteDef::GetSpriteTexture(int id)
{
    return PackIds::Named(GameData::GetSpritePicture(id), "sprite", id);
}
