// The fishing play state: runs while the angler is out on the water at one spot of one location.
// It owns the angler, the spawned fish and their entity list, the tutorial while it is not
// complete, the pause button, the three fish-direction arrows and the lens flare; every frame it
// updates its parts in a fixed order and then draws them in a fixed order.
#pragma once

#include "CSingleton.h"
#include "GameStates/GameState.h"
#include "HUD/HUD.h"
#include "Levels/IWorldPlayState.h"
#include "Progress/FishStats.h"
#include "SpecialFX/SunFlare.h"

#include "Rect.h"

#include <vector>

class CPlayer;
class CustomMaterialRenderer_HUD;
class EntityManager;
class Fish;
class FishesArea;
class GameObjectives;
class Objectives;
class Tutorial;

namespace irr
{
namespace gui
{
class IGUIFont;
}
namespace scene
{
class ISceneNode;
}
} // namespace irr

class GSGame : public GameState, public CSingletonFast<GSGame>, public IWorldPlayState
{
public:
    //! Zeroes everything; does not set s_instance (its creator does).
    GSGame();
    //! Frees the lists and clears s_instance; everything else was released in OnExit.
    ~GSGame() override;
    GSGame(const GSGame&) = delete;
    GSGame& operator=(const GSGame&) = delete;

    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    // Spot set-up and fish.
    void SetLocationAndSpot(int location, int spot);
    //! Loads the spot's level scene into the level singleton (made when missing).
    void LoadLevel();
    //! Spawns the fish of species entry slot of fish area area (both 0 at the first call; empty areas
    //! are skipped) and moves both on to the next entry; true once every area is done. The first
    //! call makes the entity list.
    bool SpawnFish(int& area, int& slot);
    //! Gives every spawned fish the length and weight it was spawned with, and recounts the fish.
    void ResetFishStats();
    //! Clears the kept mark of every spawned fish, so that fish kept during a mission come back.
    void ReleaseFishes();

    //! Marks the play screen's sprites and fonts as needed or not, then refreshes fonts and sprites.
    void SetSpritesNeeded(bool needed);
    //! The bloom parameters of the current side, and the start of the bloom pass, when the device
    //! has the effect.
    void SetPostProcess() override;
    bool IsPaintMissionDeck() const { return m_paintMissionDeck; }
    //! The fish-direction arrows while a hooked fish is reeled in; then leaves the driver in the
    //! default material.
    void Render3DHud();
    //! The lure's depth: the line's last point's height, as a non-negative whole number.
    float GetCurrentDepth() const override;

    // Views.
    //! Switches the view to the given side; nothing when the view is already there.
    void SetUnderwater(bool under);
    //! Per-frame work above water: ambient fade, lens flare, particles and the spot's animal calls.
    void UpdateUpWater(IGame* game, unsigned int dt);
    //! Per-frame work under water: ambient fade, particles, the underwater clock and the tap cheats.
    void UpdateUnderWater(IGame* game, unsigned int dt);
    //! Whether the fish area is seen when the view goes under with the line from tip to lure: the
    //! area's circle widened by 100 reaches the line's horizontal direction. Only areas of the
    //! tutorial (ids from 70) count while it runs, only the others otherwise.
    static bool IsAreaInView(const FishesArea& area, const irr::core::vector3df& tip,
                             const irr::core::vector3df& lure, bool tutorial);

    // Ambience and the debug cheats of the underwater view.
    //! One frame of the cross-fade towards the loop of the given side; after 1000 ms the other
    //! loop stops.
    void UpdateAmbientFade(IGame* game, bool under, unsigned int dt);
    //! Random calls of the spot's animals above water, never the same one twice in a row.
    void UpdateSpotSounds(IGame* game, unsigned int dt);
    //! The debug cheat state back to its start.
    void ResetCheats();
    //! Reads touch 0 and advances the tap sequences (nothing in a build without the tap cheats).
    void UpdateCheats();

    // Music and voices.
    void SetSoundsNeeded(bool needed);
    //! The location's music set and a random first track.
    void StartMusic();
    //! Follows the track after a jingle, or keeps the music off.
    void WatchMusic();
    void RefreshBGM();
    void BGMGoAction(bool action);
    void SetPrevBGM();
    void SetNextBGM();
    void PlayJingle(int musicId);
    void PlayVFX(int sound, bool replace);
    //! The music id of the current set, track and variant.
    int CurrentMusicId() const;

    // The play HUD and messages.
    void RenderHUD(IGame* game);
    //! One large upper-case message sliding into the middle; stringId -1 restarts the slide.
    void PaintMessage(int stringId, bool blink, int yOffset);
    //! The faintest opacity (of 255) of a pulsing message: its gold still reads against its rim
    //! over a white sky.
    static constexpr int kMessagePulseLow = 160;
    //! "MM:SS" of a count-down (minutes not limited to 59).
    static irr::core::stringw ClockText(int ms);
    //! "progress/target" of an objective, both as whole numbers.
    static irr::core::stringw CountText(const Objectives* objective);
    //! The location's accepted mission while one runs, or null.
    GameObjectives* RunningMission() const;

    // Objective texts: they read nothing of the play state, so screens call them with none.
    static irr::core::stringw GetObjectiveText(GameObjectives* mission);
    static irr::core::stringw GetSizeText(const Objectives* objective);
    static irr::core::stringw GetWeightText(const Objectives* objective);

    //! The notice's time-out and touch.
    void UpdateMissionDeck(IGame* game);
    void RenderMissionDeck();

    // What the world reads of the play state.
    const LevelInfo* GetLocation() const override { return m_locationInfo; }
    const SpotInfo* GetSpot() const override { return m_spotInfo; }
    int GetLocationIndex() const override { return m_location; }
    int GetSpotIndex() const override { return m_spot; }
    bool IsUnderWater() const override { return m_underWater; }
    bool IsTutorialRunning() const override { return m_tutorial != nullptr; }

    //! Frames longer than this advance the simulation by this much only.
    static const unsigned int kMaxFrameMs = 500;
    //! The view is below the water surface.
    static bool m_underWater;
    //! Debug cheats on, and how far the unlock sequence went (the main menu writes both).
    static bool m_cheatEnable;
    static int m_cheatUnlockStep;

    SunFlare m_sunFlare;
    CPlayer* m_player;
    unsigned int m_playTime;
    unsigned int m_underwaterTime;
    std::vector<Fish*> m_fishes;
    std::vector<FishStats> m_fishStats;
    int m_fishCount;
    EntityManager* m_entityManager;
    int m_fovAbove;
    int m_fovUnder;
    irr::gui::IGUIFont* m_debugFont;
    bool m_showHudWidgets;
    int m_lureIconMode;
    int m_spot;
    int m_location;
    int m_freeCatchCount;
    int m_freeCatchWeight;
    unsigned int m_freeFishingTime;
    //! Debug cheat state: the instant-win request.
    bool m_instantWin;
    //! The super-easy cheat: every fish fully attracted.
    bool m_cheatAttract;
    //! The unbreakable-line cheat (the fight also sets it while a tutorial exists).
    bool m_safeLine;
    //! The tap-fishing cheat: under water a touch on a fish catches it.
    bool m_cheatTapFishing;
    //! Progress 0..7 of each tap sequence; -1 continues none.
    int m_cheatTapsAttract;
    int m_cheatTapsSafeLine;
    int m_cheatTapsTapFishing;
    int m_cheatTapsWin;
    //! The cheat message runs while this is above 0 (ms, counted down by the drawn frames).
    int m_cheatMessageTime;
    //! 0 unbreakable line, 1 super easy, 2 tap fishing, 3 instant win.
    int m_cheatMessage;
    HUD::Button* m_pauseButton;
    std::vector<irr::scene::ISceneNode*> m_arrowNodes;
    std::vector<CustomMaterialRenderer_HUD*> m_arrowRenderers;
    bool m_paintMissionDeck;
    unsigned int m_missionDeckStart;
    bool m_restartCastLoop;
    bool m_quitToMainMenu;
    bool m_achievementShown;
    const LevelInfo* m_locationInfo;
    const SpotInfo* m_spotInfo;
    int m_messageX;
    unsigned int m_messageTime;
    bool m_restartAmbient;
    int m_ambientUpId;
    int m_ambientUnderId;
    int m_lastSpotSound;
    //! Clock of the cross-fade after the last switch of sides, 0..1000 ms.
    unsigned int m_ambientFadeTime;
    unsigned int m_spotSoundDelay;
    unsigned int m_spotSoundTimer;
    int m_bgmTrack;
    bool m_bgmEnabled;
    //! A jingle plays; the next track follows when it ends.
    bool m_bgmWatchEnd;
    //! The action variant of the track is wanted (during a fight).
    bool m_bgmAction;
    int m_lastVfx;
    Tutorial* m_tutorial;
    bool m_skipNextRender;
    irr::core::rect<int> m_missionDeckRect;

private:
    //! Profiler slots of the frame.
    enum
    {
        kSlotRender = 1,
        kSlotScene = 7,
        kSlotPlayer = 8,
        kSlotEntities = 10,
        kSlotLevel = 11
    };

    //! Places the pause button by the reel side, keeping its size.
    void PlacePauseButton();
    //! Loads the three arrows and gives each its own HUD material renderer.
    void LoadArrows();
    void ReleaseArrows();
    //! The bloom parameters of the given side, for SetPostProcess.
    static void SetBloomSide(bool under);
    //! The ambient loop of the current side, or -1.
    int AmbientId() const { return m_underWater ? m_ambientUnderId : m_ambientUpId; }
};
