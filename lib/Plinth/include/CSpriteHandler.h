// CSpriteHandler: the game's sprites by id. States mark the sprites they need, then a refresh
// deletes the sprites no longer needed and loads the newly needed ones from the sprite pack
// "spriteslib.bar" (in the working directory) together with their textures. One of the bases of the
// game object.
//
// A sprite or font drawn before its state made it needed is loaded there and then, and counted and
// logged as a late load (NoteLateLoad): play goes on, and the scripted runs that enter each screen
// from a fresh session fail on the log line, so that no screen relies on what an earlier one loaded.
#pragma once

#include <map>
#include <vector>

class ASprite;
class CFontManager;
class IGame;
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
    //! The loaded sprite. One not loaded is marked needed and loaded now, a late load; an id
    //! outside the definition stops at an assertion.
    ASprite* GetSprite(int index);
    //! Releases the loaded sprites no longer needed, then loads the needed ones that are not.
    void RefreshSprites();
    //! Marks every sprite not needed and refreshes.
    void UnloadAllSprites();

    //! Marks the sprite needed and loads it now when it is not loaded, without a late load noted.
    void LoadSpriteNow(int id);
    //! Counts a sprite or font ("sprite", "font") drawn before its state made it needed and logs one
    //! line naming it and the state on top.
    void NoteLateLoad(const char* kind, int id);
    //! The late loads so far.
    int GetLateLoadCount() const { return m_lateLoads; }

    //! The sprite pack's file name.
    static const char* const kSpritePack;

protected:
    ISpriteDef* m_def;
    std::vector<ASprite*> m_sprites;
    std::vector<bool> m_needed;

private:
    void ReleaseUnneeded();
    //! Loads the needed sprites that are not loaded; a pack that cannot be opened then ends the
    //! program as a damaged bundle does. upload as for AttachTexture.
    void LoadNeeded(bool upload);
    //! Loads the given sprites, none of them loaded yet, from the pack the same way.
    void Load(const std::vector<int>& ids, bool upload);
    //! upload draws the texture once off screen; not in the middle of a frame.
    void AttachTexture(ASprite* sprite, int id, bool upload);
    IGame* Game();
    CFontManager* GameFontManager();

    //! How many loaded sprites use each texture: several ids may name the same file, and the
    //! texture is removed from the driver only when the last of them goes.
    std::map<irr::video::ITexture*, int> m_textureUsers;
    int m_lateLoads = 0;
};
