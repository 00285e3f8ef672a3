// What the client's menus and message box draw with: the root's drawing layer, its two sprites
// (0 "menu", 1 "flag") and its 14 fonts.
//
// Registration point for the client's root (not built yet): the root is to register the objects it
// owns when it opens and clear them when it closes. Anything not registered is null and not drawn.
#pragma once

class CKivraASprite;
class CKivraFont;
namespace kivra
{
class CKivraGraphics;
}

class KivraRootResources
{
public:
    static constexpr int kSprites = 2;
    static constexpr int kFonts = 14;

    static kivra::CKivraGraphics* GetGraphics();
    //! Null outside 0 … 1 or when not registered.
    static CKivraASprite* GetASprite(int index);
    //! Null outside 0 … 13 or when not registered.
    static CKivraFont* GetFont(int index);

    static void SetGraphics(kivra::CKivraGraphics* graphics);
    static void SetASprite(int index, CKivraASprite* sprite);
    static void SetFont(int index, CKivraFont* font);
    //! Forgets everything registered.
    static void Clear();
};
