// CSpriteHandler: the game's sprites by id. States mark the sprites they need, then a refresh
// deletes the sprites no longer needed and loads the newly needed ones from the sprite pack
// "spriteslib.bar" (in the working directory) together with their textures. One of the bases of the
// game object.
#pragma once

#include <map>
#include <vector>

class ASprite;
class CFontManager;
class ISpriteDef;

namespace irr
{
namespace video
{
class ITexture;
}
} // namespace irr

class CSpriteHandler
{
public:
    CSpriteHandler();
    //! Deletes the definition and any sprite still loaded; textures are left to the driver.
    virtual ~CSpriteHandler();

    //! Takes ownership of def and makes one empty, not needed entry per sprite id. Nothing for null.
    void Init(ISpriteDef* def);
    //! Marks a sprite (not) needed; the next refresh loads or releases it. Ids outside the
    //! definition are ignored.
    void SetSpriteNeeded(int id, bool needed);
    //! The loaded sprite; asking for one that is not loaded stops at an assertion.
    ASprite* GetSprite(int index);
    //! Releases the loaded sprites no longer needed, then loads the needed ones that are not.
    void RefreshSprites();
    //! Marks every sprite not needed and refreshes.
    void UnloadAllSprites();

    //! The sprite pack's file name.
    static const char* const kSpritePack;

protected:
    ISpriteDef* m_def;
    std::vector<ASprite*> m_sprites;
    std::vector<bool> m_needed;

private:
    void ReleaseUnneeded();
    void LoadNeeded();
    void AttachTexture(ASprite* sprite, int id);
    CFontManager* GameFontManager();

    //! How many loaded sprites use each texture: several ids may name the same file, and the
    //! texture is removed from the driver only when the last of them goes.
    std::map<irr::video::ITexture*, int> m_textureUsers;
};
