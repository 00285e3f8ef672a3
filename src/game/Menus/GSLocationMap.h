// The map of one fishing location: its animated water map with a marker per spot, the chosen
// spot's name and picture, arrows and a swipe to the neighbouring locations, go and back. Going
// replaces the whole stack with the loading of the spot; back fades to white and returns to the
// world map. A first-time player sees one tip over the map.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

class TutorialMenuTip;
class LocationMenu;

class GSLocationMap : public GameState
{
public:
    static constexpr int kLocations = 5;
    static constexpr int kSpots = 3;
    //! The page's position at rest.
    static constexpr int kPageRest = 240;
    //! Milliseconds between an accepted go and the trip.
    static constexpr unsigned int kGoDelayMs = 600;
    //! The widest the chosen spot's name plate grows (from the panel's own width) to hold the name in
    //! the label font.
    static constexpr int kNamePlateMostWidth = 200;

    explicit GSLocationMap(int location);

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    void InitHUD(IGame* game);
    //! With reposition the spot buttons move to the current location's spots, show their locks and
    //! the selection is dropped; spot 0's lock shows as selected when locked.
    void UpdateSpotsButtons(bool reposition);
    //! Starts the trip to the selected spot; only with the page at rest.
    void GoToSpot(IGame* game);
    void BeginTutorial();
    void UpdateTutorial(IGame* game);
    void RenderTutorial();

    HUD::Button* m_spotButtons[kSpots];
    HUD::Button* m_previousButton;
    HUD::Button* m_nextButton;
    HUD::Button* m_goButton;
    HUD::Button* m_backButton;
    int m_spotPositions[kLocations][kSpots][2];
    int m_pagePosition;
    int m_location;
    int m_selectedSpot;
    int m_tapCount;
    int m_infoAlpha;
    bool m_infoFadingIn;
    bool m_infoFadingOut;
    int m_pendingSpot;
    bool m_leaving;
    int m_markerAnimations[kSpots];
    unsigned int m_goTime;
    bool m_going;
    bool m_tutorialActive;
    TutorialMenuTip* m_tutorialTip;
    int m_tutorialStep;

private:
    static LocationMenu* Layer(int location);
    static bool IsLocked(int location, int spot);
    //! The layer of the location takes the shared water animation's current frame.
    static void ShowWaterFrame(int location);
    //! The previous, next, go and back buttons.
    void SetArrowsShown(bool shown);
    void DisableAll();
    //! Accepts a go for the selected spot when it can be entered.
    void StartGoing();
    //! Turns to the neighbouring location, step -1 or +1.
    void TurnPage(IGame* game, int step);
    //! The spot buttons' held and clicked flags; true when the update ends.
    bool HandleSpotButtons(IGame* game);
    void UpdateInfoFade();
    void RenderMarkers(IGame* game, int offset, int alpha);
    void RenderInfo(IGame* game, int alpha);
};
