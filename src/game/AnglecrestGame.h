// The one game object: through IGame it is the state stack and the sprite, sound, string and font
// managers. It installs the game's packs and fonts on the first frame, forwards each frame to the
// top state, reacts to the application becoming inactive and active again, and saves the progress
// when the application ends.
#pragma once

#include "CSingleton.h"
#include "Progress/GameSettings.h"
#include "IGame.h"

class ASprite;
class CFont;

class AnglecrestGame : public IGame, public CSingletonFast<AnglecrestGame>
{
public:
    //! The game's name: the prefix of the settings and live-well files.
    static const char* const kName;
    //! The product code given to the online services and the redirect links.
    static const char* const kCode;

    AnglecrestGame();
    //! Saves the progress (without its unread-mail flag), deletes the states and the game's
    //! singletons and releases the archives, the scene and the textures. Writes no mission file.
    ~AnglecrestGame() override;

    //! First frame: packs, fonts, character maps, the input layer and the first state.
    void OnRun() override;
    void Update(unsigned long elapsedMs) override;

    std::string GetName() override { return kName; }
    std::string GetCode() override { return kCode; }
    std::string GetTarget() override { return GetCode(); }
    //! Landscape.
    int GetOrientation() override { return 1; }
    bool GetNeedsAccelerometer() override { return true; }
    bool CanEnterLeaderboard() override { return true; }
    //! The community client's way into the online leaderboard: main menu, world map and diary.
    void OnEnterLeaderBoard() override;
    void OnGameInterrupt() override;
    void OnGameResume() override;
    //! The current language in the community client's numbering: EN 0, JA 1, DE 2, FR 3, IT 4,
    //! ES 5; any other 0.
    int GetLanguageIndexKivra() override;

    bool IsInterrupted() const { return m_interrupted; }
    //! true: the normal Japanese, Korean and Chinese character maps; false: the gold ones.
    void ChangeGoldFontMap(bool normal);
    //! The font of a large gold message showing the text (GameFonts::GoldMessageFont), with the
    //! character maps it reads through installed: the gold ones for the gold font, else the normal
    //! ones (only the Japanese, Korean and Chinese texts read maps). The caller draws, then calls
    //! EndGoldMessage.
    CFont* BeginGoldMessage(const irr::core::stringw& text);
    //! Puts the normal character maps back after a gold message.
    void EndGoldMessage();
    //! True when the view runs on OpenGL ES 2.
    bool SupportsPostProcess() const;
    //! Creates the driver's bloom post-process with "white.png" in its three texture slots.
    void InitPostProcess();
    //! One frame of the page swipe of paged menus: pos is the scroll position (240 at rest). Returns
    //! -1 or +1 when a swipe turns the page (pos then jumps by 480), else 0.
    int UpdateScrolling(int& pos, int unused);
    //! The sprite when it is loaded, else null.
    ASprite* GetLoadedSprite(int id);

    bool m_mediaPlayerStarted;
    GameSettings m_settings;
    bool m_beforeSplash;
    bool m_paused;
    bool m_interrupted;

    // Material types of the level's renderers, set by the start-up.
    static int m_customMaterialType_SphereMap;
    static int m_customMaterialType_WaterMod;
    static int m_customMaterialType_WaterAdd;

    // The page swipe's shared state.
    static bool s_scrollStarted;
    static int lastX;
    static int impulse;

private:
    //! True when the play state exists and its top state or the angler's is one of the screens
    //! that handle an interruption themselves.
    bool InterruptHandledByScreen();
};
