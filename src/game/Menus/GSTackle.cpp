// The tackle shop's state: buttons, categories, levels, prices, the purchase, equipping a lure
// family and the way back. Its drawing and 3D preview are in GSTackleDrawing.cpp.
#include "Menus/GSTackle.h"

#include "Actors/CPlayer.h"
#include "Actors/Gear.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"
#include "Actors/Lure.h"
#include "TouchScreen/CControlManager.h"

#include "GlobalServices.h"
#include "Packs/GameFonts.h"

#include <cstdio>

namespace
{
const int kButtonSprite = 84;
//! The small button the status label stands on.
const int kStatusFrame = 15;
const int kBackgroundSprite = 89;
const int kInterfaceSprite = 110;
const int kTackleSprite = 144;
const int kMenuMusic = 16;
// Every font OnEnter marks as needed. OnExit releases only fonts 1, 2 and the light body font, and
// only while a game is running.
const int kFonts[] = {5, 7, 0, 1, 2, 3, 4, GameFonts::kLightBodyFont};
// InitTackleIconsButton copies these into m_labelOffsetY, one per category in category order.
const int kLabelOffsets[GSTackle::CATEGORY_COUNT] = {7, 2, 3, 2};
// The name of the equipped item on the overview: x from 120 to 320, row i from 80 + 50 i.
const int kRowLeft = 120;
const int kRowRight = 320;
const int kRowTop = 80;
const int kRowStep = 50;
// A release counts on row i only when its y lies from the row's top to 14 below it, both ends
// included. For example, row 2 spans y 180 to 194 and x 120 to 320.
const int kRowHeight = 14;

// Either singleton may be null, for instance Play() when the shop runs without a game, so callers
// test the result before using it.
AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

ASprite* Sprite(int id)
{
    // Null when no game instance exists.
    return Game() ? Game()->GetLoadedSprite(id) : nullptr;
}

irr::core::position2di FrameSize(int sprite, int frame)
{
    // Both sizes start at 0, so the result stays 0 by 0 unless HUDSupport::FrameSize writes them.
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(Sprite(sprite), frame, width, height);
    return irr::core::position2di(width, height);
}

irr::core::rect<int> Box(int x, int y, int width, int height)
{
    // Turns a corner plus a size into a rect: Box(60, 70, 32, 20) spans x 60 to 92 and y 70 to 90.
    return irr::core::rect<int>(x, y, x + width, y + height);
}

//! The button's click, cleared as it is read.
HUD::Button* AddButton(const irr::core::rect<int>& rect, int sprite, int frame, int pressedFrame, int sound,
                       int stringId, int font)
{
    // A negative font id gives the button no label font; font id 0 is still looked up.
    CFont* label = font >= 0 && Game() ? Game()->GetFont(font) : nullptr;
    return HUD::s_instance->AddButton(rect, Sprite(sprite), frame, pressedFrame, sound, stringId, label, 0, 0, 255, 0,
                                      0);
}

//! The value kept within low to high; a value outside is logged once until another comes.
int Clamped(int value, int low, int high, const char* what, int& lastLogged)
{
    // An in-range value returns early without touching lastLogged, so the sequence 7, 3, 7 against
    // 0 to 4 logs only the first 7, and both 7s become 4.
    if (value >= low && value <= high)
        return value;
    const int kept = value < low ? low : high;
    if (value != lastLogged)
        std::printf("Tackle shop: %s %d outside %d to %d, taken as %d\n", what, value, low, high, kept);
    lastLogged = value;
    return kept;
}

// The last value logged of each kind, so that a damaged progress is not logged every frame.
int s_loggedFamilyLevel = 0;
// One slot per category. TackleLevel sends an out-of-range kind to slot 0.
int s_loggedLevel[GSTackle::CATEGORY_COUNT] = {};
int s_loggedEquipped = 0;
} // namespace

// Every button pointer starts null and is created in OnEnter. A value of -1 in m_pendingCategory
// and m_previewFrames means none.
GSTackle::GSTackle()
    : GameState("GSTackle"), m_backButton(nullptr), m_leftArrowButton(nullptr), m_rightArrowButton(nullptr),
      m_equipButton(nullptr), m_statusLabel(nullptr), m_buyButton(nullptr),
      m_buyLockedButton(nullptr), m_iconButtons{}, m_labelOffsetY{}, m_category(CATEGORY_OVERVIEW),
      m_lureFamily(0), m_previewRotation{0, 0, 0}, m_player(nullptr), m_previewNode(nullptr), m_previewFrames(-1),
      m_selectTime(0), m_pendingCategory(-1), m_selecting(false), m_buyGuard(0)
{
}

// Only empties the containers. The buttons and the preview node are released in OnExit.
GSTackle::~GSTackle()
{
    m_categoryButtons.clear();
    m_nodesToDraw.clear();
}

int GSTackle::TackleLevel(int kind, int item)
{
    // Lure levels are stored per family and clamped to -1 to 3, where UpdateArrows reads a
    // negative level as not owned. Rod, line and reel keep a single level each, read with item 0
    // and clamped to 0 to 4.
    const int level = ProgressData::GetInstance()->GetTackleImprove(kind, kind == CATEGORY_LURE ? item : 0);
    if (kind == CATEGORY_LURE)
        return Clamped(level, -1, 3, "lure family level", s_loggedFamilyLevel);
    return Clamped(level, 0, 4, "tackle level", s_loggedLevel[kind >= 0 && kind < CATEGORY_COUNT ? kind : 0]);
}

int GSTackle::EquippedFamily()
{
    // Keeps the index usable as an index into the lure families and as a frame offset for the lure
    // icon.
    return Clamped(Gear::GetInstance()->GetFamilyLureIndex(), 0, LURE_FAMILY_COUNT - 1, "equipped lure family",
                   s_loggedEquipped);
}

// --- Entering and leaving ----------------------------------------------------------------------------

void GSTackle::OnEnter(IGame* game, unsigned int now)
{
    m_enterTime = now;
    AnglecrestGame* shop = static_cast<AnglecrestGame*>(game);
    // Sprites and fonts are marked needed, then refreshed, before FrameSize below reads frame
    // sizes from the loaded sprites.
    shop->SetSpriteNeeded(kInterfaceSprite, true);
    for (int font : kFonts)
        shop->SetFontNeeded(font, true);
    shop->RefreshFonts();
    for (int sprite : {kButtonSprite, kBackgroundSprite, kTackleSprite})
        shop->SetSpriteNeeded(sprite, true);
    shop->RefreshSprites();

    // The player is taken only while a game runs. OnExit, Equip and Buy use it to show or rebuild
    // its lure, rod and reel.
    m_player = Play() ? CSingletonFast<CPlayer>::s_instance : nullptr;

    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
    if (camera)
    {
        // The camera looks from x 500 toward (0, 1, 0) with a field of view of a quarter pi, which
        // is 45 degrees.
        camera->setTarget(irr::core::vector3df(0, 1, 0));
        camera->setPosition(irr::core::vector3df(500, 1, 0));
        camera->setFOV(0.7853982f);
    }

    m_category = CATEGORY_OVERVIEW;
    HUD* hud = HUD::s_instance;
    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    // Category buttons are right-aligned at x 470 and stacked one frame height apart from y 35.
    // With a 100 by 30 frame, button i spans x 370 to 470 and y 35 + 30i to 65 + 30i.
    const irr::core::position2di category = FrameSize(kButtonSprite, 11);
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        m_categoryButtons.push_back(AddButton(Box(470 - category.X, 35 + i * category.Y, category.X, category.Y),
                                              kButtonSprite, 11, 12, 37, -1, -1));
    const irr::core::position2di left = FrameSize(kInterfaceSprite, 4);
    // The left arrow always ends at x 50, whatever its width. The right arrow starts at x 430.
    m_leftArrowButton = AddButton(Box(50 - left.X, 140, left.X, left.Y), kInterfaceSprite, 4, 5, 36, -1, -1);
    const irr::core::position2di right = FrameSize(kInterfaceSprite, 6);
    m_rightArrowButton = AddButton(Box(430, 140, right.X, right.Y), kInterfaceSprite, 6, 7, 36, -1, -1);
    const irr::core::position2di equip = FrameSize(kButtonSprite, 0);
    const irr::core::rect<int> equipRect = EquipRect(equip.X, equip.Y);
    m_equipButton = AddButton(equipRect, kButtonSprite, 0, 1, 36, 648, 5);
    const irr::core::position2di status = FrameSize(kButtonSprite, kStatusFrame);
    m_statusLabel = AddButton(StatusRect(equipRect, status.X, status.Y), kButtonSprite, kStatusFrame, kStatusFrame + 1,
                              38, kEquippedString, kStatusFonts[0]);
    // The buy and locked-buy buttons share one rect, with its width taken from frame 51 and its
    // height from frame 52. UpdateBuyImprove shows at most one of them.
    const irr::core::rect<int> buyRect =
        Box(308, 54, FrameSize(kInterfaceSprite, 51).X, FrameSize(kInterfaceSprite, 52).Y);
    m_buyButton = AddButton(buyRect, kInterfaceSprite, 51, 52, 37, 583, 4);
    m_buyLockedButton = AddButton(buyRect, kInterfaceSprite, 57, 58, 38, 583, 4);
    HUD::SetShown(m_equipButton, false);
    HUD::SetShown(m_statusLabel, false);
    HUD::SetShown(m_buyLockedButton, false);

    Gear::GetInstance();
    m_previewRotation[0] = m_previewRotation[1] = m_previewRotation[2] = 0.0f;
    m_previewNode = nullptr;
    m_previewFrames = -1;

    // The running game's pause button is hidden while the shop is open.
    if (Play() && Play()->m_pauseButton)
        Play()->m_pauseButton->m_visible = false;
    if (camera)
        camera->setNearValue(5.0f);

    InitTackleIconsButton();

    // The shop opens on the overview. The per-category controls are hidden, and the pending
    // choice, delay and buy guard are reset so nothing from an earlier visit carries over.
    SetOverviewButtons(true);
    HUD::SetShown(m_buyButton, false);
    HUD::SetShown(m_leftArrowButton, false);
    HUD::SetShown(m_rightArrowButton, false);
    HUD::SetShown(m_buyLockedButton, false);
    m_pendingCategory = -1;
    m_selectTime = 0;
    m_selecting = false;
    m_buyGuard = 0;
    m_backButton->m_enabled = true;
}

void GSTackle::InitTackleIconsButton()
{
    // Releasing first lets BackToOverview call this again and replace the icons rather than stack
    // new ones.
    for (HUD::Button*& icon : m_iconButtons)
        HUD::Release(icon);
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        m_labelOffsetY[i] = kLabelOffsets[i];
    Gear::GetInstance();
    const int family = EquippedFamily();
    const irr::core::position2di lure = FrameSize(kTackleSprite, 3 + family);
    // The lure icon uses frame 3 + family (pressed 49 + family), so it shows the family equipped
    // right now.
    m_iconButtons[CATEGORY_LURE] =
        AddButton(Box(60, 70, lure.X, lure.Y), kTackleSprite, 3 + family, 49 + family, -1, -1, -1);
    for (int kind = CATEGORY_ROD; kind < CATEGORY_COUNT; ++kind)
    {
        // Every other kind uses frame kind - 1, pressed 46 + frame, and is placed 50 px lower per
        // kind from y 70.
        const int frame = kind - 1;
        const irr::core::position2di size = FrameSize(kTackleSprite, frame);
        m_iconButtons[kind] =
            AddButton(Box(60, 70 + 50 * kind, size.X, size.Y), kTackleSprite, frame, 46 + frame, -1, -1, -1);
    }
}

void GSTackle::OnExit(IGame* game)
{
    if (Play())
    {
        game->SetFontNeeded(1, false);
        game->SetFontNeeded(2, false);
        game->SetFontNeeded(GameFonts::kLightBodyFont, false);
        game->RefreshFonts();
    }
    HUD::Release(m_backButton);
    // The player's lure node is made visible again on leaving.
    if (m_player && m_player->m_lure && m_player->m_lure->m_node)
        m_player->m_lure->m_node->setVisible(true);
    for (irr::u32 i = 0; i < m_categoryButtons.size(); ++i)
        HUD::Release(m_categoryButtons[i]);
    for (HUD::Button*& icon : m_iconButtons)
        HUD::Release(icon);
    m_categoryButtons.clear();
    HUD::Release(m_leftArrowButton);
    HUD::Release(m_rightArrowButton);
    HUD::Release(m_equipButton);
    HUD::Release(m_buyButton);
    HUD::Release(m_buyLockedButton);
    HUD::Release(m_statusLabel);
    // The preview node is removed after every button is released.
    RemoveModel();
}

void GSTackle::OnSuspend(IGame*, unsigned int)
{
    // On the overview only the category and icon buttons are hidden. Inside a category the back,
    // buy, equip and status controls are hidden, and the arrows keep their state.
    if (m_category == CATEGORY_OVERVIEW)
    {
        for (irr::u32 i = 0; i < m_categoryButtons.size(); ++i)
            HUD::SetShown(m_categoryButtons[i], false);
        for (HUD::Button* icon : m_iconButtons)
            HUD::SetShown(icon, false);
        return;
    }
    for (HUD::Button* button : {m_backButton, m_buyLockedButton, m_buyButton, m_equipButton, m_statusLabel})
        HUD::SetShown(button, false);
}

void GSTackle::OnResume(IGame*, unsigned int)
{
    if (m_category == CATEGORY_OVERVIEW)
    {
        SetOverviewButtons(true);
        return;
    }
    // Only the back button and both buy buttons are shown again. UpdateBuyImprove decides on the
    // next update which buy button actually stays shown.
    for (HUD::Button* button : {m_backButton, m_buyLockedButton, m_buyButton})
        HUD::SetShown(button, true);
}

void GSTackle::SetOverviewButtons(bool on)
{
    for (irr::u32 i = 0; i < m_categoryButtons.size(); ++i)
        HUD::SetShown(m_categoryButtons[i], on);
    for (HUD::Button* icon : m_iconButtons)
        HUD::SetShown(icon, on);
}

void GSTackle::RemoveModel()
{
    if (!m_previewNode)
        return;
    // The node leaves the scene and this state drops its reference. Nulling the pointer makes a
    // second call do nothing.
    m_previewNode->remove();
    m_previewNode->drop();
    m_previewNode = nullptr;
}

// --- The update ----------------------------------------------------------------------------------------

void GSTackle::Update(IGame* game, unsigned int dt)
{
    if (Play())
        Play()->RefreshBGM();
    else
        game->PlayMusic(kMenuMusic, true);
    HUD::s_instance->Update(dt);
    m_timeInState += dt;
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(static_cast<float>(dt), false);

    // A price of 0 means UpdateBuyImprove offers nothing to buy.
    int price = 0;
    if (m_category == CATEGORY_OVERVIEW)
    {
        // Back pops the shop, which deletes it: nothing of it may be touched after that.
        if (UpdateOverview(game))
            TurnModel();
        return;
    }
    // UpdateCategory returns false after an equip, which skips turning, buying and the back check
    // for that update.
    if (!UpdateCategory(price))
        return;
    TurnModel();
    UpdateBuyImprove(price);
    if (HUD::TakeClick(m_backButton))
        BackToOverview();
}

bool GSTackle::UpdateCategory(int& price)
{
    switch (m_category)
    {
    case CATEGORY_LURE:
    {
        if (HUD::TakeClick(m_equipButton))
        {
            Equip();
            return false;
        }
        const int level = TackleLevel(CATEGORY_LURE, m_lureFamily);
        // The price is that of the family's next lure. Level 3 is the top, so its price stays 0.
        // An unowned family at level -1 reads lures[0], the first tier's price.
        price = level <= 2 ? LureTypes[LureFamilies[m_lureFamily].lures[level + 1]].price : 0;
        // Both arrows are checked, so two clicks in one update step the family twice.
        if (HUD::TakeClick(m_leftArrowButton))
        {
            UpdateArrows(true);
            UpdateNodeToDraw();
        }
        if (HUD::TakeClick(m_rightArrowButton))
        {
            UpdateArrows(false);
            UpdateNodeToDraw();
        }
        break;
    }
    case CATEGORY_ROD:
    {
        // The rod's tilt is set again on every update while the rod category is open.
        m_previewRotation[2] = kRodAngle;
        const int level = TackleLevel(CATEGORY_ROD, 0);
        // At level 2 the price is RodTypes[3].price. At level 4 the price stays 0.
        price = level <= 3 ? RodTypes[level + 1].price : 0;
        break;
    }
    case CATEGORY_LINE:
    {
        const int level = TackleLevel(CATEGORY_LINE, 0);
        price = level <= 3 ? LineTypes[level + 1].price : 0;
        break;
    }
    case CATEGORY_REEL:
    {
        const int level = TackleLevel(CATEGORY_REEL, 0);
        price = level <= 3 ? ReelTypes[level + 1].price : 0;
        break;
    }
    default:
        break;
    }
    return true;
}

bool GSTackle::UpdateOverview(IGame* game)
{
    const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
    // Each category can be chosen by its button, its icon, or a release on its name row. When
    // several match in one update, the last one chosen wins.
    for (int i = 0; i < CATEGORY_COUNT; ++i)
    {
        if (HUD::TakeClick(m_categoryButtons[static_cast<irr::u32>(i)]) || HUD::TakeClick(m_iconButtons[i]))
        {
            Choose(i);
            continue;
        }
        const int top = kRowTop + kRowStep * i;
        if (touch && touch->m_released && touch->m_pos.X >= kRowLeft && touch->m_pos.X <= kRowRight &&
            touch->m_pos.Y >= top && touch->m_pos.Y <= top + kRowHeight)
            Choose(i);
    }
    // PopState deletes this state, so false tells Update to return without touching any member.
    if (HUD::TakeClick(m_backButton))
    {
        SetOverviewButtons(false);
        game->PopState();
        return false;
    }
    // The category opens only once kSelectDelay milliseconds have passed since the choice, and
    // back is enabled again at that point.
    if (m_pendingCategory != -1 && GetCurrentTimeMiliseconds() - m_selectTime > kSelectDelay)
    {
        m_backButton->m_enabled = true;
        m_selecting = false;
        EnterMenuOption(m_pendingCategory);
        m_pendingCategory = -1;
    }
    return true;
}

void GSTackle::Choose(int category)
{
    // During the delay every overview button and back are disabled and the chosen icon is hidden.
    // EnterMenuOption hides the rest once it runs.
    m_pendingCategory = category;
    m_selectTime = GetCurrentTimeMiliseconds();
    m_selecting = true;
    for (irr::u32 i = 0; i < m_categoryButtons.size(); ++i)
        m_categoryButtons[i]->m_enabled = false;
    for (HUD::Button* icon : m_iconButtons)
        icon->m_enabled = false;
    m_backButton->m_enabled = false;
    m_iconButtons[category]->m_visible = false;
}

void GSTackle::EnterMenuOption(int category)
{
    m_category = category;
    // Non-lure categories reset m_lureFamily to 0. Buy passes it to AddTackleImprove as the item,
    // and TackleLevel ignores it for those kinds.
    m_lureFamily = 0;
    if (category == CATEGORY_LURE)
    {
        // The lure category starts on the equipped family.
        m_lureFamily = EquippedFamily();
        m_previewRotation[2] = 0.0f;
        SetStatus(kEquippedString);
    }
    else if (category == CATEGORY_ROD || category == CATEGORY_LINE)
        m_previewRotation[2] = 0.0f;
    else if (category == CATEGORY_REEL)
        m_previewRotation[2] = kReelAngle;
    UpdateNodeToDraw();
    HUD::SetShown(m_buyButton, true);
    if (category == CATEGORY_LURE)
    {
        ShowEquipState();
        HUD::SetShown(m_leftArrowButton, true);
        HUD::SetShown(m_rightArrowButton, true);
    }
    SetOverviewButtons(false);
}

void GSTackle::ShowEquipState()
{
    // The equip button is shown only for a family other than the equipped one. The label's
    // visibility then follows the button's m_enabled as HUD::SetShown left it, and the label
    // itself never takes clicks.
    HUD::SetShown(m_equipButton, m_lureFamily != EquippedFamily());
    SetStatus(kEquippedString);
    m_statusLabel->m_visible = !m_equipButton->m_enabled;
    m_statusLabel->m_enabled = false;
}

void GSTackle::SetStatus(int stringId)
{
    // Tries each status font in order and keeps the first loaded one whose text width fits the
    // label's room. If none fits, the last loaded font stays. If none loads, the font is left as
    // it was.
    m_statusLabel->m_stringId = stringId;
    const irr::core::stringw text = Game() ? irr::core::stringw(Game()->GetString(stringId)) : irr::core::stringw();
    const int room = ButtonLabelRoom(m_statusLabel->m_rect.getWidth());
    for (int font : kStatusFonts)
    {
        CFont* f = Game() ? LoadingScreen::LoadedFont(Game(), font) : nullptr;
        if (!f)
            continue;
        m_statusLabel->m_font = f;
        if (f->GetStringLength(text) <= room)
            break;
    }
}

void GSTackle::Equip()
{
    // The choice is written to both the gear and the saved progress, then the player's lure is
    // rebuilt when there is one.
    Gear::GetInstance()->SetFamilyLureIndex(m_lureFamily);
    ProgressData::GetInstance()->m_equippedLure = m_lureFamily;
    if (m_player && m_player->m_lure)
        m_player->m_lure->Init();
    ShowEquipState();
}

void GSTackle::UpdateArrows(bool left)
{
    // The family wraps around: with N families, left from 0 goes to N - 1 and right from N - 1
    // goes to 0.
    if (left)
        m_lureFamily = m_lureFamily - 1 < 0 ? LURE_FAMILY_COUNT - 1 : m_lureFamily - 1;
    else
        m_lureFamily = m_lureFamily + 1 >= LURE_FAMILY_COUNT ? 0 : m_lureFamily + 1;
    // A negative level means the family is not owned, so the Not Owned status replaces the equip
    // button.
    if (TackleLevel(CATEGORY_LURE, m_lureFamily) < 0)
    {
        SetStatus(kNotOwnedString);
        m_statusLabel->m_visible = true;
        HUD::SetShown(m_equipButton, false);
        m_buyButton->m_visible = false;
        return;
    }
    ShowEquipState();
}

bool GSTackle::CheckLastItem()
{
    // Outside the item categories nothing counts as buyable. In every category, any level above 2
    // counts as the last.
    if (m_category < CATEGORY_LURE || m_category >= CATEGORY_COUNT)
        return true;
    return TackleLevel(m_category, m_lureFamily) > 2;
}

void GSTackle::UpdateBuyImprove(int price)
{
    const bool last = CheckLastItem();
    // Buying needs a nonzero price, enough money and a non-last item. The cheat drops the first
    // two conditions.
    bool canBuy = price != 0 && price <= ProgressData::GetInstance()->GetMoney() && !last;
    if (GSGame::m_cheatEnable && !last)
        canBuy = true;
    HUD::SetShown(m_buyButton, canBuy);
    // The locked button is shown whenever buy is not, except on an unowned lure family.
    if (m_category == CATEGORY_LURE && m_statusLabel->m_stringId == kNotOwnedString)
        HUD::SetShown(m_buyLockedButton, false);
    else
        HUD::SetShown(m_buyLockedButton, !canBuy);

    // For kBuyGuardUpdates updates after OnEnter and after each purchase, buy clicks are
    // discarded.
    if (m_buyGuard < kBuyGuardUpdates)
    {
        ++m_buyGuard;
        // A tap while the guard counts is lost, not kept for later.
        m_buyButton->m_clicked = false;
        return;
    }
    if (HUD::TakeClick(m_buyButton))
        Buy(price);
}

void GSTackle::Buy(int price)
{
    // Statistics and the achievement check see the price even under the cheat, which takes no
    // money.
    Statistics::GetInstance()->OnMoneySpent(price);
    AchievementsManager::GetInstance()->CheckRichBoy();
    ProgressData* progress = ProgressData::GetInstance();
    if (!GSGame::m_cheatEnable)
        progress->AddMoney(-price);
    progress->AddTackleImprove(m_category, m_lureFamily);
    // Progress is saved right after the level rises, before the preview and the player's gear are
    // rebuilt.
    progress->SaveGameProgress(true);
    // A family bought while not owned (debug cheat) is owned from now on.
    if (m_category == CATEGORY_LURE && m_statusLabel->m_stringId == kNotOwnedString)
        ShowEquipState();
    UpdateNodeToDraw();
    // Restarts the guard, so the next purchase needs kBuyGuardUpdates more updates.
    m_buyGuard = 0;
    if (!m_player)
        return;
    // Only rod, reel and lure have a player part to rebuild. A line purchase changes only the
    // progress.
    if (m_category == CATEGORY_ROD)
        m_player->InitRod();
    else if (m_category == CATEGORY_REEL)
        m_player->InitReel();
    else if (m_category == CATEGORY_LURE && m_player->m_lure)
        m_player->m_lure->Init();
}

void GSTackle::BackToOverview()
{
    HUD::SetShown(m_buyButton, false);
    if (m_category == CATEGORY_LURE)
    {
        HUD::SetShown(m_equipButton, false);
        HUD::SetShown(m_statusLabel, false);
    }
    HUD::SetShown(m_leftArrowButton, false);
    HUD::SetShown(m_rightArrowButton, false);
    HUD::SetShown(m_buyLockedButton, false);
    SetOverviewButtons(true);
    m_category = CATEGORY_OVERVIEW;
    m_nodesToDraw.clear();
    // The model is removed and the icons are rebuilt, so the lure icon shows the family equipped
    // while inside the category.
    RemoveModel();
    InitTackleIconsButton();
    m_pendingCategory = -1;
}
