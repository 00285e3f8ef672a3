// The PDA in the launched game: the list and its scrolling, opening and closing mails, accepting
// from the world map and in play, the mission status page with its question, and leaving.
#include "PdaRun.h"

#include "ASprite.h"
#include "CFont.h"
#include "TextLayoutObserver.h"
#include "Device.h"
#include "GameStates/GSLoad.h"
#include "HUD/HUDSupport.h"
#include "Missions/MissionObjectiveText.h"
#include "Missions/GameObjectives.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "support/StandInCalls.h"

#include "Actors/Fish.h"

#include <algorithm>
#include <cmath>

namespace
{
using pda_test::PdaGame;

// Entries of the generated table: an ordinary mission at location 1, spot 0, without a species;
// a tournament at location 1, spot 0; a mission whose reward needs a rod the new player lacks.
const std::pair<int, int> kMission{1, 0};
const std::pair<int, int> kTournament{1, 2};
const std::pair<int, int> kTopRodReward{4, 9};

class PdaFlowTest : public pda_test::PdaRun
{
protected:
    int Height(int sprite, int frame)
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(m_game->GetLoadedSprite(sprite), frame, width, height);
        return height;
    }

    //! Opens the mail of the row and lets its opening animation finish, plus a frame.
    GSPDA& OpenRow(int row)
    {
        GSPDA* pda = Pda();
        Tap(pda->m_rowButtons[row]);
        EXPECT_LT(FramesWhileOpening(200), 200);
        Frame();
        return *pda;
    }

    //! The play state at a place; its location's mission is the given entry, running.
    GSGame* PlayAt(int location, int spot)
    {
        GSGame* play = new GSGame();
        CSingletonFast<GSGame>::s_instance = play;
        play->m_location = location;
        play->m_spot = spot;
        return play;
    }

    //! The open mail's text height, wrapped as the mail lays it.
    int MailPageHeight(GSPDA& pda)
    {
        return m_game->GetFont(GSPDA::kMailFont)->GetPageHeight(pda.m_pageText, GSPDA::kMailTextWidth);
    }
    //! Taps the open mail's arrow down as far as it goes: a text that fits stays where it is; a
    //! longer one ends at the foot of the whole lines the area shows, its last line neither cut
    //! nor short of it.
    void ExpectScrollsToTheEndOfItsText(GSPDA& pda)
    {
        CFont* font = m_game->GetFont(GSPDA::kMailFont);
        const int pageHeight = MailPageHeight(pda);
        const int glyph = font->GetGlyphHeight(), line = glyph + font->GetLineSpacing();
        const int shown = GSPDA::MailTextHeight(line, glyph);
        for (int tap = 0; tap < 40; ++tap)
            Tap(pda.m_pageDownButton);
        if (pageHeight <= shown)
        {
            EXPECT_EQ(0.0f, pda.m_scroll) << "a text that fits scrolls";
            return;
        }
        const int end = GSPDA::kMailTextTop - static_cast<int>(pda.m_scroll) + pageHeight;
        EXPECT_LE(end, GSPDA::kMailTextTop + shown) << "the last line is cut";
        EXPECT_GT(end, GSPDA::kMailTextTop + shown - line) << "the last line is never reached";
    }
    int ListThumbBottom() { return 77 + Height(140, 17) - Height(140, 18); }

    //! Every lure family owned, so that any species' mission can be accepted.
    static void OwnAllLures()
    {
        ProgressData* progress = ProgressData::GetInstance();
        for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
            if (progress->GetTackleImprove(ProgressData::TACKLE_LURE, family) < 0)
                progress->AddTackleImprove(ProgressData::TACKLE_LURE, family);
    }
};

TEST_F(PdaFlowTest, TheListOpensOnTheNewestMailsAndOnlyRowsWithAMailReact)
{
    Launch();
    Mails({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {1, 2}});
    ProgressData::GetInstance()->m_unreadMail = 1;
    GSPDA& pda = OpenPda();
    EXPECT_EQ(GSPDA::PAGE_LIST, pda.Page());
    EXPECT_EQ(0, ProgressData::GetInstance()->m_unreadMail);
    EXPECT_TRUE(Device::s_instance->GetAutoDetectLandscapeOrientation());
    EXPECT_EQ(2, pda.m_firstVisibleMail);
    EXPECT_EQ(ListThumbBottom(), pda.m_listThumb->m_rect.UpperLeftCorner.Y);
    // The up arrow moves one mail and the thumb by its share of the track.
    Tap(pda.m_listUpButton);
    EXPECT_EQ(1, pda.m_firstVisibleMail);
    EXPECT_EQ(77 + (Height(140, 17) - Height(140, 18)) / 2, pda.m_listThumb->m_rect.UpperLeftCorner.Y);
    EXPECT_EQ(1, std::count(m_game->m_soundCalls.begin(), m_game->m_soundCalls.end(), "PlaySound 45"));
    Tap(pda.m_listDownButton);
    Tap(pda.m_listDownButton);
    EXPECT_EQ(2, pda.m_firstVisibleMail) << "the last four mails are the end of the list";

    // Opening row 1 opens mail 3: read, the opening sound, and the list locked.
    m_game->m_soundCalls.clear();
    Tap(pda.m_rowButtons[1]);
    EXPECT_EQ(GSPDA::PAGE_MAIL, pda.Page());
    EXPECT_EQ(3, pda.m_selectedMail);
    EXPECT_TRUE(ProgressData::GetInstance()->m_mails[3]->m_opened);
    EXPECT_EQ(1, std::count(m_game->m_soundCalls.begin(), m_game->m_soundCalls.end(), "QueueSound 42"));
    for (const HUD::Button* button : {pda.m_backButton, pda.m_listThumb, pda.m_listUpButton, pda.m_rowButtons[0]})
        EXPECT_FALSE(button->m_enabled);
    EXPECT_FALSE(pda.m_acceptButton->m_enabled) << "not before the opening animation ends";
    FramesWhileOpening(200);
    Frame();
    EXPECT_TRUE(pda.m_closeButton->m_enabled);
    Tap(pda.m_closeButton);
    EXPECT_EQ(GSPDA::PAGE_LIST, pda.Page());
    EXPECT_TRUE(pda.m_backButton->m_enabled);
    EXPECT_FALSE(pda.m_acceptButton->m_visible);
}

TEST_F(PdaFlowTest, RowsPastTheLastMailAndDoneMailsOpenNothing)
{
    Launch();
    Mails({kMission, kTournament});
    ProgressData::GetInstance()->m_mails[1]->m_done = 1;
    GSPDA& pda = OpenPda();
    Frame();
    EXPECT_EQ(0, pda.m_firstVisibleMail);
    for (int row : {2, 3})
    {
        EXPECT_FALSE(pda.m_rowButtons[row]->m_enabled);
        EXPECT_EQ(100, pda.m_rowButtons[row]->m_alpha);
    }
    EXPECT_EQ(255, pda.m_rowButtons[0]->m_alpha);
    // The arrows do nothing with fewer than five mails.
    Tap(pda.m_listDownButton);
    EXPECT_EQ(0, pda.m_firstVisibleMail);
    Tap(pda.m_rowButtons[1]);
    EXPECT_EQ(GSPDA::PAGE_LIST, pda.Page());
    EXPECT_FALSE(ProgressData::GetInstance()->m_mails[1]->m_opened);
    Tap(pda.m_rowButtons[3]);
    EXPECT_EQ(GSPDA::PAGE_LIST, pda.Page());
}

TEST_F(PdaFlowTest, AcceptIsOfferedOnlyWhenTheTackleIsThere)
{
    Launch();
    Mails({kMission, kTopRodReward});
    GSPDA& pda = OpenPda();
    OpenRow(0);
    EXPECT_TRUE(pda.m_acceptButton->m_enabled);
    EXPECT_EQ(2, pda.m_acceptButton->m_frame);
    EXPECT_FALSE(pda.m_needImprove);
    Tap(pda.m_closeButton);

    OpenRow(1);
    EXPECT_TRUE(pda.m_needImprove);
    EXPECT_FALSE(pda.m_acceptButton->m_enabled);
    EXPECT_TRUE(pda.m_acceptButton->m_visible);
    EXPECT_EQ(19, pda.m_acceptButton->m_frame);
    EXPECT_EQ(ProgressData::TACKLE_ROD, pda.m_rewardKind);
    // The text names the missing rod from the frame after the flags were set.
    const std::wstring warning = L"*4\n" + std::wstring(m_game->GetString(684).c_str()) + L"4*";
    const std::wstring rod = L"*4\n" + std::wstring(m_game->GetString(571).c_str()) + L"4*\n";
    EXPECT_EQ(std::wstring::npos, std::wstring(pda.m_pageText.c_str()).find(warning));
    Frame();
    const std::wstring text = pda.m_pageText.c_str();
    EXPECT_NE(std::wstring::npos, text.find(rod + warning));
    // The page's arrows scroll the text by 5 pixels and move the page thumb by its share.
    ASSERT_GT(pda.m_contentHeight, 0);
    Tap(pda.m_pageDownButton);
    EXPECT_EQ(5.0f, pda.m_scroll);
    const int room = Height(140, 37) - Height(140, 18);
    EXPECT_EQ(84 + static_cast<int>(5.0f * room / pda.m_contentHeight), pda.m_pageThumb->m_rect.UpperLeftCorner.Y);
    Tap(pda.m_pageUpButton);
    Tap(pda.m_pageUpButton);
    EXPECT_EQ(0.0f, pda.m_scroll);
    EXPECT_EQ(84, pda.m_pageThumb->m_rect.UpperLeftCorner.Y);
    // Closing clears the notes; reopening the first mail offers accept again with its frame.
    Tap(pda.m_closeButton);
    EXPECT_FALSE(pda.m_needImprove);
    OpenRow(0);
    EXPECT_TRUE(pda.m_acceptButton->m_enabled);
    EXPECT_EQ(2, pda.m_acceptButton->m_frame);
    // The first mail of location 1 scrolls only over its text.
    ExpectScrollsToTheEndOfItsText(pda);
}

TEST_F(PdaFlowTest, TheFirstMailScrollsOnlyAsFarAsItsTextOverflows)
{
    // A subject long enough to wrap over more lines than the area holds, as it does in German.
    PdaGame& game = Launch();
    game.SetString(767, L"Kapitaenin Reyes: Willkommen an der Kuste! Mal sehen, was das Blaue Riff fur dich hat, "
                        L"und was du heute aus dem Wasser holst, wenn der Wind dreht und die Flut steigt.");
    Mails({kMission});
    GSPDA& pda = OpenPda();
    OpenRow(0);
    Frame();
    ASSERT_GT(MailPageHeight(pda), GSPDA::kMailTextBottom - GSPDA::kMailTextTop) << "the fixture's text must overflow";
    ExpectScrollsToTheEndOfItsText(pda);
}

TEST_F(PdaFlowTest, TheSubjectAfterItsColonLeadsTheMailsText)
{
    PdaGame& game = Launch();
    Mails({kMission});
    const int subject = 757 + 10 * kMission.first + kMission.second;
    struct Case
    {
        const wchar_t* subject;
        std::wstring text;
    } cases[] = {
        {L"Heading: the text", L"the text\n\n"},
        {L"Heading:", L"\n\n"},
        // Without a colon the whole subject is the text.
        {L"No colon at all", L"No colon at all\n\n"},
    };
    GSPDA& pda = OpenPda();
    for (const Case& c : cases)
    {
        game.SetString(subject, c.subject);
        OpenRow(0);
        const std::wstring text = pda.m_pageText.c_str();
        EXPECT_EQ(c.text, text.substr(0, c.text.size())) << c.subject;
        EXPECT_EQ(MissionObjectiveText::Build(*ProgressData::GetInstance()->m_mails[0], {false, false, 0, 0}).c_str(),
                  text.substr(c.text.size()));
        Tap(pda.m_closeButton);
    }
}

TEST_F(PdaFlowTest, AcceptingFromTheWorldMapLoadsOnceTheAcceptSoundHasPlayed)
{
    Launch();
    Mails({kTournament, kMission});
    OwnAllLures();
    ProgressData* progress = ProgressData::GetInstance();
    GSPDA& pda = OpenPda();
    OpenRow(0);
    m_game->m_playingSound = GSPDA::kAcceptSound;
    Tap(pda.m_acceptButton);
    EXPECT_TRUE(pda.m_loadPending);
    EXPECT_EQ(0, progress->m_acceptedMail);
    EXPECT_EQ(kTournament.second, progress->m_currentMission[kTournament.first]);
    EXPECT_TRUE(progress->m_missionActive);
    EXPECT_EQ(9, progress->m_shownRank);
    EXPECT_EQ(0, progress->m_atMissionSpot);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ((std::vector<std::string>{"GSSplash", "GSPDA"}), m_game->Stack()) << "waits for the sound";
    m_game->m_playingSound = -1;
    Frame();
    ASSERT_EQ(std::vector<std::string>{"GSLoad"}, m_game->Stack());
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    ASSERT_NE(nullptr, play);
    EXPECT_EQ(kTournament.first, play->m_location);
}

TEST_F(PdaFlowTest, AcceptingInPlayStartsOnTheSameSpotAndTravelsElsewhere)
{
    Launch();
    Mails({kMission, {3, 0}});
    OwnAllLures();
    ProgressData* progress = ProgressData::GetInstance();
    GSGame* play = PlayAt(1, 0);
    Fish* taken = new Fish();
    taken->m_taken = true;
    play->m_fishes.push_back(taken);
    play->m_fishCount = 1;
    progress->m_resultPending = 1;
    GSPDA& pda = OpenPda();
    EXPECT_EQ(0, progress->m_resultPending) << "entering takes the pending result";
    OpenRow(0);
    Tap(pda.m_acceptButton);
    EXPECT_EQ(std::vector<std::string>{"GSSplash"}, m_game->Stack()) << "the PDA pops";
    EXPECT_EQ(1, progress->m_atMissionSpot);
    EXPECT_EQ(1, progress->m_missionStarted) << "the clock started";
    EXPECT_TRUE(play->m_paintMissionDeck);
    EXPECT_FALSE(taken->m_taken) << "the fish are released";
    EXPECT_EQ(1, progress->m_missionJustAccepted) << "the deck shows the new mission";
    EXPECT_EQ(0, progress->m_missionPaused);

    // Another location: the trip goes there.
    OpenPda();
    GSPDA* second = Pda();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(GSPDA::PAGE_STATUS, second->Page()) << "the running mission of this location shows first";
    progress->m_missionActive = 0;
    progress->m_missionStarted = 0;
    m_game->PopState();
    GSPDA& third = OpenPda();
    ASSERT_EQ(GSPDA::PAGE_LIST, third.Page());
    OpenRow(1);
    Tap(third.m_acceptButton);
    EXPECT_EQ(std::vector<std::string>{"GSLoad"}, m_game->Stack());
    EXPECT_EQ(0, progress->m_atMissionSpot);
}

TEST_F(PdaFlowTest, AResumedMissionOpensOnItsMailAndKeepsItsCatchAndCompetitors)
{
    Launch();
    Mails({kMission, kTournament});
    OwnAllLures();
    ProgressData* progress = ProgressData::GetInstance();
    progress->AcceptMission(1, false);
    progress->m_missionStarted = 1;
    const std::vector<float> competitors(progress->m_competitors.pointer(),
                                         progress->m_competitors.pointer() + progress->m_competitors.size());
    ASSERT_FALSE(competitors.empty());
    Fish fish;
    fish.m_info = &Fish::FishSpecies[13];
    fish.m_weight = 20.0f;
    fish.m_length = 30.0f;
    Livewell::GetInstance()->StoreFishStats(&fish, false);
    const int caught = Livewell::GetInstance()->GetFishCount(false);
    ASSERT_GT(caught, 0);

    GSPDA& pda = OpenPda();
    EXPECT_EQ(GSPDA::PAGE_MAIL, pda.Page());
    EXPECT_EQ(1, pda.m_selectedMail);
    EXPECT_FALSE(pda.m_backButton->m_enabled);
    EXPECT_TRUE(pda.m_rowButtons[0]->m_visible);
    FramesWhileOpening(200);
    Frame();
    Tap(pda.m_acceptButton);
    EXPECT_TRUE(pda.m_loadPending);
    EXPECT_EQ(caught, Livewell::GetInstance()->GetFishCount(false));
    EXPECT_EQ(competitors, std::vector<float>(progress->m_competitors.pointer(),
                                              progress->m_competitors.pointer() + progress->m_competitors.size()));
    EXPECT_EQ(9, progress->m_shownRank);
}

TEST_F(PdaFlowTest, AnAcceptedMailOutsideTheInboxOpensTheList)
{
    Launch();
    Mails({kMission});
    ProgressData::GetInstance()->m_missionStarted = 1;
    ProgressData::GetInstance()->m_acceptedMail = 5;
    GSPDA& pda = OpenPda();
    EXPECT_EQ(GSPDA::PAGE_LIST, pda.Page());
    EXPECT_TRUE(pda.m_backButton->m_enabled);
}

TEST_F(PdaFlowTest, TheStatusPageAbandonsOrEndsTheRunningMission)
{
    Launch();
    Mails({kMission, kTournament});
    ProgressData* progress = ProgressData::GetInstance();
    GSGame* play = PlayAt(1, 0);
    struct Case
    {
        int mail;
        bool tournament;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tournament ? "tournament" : "mission");
        progress->AcceptMission(c.mail, true);
        progress->m_finishRequested = 0;
        play->m_paintMissionDeck = true;
        GSPDA& pda = OpenPda();
        ASSERT_EQ(GSPDA::PAGE_STATUS, pda.Page());
        EXPECT_EQ(GSPDA::kStatusRange, pda.m_contentHeight);
        EXPECT_FALSE(pda.m_rowButtons[0]->m_visible);
        EXPECT_TRUE(pda.m_abandonButton->m_enabled);
        EXPECT_EQ(c.tournament, pda.m_finishButton->m_enabled) << "finish only for tournaments";

        // No returns to the status page with the same buttons.
        Tap(pda.m_abandonButton);
        EXPECT_EQ(GSPDA::PAGE_CONFIRM, pda.Page());
        EXPECT_TRUE(pda.m_confirmAbandon);
        EXPECT_FALSE(pda.m_backButton->m_enabled);
        Tap(pda.m_noButton);
        EXPECT_EQ(GSPDA::PAGE_STATUS, pda.Page());
        EXPECT_FALSE(pda.m_yesButton->m_visible);
        EXPECT_TRUE(pda.m_backButton->m_enabled);
        EXPECT_EQ(c.tournament, pda.m_finishButton->m_enabled);

        if (c.tournament)
        {
            // Finish stands left of Give up, both clear of the back button and on the screen.
            const HUD::Button* bottom[] = {pda.m_backButton, pda.m_finishButton, pda.m_abandonButton};
            for (const HUD::Button* button : bottom)
            {
                const irr::core::rect<int>& r = button->m_rect;
                EXPECT_TRUE(r.UpperLeftCorner.X >= 0 && r.UpperLeftCorner.Y >= 0 && r.LowerRightCorner.X <= 480 &&
                            r.LowerRightCorner.Y <= 320)
                    << r.UpperLeftCorner.X << ", " << r.UpperLeftCorner.Y << " - " << r.LowerRightCorner.X << ", "
                    << r.LowerRightCorner.Y;
            }
            for (int i = 0; i < 2; ++i)
                EXPECT_LT(bottom[i]->m_rect.LowerRightCorner.X, bottom[i + 1]->m_rect.UpperLeftCorner.X) << i;
            Tap(pda.m_finishButton);
            EXPECT_FALSE(pda.m_confirmAbandon);
            Tap(pda.m_yesButton);
            EXPECT_EQ(1, progress->m_finishRequested);
            EXPECT_EQ(1, progress->m_missionActive) << "the play state's check ends it";
        }
        else
        {
            Tap(pda.m_abandonButton);
            Tap(pda.m_yesButton);
            EXPECT_EQ(-1, progress->m_currentMission[1]);
            EXPECT_EQ(0, progress->m_missionActive);
            EXPECT_EQ(0, progress->m_missionStarted);
            EXPECT_FALSE(play->m_paintMissionDeck);
            EXPECT_FALSE(progress->m_mails[0]->m_done) << "the mail can be accepted again";
        }
        EXPECT_EQ(std::vector<std::string>{"GSSplash"}, m_game->Stack());
    }
}

TEST_F(PdaFlowTest, LeavingLiftsTheMissionPauseAndTheLandscapeDetection)
{
    Launch();
    Mails({kMission});
    ProgressData::GetInstance()->SetMissionPause(true);
    GSPDA& pda = OpenPda();
    EXPECT_TRUE(Device::s_instance->GetAutoDetectLandscapeOrientation());
    const size_t buttons = CSingletonFast<HUD>::s_instance->m_buttons.size();
    Tap(pda.m_backButton);
    EXPECT_EQ(std::vector<std::string>{"GSSplash"}, m_game->Stack());
    EXPECT_EQ(0, ProgressData::GetInstance()->m_missionPaused);
    EXPECT_FALSE(Device::s_instance->GetAutoDetectLandscapeOrientation());
    EXPECT_EQ(buttons - 17, CSingletonFast<HUD>::s_instance->m_buttons.size());
}

TEST_F(PdaFlowTest, DraggingTheThumbScrollsByItsPlaceAndLoopsTheSoundWhileItMoves)
{
    Launch();
    Mails({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {1, 2}, {0, 1}, {2, 1}, {3, 1}, {1, 3}});
    GSPDA& pda = OpenPda();
    const int room = Height(140, 17) - Height(140, 18);
    const float range = 10 - 4;
    const int x = pda.m_listTrack.UpperLeftCorner.X + 5;
    for (int y : {77, 90, 77 + room / 2, 77 + room - 1, 77 + room, 77 + room + 20, 77 + Height(140, 17)})
    {
        SCOPED_TRACE(y);
        m_game->m_soundCalls.clear();
        Hold(x, y);
        const int top = std::min(y, 77 + room);
        EXPECT_EQ(top, pda.m_listThumb->m_rect.UpperLeftCorner.Y);
        EXPECT_EQ(static_cast<int>(std::floor(range / room * (top - 77) + 0.1f)), pda.m_firstVisibleMail);
    }
    // At rest the loop stops; the finger lifted stops it too.
    m_game->m_soundCalls.clear();
    Hold(x, 90);
    EXPECT_EQ(std::vector<std::string>{"PlaySound 45 loop"}, m_game->m_soundCalls);
    m_game->m_soundCalls.clear();
    Hold(x, 90);
    EXPECT_EQ(std::vector<std::string>{"StopSound 45"}, m_game->m_soundCalls);
    Lift();
    m_game->m_soundCalls.clear();
    Frame();
    EXPECT_EQ(std::vector<std::string>{"StopSound 45"}, m_game->m_soundCalls);
}

TEST_F(PdaFlowTest, WithExactlyFourMailsTheThumbMovesButTheListStays)
{
    Launch();
    Mails({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    GSPDA& pda = OpenPda();
    Hold(pda.m_listTrack.UpperLeftCorner.X + 5, 120);
    EXPECT_EQ(120, pda.m_listThumb->m_rect.UpperLeftCorner.Y);
    EXPECT_EQ(0, pda.m_firstVisibleMail);
}
} // namespace

namespace
{
// The texts laid out in a frame, each with its layout (whose text pointer lives only for the call).
std::vector<std::pair<irr::core::stringw, TextLayout>> s_laid;
void KeepLayout(const TextLayout& layout)
{
    s_laid.emplace_back(layout.text ? *layout.text : irr::core::stringw(), layout);
}
} // namespace

// Until the first mail comes, the empty list says what brings it: a fish kept in the live well
// while the opening chain waits at its start. A list with mail, or an empty one after the chain has
// moved on, says nothing of it.
TEST_F(PdaFlowTest, TheEmptyListSaysHowTheFirstMailComesUntilItCame)
{
    struct Case
    {
        const char* what;
        bool mail;
        int chainStep;
        bool shown;
    } const cases[] = {
        {"a new angler's empty list", false, 0, true},
        {"a list with its first mail", true, 0, false},
        {"an empty list after the chain's start", false, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Launch();
        ProgressData* progress = ProgressData::GetInstance();
        ASSERT_TRUE(progress->m_chainActive);
        if (c.mail)
            Mails({kMission});
        progress->m_chainStep = c.chainStep;
        GSPDA& pda = OpenPda();
        const irr::core::stringw notice = m_game->GetString(GSPDA::kEmptyListString);
        ASSERT_FALSE(notice.empty());
        s_laid.clear();
        g_textLayoutObserver = &KeepLayout;
        Frame();
        g_textLayoutObserver = nullptr;
        const auto laid = std::find_if(s_laid.begin(), s_laid.end(), [&](const auto& l) { return l.first == notice; });
        EXPECT_EQ(c.shown, laid != s_laid.end());
        if (laid != s_laid.end())
        {
            const TextLayout* found = &laid->second;
            // Within the rows, across their width and over their height, wrapped to its box.
            const irr::core::rect<int> first = pda.m_rowButtons[0]->m_rect;
            const irr::core::rect<int> last = pda.m_rowButtons[GSPDA::kVisibleRows - 1]->m_rect;
            EXPECT_GT(found->lines, 1);
            EXPECT_LE(found->width, found->box.getWidth());
            EXPECT_GE(found->box.UpperLeftCorner.X, first.UpperLeftCorner.X);
            EXPECT_LE(found->box.LowerRightCorner.X, first.LowerRightCorner.X);
            EXPECT_GE(found->box.UpperLeftCorner.Y, first.UpperLeftCorner.Y);
            EXPECT_LE(found->box.UpperLeftCorner.Y + found->height, last.LowerRightCorner.Y);
        }
        TearDown();
        SetUp();
    }
}
