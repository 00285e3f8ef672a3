#include "GameStates/GSShowAchievement.h"

#include "ASprite.h"
#include "Actors/CPlayer.h" // the angler it keeps moving behind the pop-up
#include "Actors/Fish.h" // the hooked fish it keeps moving
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Camera/CCameraControl.h"
#include "GameStates/GSGame.h"
#include "GameStates/PlayOverlay.h"
#include "HUD/HUDSupport.h"
#include "Levels/CLevel.h"
#include "Progress/AchievementsManager.h"
#include "Progress/ProgressData.h"

#include "ISceneManager.h"
#include "IVideoDriver.h"

#include <algorithm>

namespace
{
const int kSmallFont = 3;
const int kTextFont = 4;
const int kTitleFont = 5;
const int kDiarySprite = 89;
const int kInterfaceSprite = 110;
const int kPanelFrame = 86;
const int kReelInSound = 50;
const int kSpanish = 3;
// The diary's background goes under the panel of this achievement.
const int kDiaryAchievement = 5;

enum
{
    STR_LEVEL_1 = 280,
    STR_TITLE = 302,
    STR_HEADING = 303
};

// The title's and the body's places when they fit, the widths of their pages, the space kept
// inside the panel's edge and between the parts.
const int kTitleY = 80;
const int kTitleWidth = 160;
const int kBodyTop = 101;
const int kBodyWidth = 240;
const int kPanelMargin = 10;
const int kGap = 4;
const int kCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER;
const int kTopCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_TOP;

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

//! The achievement's record; none outside the table or before the progress was loaded.
const AchievementInfo* Record(int index)
{
    AchievementsManager* achievements = AchievementsManager::s_instance;
    if (!achievements || index < 0 || index >= AchievementsManager::kCount)
        return nullptr;
    return &achievements->m_achievements[index];
}

void Show(HUD::Button* button, bool show)
{
    if (!button)
        return;
    button->m_visible = show;
    button->m_enabled = show;
}

//! How far below the panel's centre the icon's top sits; some names take more lines.
int IconOffset(IGame* game, int index)
{
    if (game->GetLanguageIndex() == kSpanish)
        return index == 4 ? 2 : index == 3 ? 25 : 15;
    return index == 3 ? 25 : 2;
}
} // namespace

GSShowAchievement::GSShowAchievement(int index, int level)
    : GameState("GSShowAchievement"), m_achievementIndex(index), m_achievementLevel(level), m_goButton(nullptr)
{
}

GSShowAchievement::~GSShowAchievement() = default;

int GSShowAchievement::IconSprite() const
{
    const AchievementInfo* record = Record(m_achievementIndex);
    return record ? record->m_spriteId + m_achievementLevel - 1 : -1;
}

irr::core::stringw GSShowAchievement::BodyText(IGame* game, int index, int level)
{
    irr::core::stringw text = game->GetString(STR_HEADING);
    text += L"\n";
    const AchievementInfo* record = Record(index);
    if (!record)
        return text;
    text += game->GetString(record->m_nameStrId);
    if (record->m_hasLevels)
    {
        text += L" (";
        text += game->GetString(STR_LEVEL_1 + level);
        text += L")";
    }
    return text;
}

void GSShowAchievement::HoldPlay()
{
    GSGame* play = Play();
    if (!play)
        return;
    Show(play->m_pauseButton, false);
    play->m_achievementShown = true;
    ProgressData::GetInstance()->SetMissionPause(true);
}

void GSShowAchievement::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    HoldPlay();
    for (int font : {kTitleFont, kSmallFont, kTextFont})
        game->SetFontNeeded(font, true);
    if (IconSprite() >= 0)
        game->SetSpriteNeeded(IconSprite(), true);
    game->RefreshFonts();
    game->RefreshSprites();
    if (HUD* hud = HUD::s_instance)
        m_goButton = hud->AddGoButton(irr::core::position2di(420, 270));
    game->StopSound(kReelInSound);
}

void GSShowAchievement::RemoveGoButton()
{
    if (HUD* hud = HUD::s_instance)
        hud->RemoveButton(m_goButton);
    m_goButton = nullptr;
}

void GSShowAchievement::OnExit(IGame* game)
{
    if (GSGame* play = Play())
    {
        play->m_achievementShown = false;
        ProgressData::GetInstance()->SetMissionPause(false);
    }
    RemoveGoButton();
    if (IconSprite() >= 0)
        game->SetSpriteNeeded(IconSprite(), false);
    game->RefreshSprites();
}

void GSShowAchievement::OnSuspend(IGame* game, unsigned int)
{
    Show(m_goButton, false);
    game->RefreshSprites();
}

void GSShowAchievement::OnResume(IGame* game, unsigned int)
{
    HoldPlay();
    Show(m_goButton, true);
    if (IconSprite() >= 0)
        game->SetSpriteNeeded(IconSprite(), true);
    game->RefreshSprites();
}

void GSShowAchievement::Update(IGame* game, unsigned int dt)
{
    GameState::Update(game, dt);
    CVavorivo::s_scene->update(static_cast<float>(dt), false);
    if (GSGame* play = Play())
    {
        // The angler's world goes on; the angler's own state does not.
        if (CPlayer* player = play->m_player)
        {
            player->UpdateBoatMovement();
            player->UpdateReel(dt);
            player->UpdateRod(dt);
            player->UpdateLure(dt);
            if (player->m_hookedFish)
                player->m_hookedFish->Update(dt);
        }
        CCameraControl::GetInstance()->Update(dt);
        CLevel::GetInstance()->Update(dt);
    }
    if (HUD* hud = HUD::s_instance)
        hud->Update(dt);
    if (m_goButton && m_goButton->m_clicked)
    {
        m_goButton->m_clicked = false;
        // Popping deletes this state.
        game->PopState();
    }
}

void GSShowAchievement::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    GSGame* play = Play();
    driver->clearBuffers(3);
    driver->beginScene();
    // Over a menu there is no water to mirror. No bloom pass was opened here: over play the driver
    // draws what play captured, over a menu the lone end is ignored.
    PlayOverlay::RenderWorld(game, play ? PlayOverlay::WORLD_ALL : PlayOverlay::WORLD_BLOOM_END);

    driver->beginScene2D();
    if (m_achievementIndex == kDiaryAchievement)
        if (ASprite* diary = anglecrest->GetLoadedSprite(kDiarySprite))
            diary->PaintFrame(0, 0, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    if (HUD* hud = HUD::s_instance)
        hud->Render();
    ASprite* panel = anglecrest->GetLoadedSprite(kInterfaceSprite);
    if (panel)
        panel->PaintFrame(kPanelFrame, 240, 160, kCentred, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    // Title, body and icon go down the panel one below the other: a title that needs two lines in
    // the panel's width pushes the rest down.
    const int panelTop = 160 - HUDSupport::FrameHeight(panel, kPanelFrame) / 2;
    const int textWidth = std::max(kTitleWidth, HUDSupport::FrameWidth(panel, kPanelFrame) - 2 * kPanelMargin);
    int bodyTop = kBodyTop;
    if (CFont* font = game->GetFont(kTitleFont))
    {
        const irr::core::stringw title = game->GetString(STR_TITLE);
        const int height = font->GetPageHeight(title, textWidth);
        const int centre = std::max(kTitleY, panelTop + kPanelMargin + height / 2);
        font->DrawPage(title, 240, centre, textWidth, kCentred, false, 255);
        bodyTop = std::max(bodyTop, centre + height - height / 2 + kGap);
    }
    int iconTop = 160 + IconOffset(game, m_achievementIndex);
    if (CFont* font = game->GetFont(kSmallFont))
    {
        const irr::core::stringw body = BodyText(game, m_achievementIndex, m_achievementLevel);
        font->DrawPage(body, 240, bodyTop, kBodyWidth, kTopCentred, false, 255);
        iconTop = std::max(iconTop, bodyTop + font->GetPageHeight(body, kBodyWidth) + kGap);
    }
    if (IconSprite() >= 0)
        if (ASprite* icon = anglecrest->GetLoadedSprite(IconSprite()))
            icon->PaintFrame(0, 240, iconTop, kTopCentred, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}
