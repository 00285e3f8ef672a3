// The fishing diary: four pages about the player's career, turned with two arrows that wrap
// around. Page 0 shows the records (heaviest and lightest fish), page 1 the totals, page 2 the 18
// achievements in a list of three rows with arrows and a draggable thumb; page 3 is the online
// leaderboard, pushed over the diary as soon as it becomes current. The figures are copied from
// the live well on entry. Opened by the world map, the menu loading state (targets 16 and 22) and,
// during a trip, by the play state's screens; the fight counts its struggle figures here.
#pragma once

#include "CSingleton.h"
#include "GameStates/GameState.h"
#include "HUD/HUD.h"
#include "HUD/DrawnText.h"
#include "Progress/FishStats.h"

class CFont;

class GSFishingDiary : public GameState, public CSingleton<GSFishingDiary>
{
public:
    enum Page
    {
        PAGE_RECORDS = 0,
        PAGE_TOTALS = 1,
        PAGE_ACHIEVEMENTS = 2,
        PAGE_LEADERBOARD = 3,
        PAGE_COUNT = 4
    };
    static constexpr int kInterfaceSprite = 110;
    static constexpr int kBackgroundSprite = 89;
    static constexpr int kMedalSprite = 51;
    static constexpr int kTickSound = 45;
    static constexpr int kMusic = 16;
    //! Achievement rows shown at once and the last scroll position.
    static constexpr int kVisibleRows = 3;
    static constexpr int kLastScrollPosition = 15;
    //! Left x of a description at rest, and the right end of its box.
    static constexpr float kDescriptionLeft = 135.0f;
    static constexpr int kDescriptionRight = 370;
    static constexpr int kDescriptionBoxWidth = 235;
    //! The scroll column's left edge and bottom.
    static constexpr int kColumnX = 392;
    static constexpr int kColumnBottom = 280;
    //! The page counter's right end and middle row, on every page: the title bar's right end,
    //! clear of the board's compass and of the achievements' scroll column and its arrows.
    static constexpr int kCounterRight = 468;
    static constexpr int kCounterMiddle = 15;

    GSFishingDiary();

    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    //! Page 2: the thumb follows finger 0 on the scroll column and the list follows the thumb.
    void UpdateScrollBar(IGame* game, unsigned int dt);
    void Init(IGame* game);
    void Deinit(IGame* game);

    //! The portrait sprite of the chosen angler, -1 when none or the angler is not one of the three.
    static int PortraitSprite();
    //! The weight and length line of a record fish: "12 lb - 30.5 in".
    static irr::core::stringw RecordLine(IGame* game, const FishStats& fish);
    //! The number under achievement i's medal.
    static irr::core::stringw ProgressText(int index);
    //! "(level word)", empty at level 0.
    static irr::core::stringw LevelWord(IGame* game, int index);
    //! The description with the next level's threshold in place of its "#".
    static irr::core::stringw Description(IGame* game, int index);

    FishStats m_heaviestFish;
    FishStats m_lightestFish;
    float m_totalWeight;
    int m_totalFishCount;
    float m_struggleEventRatio;
    float m_struggleEventCount;
    float m_hookCount;
    float m_descriptionX[kVisibleRows];
    int m_page;
    int m_startPage;
    HUD::Button* m_backButton;
    HUD::Button* m_previousButton;
    HUD::Button* m_nextButton;
    HUD::Button* m_scrollUpButton;
    HUD::Button* m_scrollDownButton;
    HUD::Button* m_thumbButton;
    int m_scrollPosition;
    int m_lastScrollPosition;

    //! The texts of the last frame drawn.
    DrawnTexts m_drawnTexts;
    //! Step of each row's sliding description, pixels per frame; kept for the whole run.
    static float s_marqueeSpeed[kVisibleRows];

private:
    //! Shows, hides and places the buttons for m_page.
    void LayOutPage(IGame* game);
    void ResetDescriptions();
    //! Puts the thumb's top edge where m_scrollPosition says.
    void PlaceThumb(IGame* game);
    //! Top of the scroll column and the thumb's travel.
    int ColumnTop(IGame* game) const;
    int ThumbTravel(IGame* game) const;

    // Drawing (GSFishingDiaryPages.cpp).
    void RenderHeader(IGame* game);
    void RenderCard(IGame* game);
    void RenderRecords(IGame* game);
    void RenderTotals(IGame* game);
    void RenderAchievements(IGame* game);
    void RenderDescription(IGame* game, CFont* font, int row, int y);
    void Text(IGame* game, int font, const irr::core::stringw& text, int x, int y, int anchor);
};
