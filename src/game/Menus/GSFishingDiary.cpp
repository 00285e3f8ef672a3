/*
 * Shows the angler's fishing diary as pages that the previous and next arrows turn through in a
 * loop: records, totals, an achievements list with a scroll column, and the online leaderboard,
 * which is pushed as its own state. Init copies the livewell's statistics, marks the sounds, fonts
 * and sprites the pages need, and creates six HUD buttons; LayOutPage then shows only the current
 * page's buttons. On the achievements page the list position m_scrollPosition is set by the arrow
 * buttons, which PlaceThumb follows by moving the thumb, and by dragging the thumb, which
 * UpdateScrollBar turns back into a position. Deinit removes the buttons, and OnSuspend and
 * LayOutPage do nothing once they are gone.
 */
#include "Menus/GSFishingDiary.h"

#include "ASprite.h"
#include "Actors/CPlayer.h"
#include "AnglecrestGame.h"
#include "Menus/GSOnlineLeaderBoard.h"
#include "Menus/MenuDrawing.h"
#include "Menus/MenuPage.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "TouchScreen/CTouch.h"

#include <cmath>

namespace
{
// Frames of the interface sprite, beside the shared arrows.
enum
{
    FRAME_SCROLL_UP = 61,
    FRAME_SCROLL_UP_HELD = 62,
    FRAME_SCROLL_DOWN = 63,
    FRAME_SCROLL_DOWN_HELD = 64,
    FRAME_THUMB = 45,
    FRAME_THUMB_HELD = 46
};

const int kArrowSound = 36;
// Every font here is marked needed on Init, but Deinit gives back only fonts 2 and 1, and only
// during a trip.
const int kFonts[] = {5, 6, 2, 1, 4};
// The portraits of the three anglers, by the angler's name string id - 260.
const int FS_CHARA_PORTRAITS[] = {85, 86, 87};
// Subtracted from the angler's name id to index FS_CHARA_PORTRAITS: name 261 gives slot 1,
// portrait sprite 86.
const int kFirstAnglerName = 260;
// Left edge of the previous arrow on the records and totals pages and on the achievements page.
const int kPreviousX = 175;
// The achievements page has no room beside the list for the arrow at kPreviousX, so LayOutPage
// moves it here.
const int kPreviousAchievementsX = 5;
const int kArrowY = 140;

ASprite* Interface(IGame* game)
{
    return static_cast<AnglecrestGame*>(game)->GetLoadedSprite(GSFishingDiary::kInterfaceSprite);
}

int FrameWidth(IGame* game, int frame)
{
    return MenuPage::FrameWidth(game, GSFishingDiary::kInterfaceSprite, frame);
}

int FrameHeight(IGame* game, int frame)
{
    return MenuPage::FrameHeight(game, GSFishingDiary::kInterfaceSprite, frame);
}

// Set by the angler choice when it stores a name; before that the angler record holds no chosen
// angler.
bool AnglerChosen()
{
    return ProgressData::GetInstance()->m_profileCreated != 0;
}

using MenuPage::Play;
} // namespace

// One starting value per visible row, shared by every diary instance since it is static.
float GSFishingDiary::s_marqueeSpeed[kVisibleRows] = {-0.8f, -0.8f, -0.8f};

GSFishingDiary::GSFishingDiary()
    : GameState("GSFishingDiary"), m_heaviestFish{0, -1, 0.0f, 0.0f}, m_lightestFish{0, -1, 0.0f, 0.0f},
      m_totalWeight(0.0f), m_totalFishCount(0), m_struggleEventRatio(0.0f), m_struggleEventCount(0.0f),
      m_hookCount(0.0f), m_descriptionX{kDescriptionLeft, kDescriptionLeft, kDescriptionLeft}, m_page(0),
      m_startPage(0), m_backButton(nullptr), m_previousButton(nullptr), m_nextButton(nullptr),
      m_scrollUpButton(nullptr), m_scrollDownButton(nullptr), m_thumbButton(nullptr), m_scrollPosition(0),
      m_lastScrollPosition(-1)
{
}

// Returns -1 when nothing should be drawn or loaded, so callers test for a negative before
// touching the sprite.
int GSFishingDiary::PortraitSprite()
{
    if (!AnglerChosen())
        return -1;
    // Only the three anglers have portraits; any other name id marks and draws none.
    const int slot = CPlayer::m_characterInfo.name - kFirstAnglerName;
    if (slot < 0 || slot >= static_cast<int>(sizeof FS_CHARA_PORTRAITS / sizeof FS_CHARA_PORTRAITS[0]))
        return -1;
    return FS_CHARA_PORTRAITS[slot];
}

// The highest the thumb's top may go: the column starts at 80, below the arrow frame's height.
int GSFishingDiary::ColumnTop(IGame* game) const
{
    return 80 + FrameHeight(game, FRAME_SCROLL_DOWN);
}

// The distance the thumb's top can slide. PlaceThumb and UpdateScrollBar both scale by it, so the
// two stay each other's inverse.
int GSFishingDiary::ThumbTravel(IGame* game) const
{
    return 200 - FrameHeight(game, FRAME_SCROLL_DOWN) - FrameHeight(game, FRAME_THUMB);
}

void GSFishingDiary::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    Init(game);
}

void GSFishingDiary::OnExit(IGame* game)
{
    Deinit(game);
}

void GSFishingDiary::OnSuspend(IGame*, unsigned int)
{
    // The buttons exist only between Init and Deinit; a suspend outside that finds none to hide.
    if (!m_scrollUpButton)
        return;
    for (HUD::Button* button :
         {m_backButton, m_previousButton, m_nextButton, m_scrollUpButton, m_scrollDownButton, m_thumbButton})
        HUD::SetShown(button, false);
}

// Relaying the page shows its buttons again; on the achievements page it also returns the list and
// thumb to the top.
void GSFishingDiary::OnResume(IGame* game, unsigned int)
{
    LayOutPage(game);
}

void GSFishingDiary::Init(IGame* game)
{
    const Livewell* livewell = Livewell::GetInstance();
    m_heaviestFish = livewell->m_heaviest;
    m_lightestFish = livewell->m_lightest;
    m_totalWeight = livewell->m_totalWeight;
    m_totalFishCount = livewell->m_fishCount;

    // Minus one matches no real position, so the first drag of the thumb always plays the tick.
    m_lastScrollPosition = -1;
    m_page = m_startPage;
    m_scrollPosition = 0;

    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    anglecrest->SetSoundNeeded(kTickSound, true);
    anglecrest->RefreshSounds();
    for (int font : kFonts)
        anglecrest->SetFontNeeded(font, true);
    anglecrest->SetSpriteNeeded(kInterfaceSprite, true);
    anglecrest->SetSpriteNeeded(kBackgroundSprite, true);
    // The portrait is loaded only for a chosen angler with a known name id; Deinit gives back the
    // same sprite by the same test.
    const int portrait = PortraitSprite();
    if (portrait >= 0)
        anglecrest->SetSpriteNeeded(portrait, true);
    anglecrest->RefreshFonts();
    anglecrest->RefreshSprites();

    // Init can run before any HUD exists; the first caller creates the shared instance.
    if (!CSingletonFast<HUD>::s_instance)
        CSingletonFast<HUD>::s_instance = new HUD();
    HUD* hud = CSingletonFast<HUD>::s_instance;
    ASprite* sprite = Interface(game);
    const int arrowW = FrameWidth(game, MenuPage::FRAME_BACK);
    const int arrowH = FrameHeight(game, MenuPage::FRAME_BACK);
    // All sprite buttons share the interface sprite and take no label, font or text id.
    const auto add = [&](int x0, int y0, int x1, int y1, int frame, int held, int sound, int anchor)
    {
        return hud->AddButton(irr::core::rect<int>(x0, y0, x1, y1), sprite, frame, held, sound, -1, nullptr, anchor, 0,
                              255, 0, 0);
    };
    const int upW = FrameWidth(game, FRAME_SCROLL_UP);
    const int upH = FrameHeight(game, FRAME_SCROLL_UP);
    const int downW = FrameWidth(game, FRAME_SCROLL_DOWN);
    const int downH = FrameHeight(game, FRAME_SCROLL_DOWN);
    const int thumbW = FrameWidth(game, FRAME_THUMB);
    const int thumbH = FrameHeight(game, FRAME_THUMB);

    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    m_previousButton = add(kPreviousX, kArrowY, kPreviousX + arrowW, kArrowY + arrowH, MenuPage::FRAME_PREVIOUS,
                           MenuPage::FRAME_PREVIOUS_HELD, kArrowSound, 0);
    m_nextButton = add(445, kArrowY, 445 + arrowW, kArrowY + arrowH, MenuPage::FRAME_NEXT, MenuPage::FRAME_NEXT_HELD,
                       kArrowSound, 0);
    // The arrows' hit areas reach 15 pixels past the frame at each side and 10 past its outer end.
    m_scrollUpButton = add(376, 70, 406 + upW, 80 + upH, FRAME_SCROLL_UP, FRAME_SCROLL_UP_HELD, kTickSound,
                           ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_BOTTOM);
    m_scrollDownButton = add(376, 280, 406 + downW, 290 + downH, FRAME_SCROLL_DOWN, FRAME_SCROLL_DOWN_HELD, kTickSound,
                             ASprite::ANCHOR_HCENTER);
    // The thumb has no sound of its own; UpdateScrollBar ticks when the position it sets changes.
    m_thumbButton = add(kColumnX, 80 + upH, kColumnX + thumbW, 80 + upH + thumbH, FRAME_THUMB, FRAME_THUMB_HELD, -1, 0);

    MenuPage::HidePauseButton();
    LayOutPage(game);
    ResetDescriptions();
}

void GSFishingDiary::Deinit(IGame* game)
{
    // Each pointer is nulled after removal, which is what OnSuspend and LayOutPage test to know
    // the buttons are gone.
    if (HUD* hud = CSingletonFast<HUD>::s_instance)
        for (HUD::Button** button :
             {&m_backButton, &m_previousButton, &m_nextButton, &m_scrollUpButton, &m_scrollDownButton, &m_thumbButton})
        {
            hud->RemoveButton(*button);
            *button = nullptr;
        }
    // Over a trip the diary gives back what only it needed; the front end keeps everything loaded.
    if (Play())
    {
        AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
        anglecrest->SetFontNeeded(2, false);
        anglecrest->SetFontNeeded(1, false);
        const int portrait = PortraitSprite();
        if (portrait >= 0)
            anglecrest->SetSpriteNeeded(portrait, false);
        anglecrest->RefreshFonts();
        anglecrest->RefreshSprites();
    }
    // The next Init opens on records unless m_startPage is set again before it.
    m_startPage = 0;
}

void GSFishingDiary::ResetDescriptions()
{
    for (float& x : m_descriptionX)
        x = kDescriptionLeft;
}

// All six buttons are hidden first, so a page shows exactly the set named in its case. The
// leaderboard falls to the default and shows none, since its own state takes the screen.
void GSFishingDiary::LayOutPage(IGame* game)
{
    if (!m_scrollUpButton)
        return;
    for (HUD::Button* button :
         {m_backButton, m_previousButton, m_nextButton, m_scrollUpButton, m_scrollDownButton, m_thumbButton})
        HUD::SetShown(button, false);
    switch (m_page)
    {
    case PAGE_RECORDS:
    case PAGE_TOTALS:
        for (HUD::Button* button : {m_backButton, m_previousButton, m_nextButton})
            HUD::SetShown(button, true);
        MenuDrawing::MoveButton(m_previousButton, kPreviousX, kArrowY);
        break;
    case PAGE_ACHIEVEMENTS:
        for (HUD::Button* button :
             {m_backButton, m_previousButton, m_nextButton, m_scrollUpButton, m_scrollDownButton, m_thumbButton})
            HUD::SetShown(button, true);
        MenuDrawing::MoveButton(m_previousButton, kPreviousAchievementsX, kArrowY);
        // Entering the achievements page always starts the list at its top, with the thumb at the
        // column's top.
        m_scrollPosition = 0;
        MenuDrawing::MoveButton(m_thumbButton, kColumnX, 80 + FrameHeight(game, FRAME_SCROLL_UP));
        break;
    default:
        break;
    }
}

void GSFishingDiary::PlaceThumb(IGame* game)
{
    // The factor is 1/15, so positions are laid over the travel in fifteenths: with a travel of
    // 150, position 3 puts the thumb 30 pixels below ColumnTop.
    const float y = static_cast<float>(ColumnTop(game)) +
                    static_cast<float>(m_scrollPosition) * 0.06666667f * static_cast<float>(ThumbTravel(game));
    MenuDrawing::MoveButton(m_thumbButton, m_thumbButton->m_rect.UpperLeftCorner.X, static_cast<int>(y));
    ResetDescriptions();
}

void GSFishingDiary::Update(IGame* game, unsigned int dt)
{
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    anglecrest->PlayMusic(kMusic, true);
    CSingletonFast<HUD>::s_instance->Update(dt);

    if (HUD::TakeClick(m_nextButton))
    {
        // Next from the leaderboard wraps to records; previous from records wraps to the
        // leaderboard.
        m_page = m_page < PAGE_LEADERBOARD ? m_page + 1 : PAGE_RECORDS;
        LayOutPage(game);
    }
    if (HUD::TakeClick(m_previousButton))
    {
        m_page = m_page > PAGE_RECORDS ? m_page - 1 : PAGE_LEADERBOARD;
        LayOutPage(game);
    }
    if (m_page == PAGE_ACHIEVEMENTS)
    {
        // A click at either end of the list is taken but changes nothing, so the thumb does not
        // move.
        if (HUD::TakeClick(m_scrollDownButton) && m_scrollPosition < kLastScrollPosition)
        {
            ++m_scrollPosition;
            PlaceThumb(game);
        }
        if (HUD::TakeClick(m_scrollUpButton) && m_scrollPosition > 0)
        {
            --m_scrollPosition;
            PlaceThumb(game);
        }
        UpdateScrollBar(game, dt);
    }
    // Returning here skips the back button test, so back is never taken on a frame that opens the
    // leaderboard.
    if (m_page == PAGE_LEADERBOARD)
    {
        game->PushState(new GSOnlineLeaderBoard());
        return;
    }
    // Leaving deletes this state: nothing of it is touched afterwards.
    if (HUD::TakeClick(m_backButton))
        MenuPage::Leave(game);
}

// A touch inside the column pulls the thumb's top to the finger, and the thumb is kept inside the
// column whether touched or not. Only a touch changes the list position, so thumb moves made by
// PlaceThumb stand.
void GSFishingDiary::UpdateScrollBar(IGame* game, unsigned int)
{
    if (!m_thumbButton)
        return;
    const int top = ColumnTop(game);
    const int thumbHeight = FrameHeight(game, FRAME_THUMB);
    const int right = kColumnX + FrameWidth(game, FRAME_SCROLL_DOWN);

    // Only the first touch drives the thumb; a second finger is ignored.
    const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
    const bool inColumn = touch && touch->m_pos.X >= kColumnX && touch->m_pos.X <= right && touch->m_pos.Y >= top &&
                          touch->m_pos.Y <= kColumnBottom;
    if (inColumn)
        MenuDrawing::MoveButton(m_thumbButton, kColumnX, touch->m_pos.Y);
    const int thumbTop = m_thumbButton->m_rect.UpperLeftCorner.Y;
    // Clamping after the drag means a touch near the bottom leaves the thumb flush with
    // kColumnBottom instead of running past it.
    if (thumbTop < top)
        MenuDrawing::MoveButton(m_thumbButton, kColumnX, top);
    else if (thumbTop > kColumnBottom - thumbHeight)
        MenuDrawing::MoveButton(m_thumbButton, kColumnX, kColumnBottom - thumbHeight);
    // Without a touch the position stays as the arrows left it, and no tick plays.
    if (!inColumn)
        return;

    const int travel = ThumbTravel(game);
    // A column no taller than its arrow and thumb has nowhere to slide: the list stays at the top.
    if (travel > 0)
    {
        // The inverse of PlaceThumb: with a travel of 150 and the thumb 50 pixels below top, step
        // is 15 / 150 * 50 = 5.0.
        const float step =
            15.0f / static_cast<float>(travel) * static_cast<float>(m_thumbButton->m_rect.UpperLeftCorner.Y - top);
        // The added 0.1 absorbs float error, so a thumb placed exactly at a step by PlaceThumb
        // does not read back one lower.
        m_scrollPosition = static_cast<int>(std::floor(static_cast<double>(step) + 0.1));
    }
    else
    {
        m_scrollPosition = 0;
    }
    ResetDescriptions();
    // Dragging within one step plays nothing; each new step plays the tick once.
    if (m_scrollPosition != m_lastScrollPosition)
        game->PlaySound(kTickSound, false);
    m_lastScrollPosition = m_scrollPosition;
}
