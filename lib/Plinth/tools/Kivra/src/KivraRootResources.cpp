/*
 * Keeps the registered graphics, sprites and fonts in file-level statics shared by every caller.
 * Getters and setters bounds-check the index, so out-of-range reads give null and out-of-range
 * writes are ignored.
 */
#include "KivraRootResources.h"

namespace
{
kivra::CKivraGraphics* s_graphics = nullptr;
CKivraASprite* s_sprites[KivraRootResources::kSprites] = {};
CKivraFont* s_fonts[KivraRootResources::kFonts] = {};
} // namespace

kivra::CKivraGraphics* KivraRootResources::GetGraphics()
{
    return s_graphics;
}

CKivraASprite* KivraRootResources::GetASprite(int index)
{
    return index >= 0 && index < kSprites ? s_sprites[index] : nullptr;
}

CKivraFont* KivraRootResources::GetFont(int index)
{
    return index >= 0 && index < kFonts ? s_fonts[index] : nullptr;
}

void KivraRootResources::SetGraphics(kivra::CKivraGraphics* graphics)
{
    s_graphics = graphics;
}

void KivraRootResources::SetASprite(int index, CKivraASprite* sprite)
{
    if (index >= 0 && index < kSprites)
        s_sprites[index] = sprite;
}

void KivraRootResources::SetFont(int index, CKivraFont* font)
{
    if (index >= 0 && index < kFonts)
        s_fonts[index] = font;
}

// Only the pointers are forgotten; nothing is deleted, so whoever registered the objects keeps
// ownership of them.
void KivraRootResources::Clear()
{
    s_graphics = nullptr;
    for (auto& sprite : s_sprites)
        sprite = nullptr;
    for (auto& font : s_fonts)
        font = nullptr;
}
