// The deck in the launched game: the hub waits for the camera, the leave confirmation locks the
// menu, the PDA panel answers only during a mission, back and a freshly accepted mission return to
// aiming through the camera, and the trip panel's numbers.
#include "game/deck/DeckRun.h"

#include "Actors/PSTurning.h"
#include "Menus/GSFishingGuide.h"

#include <string>

namespace
{
using deck_test::DeckRun;

class DeckTest : public DeckRun
{
};

// Until the camera is there nothing is drawn and no button answers; then the hub shows. Leaving
// the state takes its seven buttons away and gives back what it hid. The aiming state it replaces
// takes its own buttons along, so the count is taken with the deck on.
TEST_F(DeckTest, TheHubIsDrawnAndTouchableOnlyOnceTheCameraHasArrived)
{
    Launch(0);
    Angler()->SetState(new PSDeck());
    const size_t buttons = HUD::s_instance->m_buttons.size();
    Frame();
    ASSERT_FALSE(PSDeck::IsCameraArrived()) << "the flight takes a while";
    EXPECT_EQ(CCameraControl::GetInstance()->m_mode, CAM_DECK);
    EXPECT_TRUE(Deck()->m_drawnTexts.empty());
    EXPECT_FALSE(Play()->m_pauseButton->m_visible);
    EXPECT_FALSE(Play()->m_showHudWidgets);
    EXPECT_TRUE(ProgressData::GetInstance()->m_missionPaused);
    for (HUD::Button* button : Group())
        EXPECT_FALSE(button->m_visible || button->m_enabled);
    TapCentre(Deck()->m_backButton);
    EXPECT_FALSE(CCameraControl::GetInstance()->m_returning) << "back cannot be touched yet";

    for (int frame = 0; frame < 80 && !PSDeck::IsCameraArrived(); ++frame)
        Frame();
    ASSERT_TRUE(PSDeck::IsCameraArrived());
    Frame();
    for (HUD::Button* button : Group())
        EXPECT_TRUE(button->m_visible && button->m_enabled);
    EXPECT_EQ(DrawnAt(85, 60), m_game->GetString(659)) << "free fishing";

    Angler()->SetState(new play_test::RecordingState());
    EXPECT_EQ(HUD::s_instance->m_buttons.size(), buttons - 7);
    EXPECT_TRUE(Shown(Play()->m_pauseButton));
    EXPECT_TRUE(Play()->m_showHudWidgets);
    EXPECT_FALSE(ProgressData::GetInstance()->m_missionPaused);
}

// The confirmation locks the group of five (drawn, not touchable) and the guide is refused while
// it is open; no unlocks them, and the guide then opens and gives the group back on return.
TEST_F(DeckTest, TheConfirmationLocksTheGroupAndRefusesTheGuide)
{
    OnDeck();
    Click(Deck()->m_leaveButton);
    EXPECT_EQ(Deck()->m_confirmState, 1);
    EXPECT_EQ(Deck()->m_confirmStringId, 697);
    EXPECT_TRUE(Shown(Deck()->m_yesButton) && Shown(Deck()->m_noButton));
    for (HUD::Button* button : Group())
        EXPECT_TRUE(button->m_visible && !button->m_enabled);
    Frame();
    EXPECT_EQ(DrawnAt(240, 53), m_game->GetString(697));

    TapCentre(Deck()->m_backButton);
    EXPECT_FALSE(CCameraControl::GetInstance()->m_returning) << "locked";
    Click(Deck()->m_guideButton);
    EXPECT_EQ(m_game->Stack().back(), "GSGame") << "no guide while the confirmation is open";
    EXPECT_FALSE(Deck()->m_guideButton->m_clicked);

    TapCentre(Deck()->m_noButton);
    EXPECT_EQ(Deck()->m_confirmState, 0);
    EXPECT_FALSE(Shown(Deck()->m_yesButton) || Shown(Deck()->m_noButton));
    for (HUD::Button* button : Group())
        EXPECT_TRUE(Shown(button));

    Click(Deck()->m_guideButton);
    ASSERT_EQ(m_game->Stack().back(), "GSFishingGuide");
    for (HUD::Button* button : Group())
        EXPECT_FALSE(Shown(button));
    m_game->PopState();
    for (HUD::Button* button : Group())
        EXPECT_TRUE(Shown(button));
    EXPECT_EQ(AnglerState(), "PSDeck");
}

// The panel's rectangle counts its edges; it answers only while a mission runs, even before the
// camera has arrived.
TEST_F(DeckTest, ThePdaPanelOpensThePdaOnlyDuringAMission)
{
    struct Case
    {
        bool mission;
        bool arrived;
        int x, y;
        bool opens;
    };
    const Case cases[] = {{true, true, 97, 273, true},    {true, true, 297, 308, true},  {true, true, 96, 290, false},
                          {true, true, 200, 309, false},  {true, false, 297, 273, true}, {false, true, 200, 290, false},
                          {false, true, 97, 273, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.mission ? " mission" : " free") +
                     (c.arrived ? "" : " flying"));
        if (c.arrived)
        {
            OnDeck(1);
        }
        else
        {
            Launch(1);
            Angler()->SetState(new PSDeck());
        }
        if (c.mission)
            StartMission(1);
        m_game->m_soundCalls.clear();
        Tap(c.x, c.y);
        EXPECT_EQ(m_game->Stack().back(), c.opens ? "GSPDA" : "GSGame");
        EXPECT_EQ(AnglerState(), "PSDeck");
        if (c.opens)
        {
            EXPECT_FALSE(Shown(Deck()->m_tackleButton)) << "suspended";
        }
        if (c.arrived)
        {
            EXPECT_EQ(DrawnAt(165, 273).empty(), !c.mission) << "the panel is drawn during a mission only";
        }
        TearDown();
        SetUp();
    }
}

// Back: the deck's sound, the camera flies back, and when it is there the camera control hands
// the angler back to aiming; the deck's exit gives back the pause button and the angler's 2D.
TEST_F(DeckTest, BackReturnsTheCameraAndThenAiming)
{
    OnDeck();
    const size_t heard = Sounds()->m_sounds.size();
    Click(Deck()->m_backButton);
    ASSERT_GT(Sounds()->m_sounds.size(), heard);
    EXPECT_EQ(Sounds()->m_sounds[heard].id, 17u);
    EXPECT_TRUE(CCameraControl::GetInstance()->m_returning);
    for (HUD::Button* button : Group())
        EXPECT_FALSE(Shown(button));
    int frames = 0;
    while (AnglerState() == "PSDeck" && frames++ < 80)
        Frame();
    ASSERT_EQ(AnglerState(), "PSTurning");
    EXPECT_GT(frames, 3) << "only once the camera is back";
    EXPECT_TRUE(Play()->m_showHudWidgets);
}

// A mission just accepted at this spot closes the deck when play resumes, once: the flag is
// cleared, and a later resume leaves the deck up.
TEST_F(DeckTest, AMissionJustAcceptedClosesTheDeckOnResumeOnce)
{
    OnDeck();
    ProgressData* progress = ProgressData::GetInstance();
    m_game->PushState(new StandInState("GSPDA"));
    m_game->PopState();
    EXPECT_FALSE(CCameraControl::GetInstance()->m_returning);
    EXPECT_TRUE(Shown(Deck()->m_tackleButton));

    progress->m_missionJustAccepted = 1;
    m_game->PushState(new StandInState("GSPDA"));
    m_game->m_paused = true;
    m_game->PopState();
    EXPECT_EQ(progress->m_missionJustAccepted, 0);
    EXPECT_FALSE(m_game->m_paused);
    EXPECT_TRUE(CCameraControl::GetInstance()->m_returning);
    EXPECT_FALSE(Shown(Deck()->m_tackleButton));
    int frames = 0;
    while (AnglerState() == "PSDeck" && frames++ < 80)
        Frame();
    EXPECT_EQ(AnglerState(), "PSTurning");
}

// The trip panel of free fishing: the place, the time played as minutes and seconds, the fish
// landed, and their weight converted to the language's unit and truncated.
TEST_F(DeckTest, TheTripPanelPrintsTimeCountAndWeightInTheLanguagesUnit)
{
    struct Case
    {
        int language;
        unsigned int playMs;
        const wchar_t* clock;
        const wchar_t* weight;
    };
    // 10 lb is 4.536 kg.
    const Case cases[] = {{0, 125400, L"02:05", L"10"}, {1, 6001000, L"100:01", L"4"}, {0, 59900, L"00:59", L"10"}};
    OnDeck();
    for (const Case& c : cases)
    {
        m_game->SetLanguage(c.language);
        ASSERT_EQ(m_game->GetLanguageIndex(), c.language);
        Play()->m_playTime = c.playMs;
        Play()->m_freeCatchCount = 3;
        Play()->m_freeCatchWeight = 10;
        Frame();
        EXPECT_EQ(DrawnAt(175, 183), c.clock) << c.playMs;
        EXPECT_EQ(DrawnAt(175, 210), L"3");
        EXPECT_EQ(DrawnAt(175, 237), irr::core::stringw(c.weight) + L" " + m_game->GetString(362)) << c.language;
        // The place's label brings its colon in the language's typography.
        const std::wstring place = DrawnAt(85, 91).c_str();
        EXPECT_EQ(place.rfind(c.language == 1 ? L"Lieu : " : L"Location: ", 0), 0u) << c.language;
    }
    m_game->SetLanguage(0);
}
} // namespace
