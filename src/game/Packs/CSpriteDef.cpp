/*
 * Maps sprite ids to picture files through GameData, with PackIds::Named handling unknown ids, and
 * reads glyph-sheet faces from those pictures.
 */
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

bool CSpriteDef::GetGlyphFace(int id, int& pixelSize, bool& bold)
{
    GameData::GlyphSheet sheet;
    // A sprite that is not a glyph sheet leaves pixelSize and bold untouched.
    if (!GameData::ParseGlyphSheet(GameData::GetSpritePicture(id), sheet))
        return false;
    pixelSize = sheet.pixelSize;
    bold = sheet.bold;
    return true;
}
