// The tackle shop's drawing: the 3D world, the background and money, the buttons, the rotating
// model of the item shown over them, then the page of the current screen and the title bar.
#include "Menus/GSTackle.h"

#include "ASprite.h"
#include "Actors/CPlayer.h"
#include "Actors/FishingLine.h"
#include "Actors/Gear.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GameStates/GSGame.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "IVideoDriver.h"
#include "Levels/CLevel.h"
#include "Levels/LevelServices.h"
#include "Menus/MenuDrawing.h"
#include "Progress/ProgressData.h"
#include "Quaternion.h"
#include "data/WorldTables.h"
#include "Packs/GameFonts.h"

#include <string>

namespace
{
// Ids passed to GetLoadedSprite. Every drawing helper below skips a null sprite or font, so a
// resource that is not loaded drops only its own drawing.
const int kBackgroundSprite = 89;
const int kCaptionSprite = 109;
const int kInterfaceSprite = 110;
const int kTackleSprite = 144;
// Only this language index appends the lure word to the family heading on the lure page.
const int kEnglish = 0;
// WhereWon indexes LevelDefinition only below this count. A location outside 0 to 4 leaves the
// name out of the text.
const int kLocationCount = 5;
const int kBestLureString = 597; // "This is the best lure of this family."
//! The rod preview's scale along the rod and across it.
const float kRodLength = 0.1f;
const float kRodThickness = 0.17f;

AnglecrestGame* Game(IGame* game)
{
    // Each state here treats the game it is handed as an AnglecrestGame, for its loaded sprites
    // and its settings.
    return static_cast<AnglecrestGame*>(game);
}

void PaintFrame(ASprite* sprite, int frame, int x, int y, int anchor = 0)
{
    if (sprite)
        sprite->PaintFrame(frame, x, y, anchor, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

void DrawString(CFont* font, const irr::core::stringw& text, int x, int y, int anchor)
{
    if (font)
        font->DrawString(text, x, y, anchor, 255, 0, 100, 100, false, false);
}

void DrawPage(CFont* font, const irr::core::stringw& text, int x, int y, int width, int anchor)
{
    if (font)
        font->DrawPage(text, x, y, width, anchor, false, 255);
}

irr::core::stringw Number(long value)
{
    // The digits are built as a narrow string and widened through stringw's char constructor, so
    // 12 becomes L"12".
    const std::string digits = std::to_string(value);
    return irr::core::stringw(digits.c_str());
}

//! Loads a model; null (and nothing attached) when the file is missing.
irr::scene::ISceneNode* LoadModel(const std::string& file)
{
    return CVavorivo::s_scene ? CVavorivo::s_scene->loadColladaScene(file.c_str()) : nullptr;
}

void SetFirstClip(irr::scene::ISceneNode* node, const char* clip)
{
    // Only the first animator gets the clip. A node with no animators keeps its pose. Callers must
    // pass a non-null node.
    if (!node->getAnimators().empty())
        (*node->getAnimators().begin())->setAnimationClip(clip);
}

//! The lure of family f at a level, the level kept within the family's four lures.
const LureInfo& FamilyLure(int family, int level)
{
    // The level is clamped to the family's four lures: -1 picks entry 0 and 4 picks entry 3. The
    // family index itself is used unchecked.
    const int entry = level < 0 ? 0 : level > 3 ? 3 : level;
    return LureTypes[LureFamilies[family].lures[entry]];
}
} // namespace

// --- The 3D preview ---------------------------------------------------------------------------------

void GSTackle::UpdateNodeToDraw()
{
    // RemoveModel runs before any load. A load that fails below therefore returns at the null
    // check with no new node attached.
    RemoveModel();
    irr::scene::ISceneNode* node = nullptr;
    switch (m_category)
    {
    case CATEGORY_ROD:
    {
        const int level = TackleLevel(CATEGORY_ROD, 0);
        // Each branch sets the gear's index for its kind to the level shown before loading, so the
        // index is set even when the model file is missing.
        Gear::GetInstance()->SetRodIndex(static_cast<ROD>(level));
        // Rod files are the table's model name with an FM1_ prefix. Reels, lines and lures load
        // the table name as it is.
        node = LoadModel(std::string("FM1_") + RodTypes[level].model);
        if (!node)
            break;
        SetFirstClip(node, "menu");
        // The longest rod fits between the arrows; the blank is drawn a little stouter than its
        // length would make it, so that the grip, the reel seat and the guides stay readable.
        node->setScale(irr::core::vector3df(kRodThickness, kRodLength, kRodThickness));
        CVavorivo::SetNodeMaterialType(node, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, false);
        CVavorivo::SetNodeMaterialFlag(node, irr::video::EMF_BACK_FACE_CULLING, false);
        break;
    }
    case CATEGORY_REEL:
    {
        const int level = TackleLevel(CATEGORY_REEL, 0);
        Gear::GetInstance()->SetReelIndex(static_cast<REEL>(level));
        node = LoadModel(ReelTypes[level].model);
        if (!node)
            break;
        SetFirstClip(node, "Menu");
        node->setScale(irr::core::vector3df(0.6f, 0.6f, 0.6f));
        CVavorivo::SetNodeMaterialFlag(node, irr::video::EMF_BACK_FACE_CULLING, false);
        break;
    }
    case CATEGORY_LINE:
    {
        const int level = TackleLevel(CATEGORY_LINE, 0);
        Gear::GetInstance()->SetLineIndex(static_cast<LINE>(level));
        node = LoadModel(LineTypes[level].model);
        // About a hundred pixels high: clear of the line's name above and its description below.
        if (node)
            node->setScale(irr::core::vector3df(0.09f, 0.09f, 0.09f));
        break;
    }
    case CATEGORY_LURE:
    {
        const int family = m_lureFamily;
        // A family that is not owned shows its first lure.
        const int level = TackleLevel(CATEGORY_LURE, family) + (m_statusLabel->m_stringId == kNotOwnedString ? 1 : 0);
        const LureInfo& lure = FamilyLure(family, level);
        node = LoadModel(lure.model);
        if (!node)
            break;
        CVavorivo::SetNodeMaterialTexture(node, CVavorivo::GetTexture(lure.texture));
        SetFirstClip(node, "Menu");
        // Family 1's fourth lure is drawn at 1.4, every lure of family 4 at 5, and all others at
        // 2.
        const float scale = family == 1 && level == 3 ? 1.4f : family == 4 ? 5.0f : 2.0f;
        node->setScale(irr::core::vector3df(scale, scale, scale));
        CVavorivo::SetNodeCulling(node, false, false);
        CVavorivo::SetNodeMaterialType(node, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, false);
        break;
    }
    default:
        break;
    }
    if (!node)
        return;
    m_previewNode = node;
    CVavorivo::SetNodeMaterialFlag(node, irr::video::EMF_LIGHTING, false);
    // The list is rebuilt from the new tree only. Render draws exactly these nodes, so stale
    // entries must not remain.
    m_nodesToDraw.clear();
    SetNodesToDraw(node);

    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
    if (camera)
    {
        // The model sits 30 units from the camera along the ray through screen point (240, 180)
        // for rods and (240, 160) otherwise, so it lands over that point whatever the camera's
        // pose.
        const irr::core::position2di through(240, m_category == CATEGORY_ROD ? 180 : 160);
        const irr::core::line3df ray =
            CVavorivo::s_scene->getSceneCollisionManager()->getRayFromScreenCoordinates(through, camera);
        irr::core::vector3df direction = ray.end - ray.start;
        // A zero-length ray is left unnormalized to avoid a division by zero. The node then sits
        // at the camera's own position.
        if (direction.getLengthSQ() != 0.0f)
            direction.normalize();
        node->setPosition(camera->getPosition() + direction * 30.0f);
    }
    CVavorivo::s_scene->getRootSceneNode()->addChild(node);
    // -1 makes Render skip the model for its next two frames. The counter reaches 1 before the
    // first draw.
    m_previewFrames = -1;
}

void GSTackle::SetNodesToDraw(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    // Only mesh and skinned-mesh nodes are kept, because Render calls render() on each one
    // directly. Nodes of other types are still descended into, so meshes under group nodes are
    // found.
    if (node->getType() == level::kMeshNode || node->getType() == level::kSkinnedMeshNode)
        m_nodesToDraw.push_back(node);
    for (irr::scene::ISceneNode* child : node->getChildren())
        SetNodesToDraw(child);
}

void GSTackle::TurnModel()
{
    if (!m_previewNode)
        return;
    // Only Y turns; X and Z keep the angles set elsewhere. At 0.01 rad per update, a full turn
    // takes about 628 updates.
    m_previewRotation[1] += kTurnPerUpdate;
    m_previewNode->setRotation(irr::core::quaternion(m_previewRotation[0], m_previewRotation[1], m_previewRotation[2]));
}

irr::core::stringw GSTackle::GetMoneyString(int level, int amount)
{
    // At level 3 nothing is left for sale, and an amount of 0 means there is no next item. Both
    // cases show the dash text.
    if (level >= 3 || amount == 0)
        return irr::core::stringw(L"---");
    return HUDSupport::Money(amount);
}

irr::core::stringw GSTackle::MoneyText(int money)
{
    return HUDSupport::Money(money);
}

// --- The frame ---------------------------------------------------------------------------------------

void GSTackle::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->clearBuffers(3);
    driver->beginScene();
    RenderWorld(game);

    driver->beginScene2D();
    // Frame 0 of the background covers the screen first. Everything after this is drawn over it.
    PaintFrame(Game(game)->GetLoadedSprite(kBackgroundSprite), 0, 0, 0);
    if (m_category != CATEGORY_OVERVIEW)
    {
        // The interface frame under the page is left out only for a lure family that is not owned.
        if (!(m_category == CATEGORY_LURE && m_statusLabel->m_stringId == kNotOwnedString))
            PaintFrame(Game(game)->GetLoadedSprite(kInterfaceSprite), 50, 330, 85);
    }
    // The HUD buttons are drawn in this first 2D pass, which ends before the model is rendered.
    // The model therefore appears above them.
    HUD::s_instance->Render();
    driver->endScene2D();

    // The model over the background and the buttons, from the third frame after it was loaded.
    if (m_category != CATEGORY_OVERVIEW && m_previewFrames >= 1)
    {
        for (irr::u32 i = 0; i < m_nodesToDraw.size(); ++i)
            m_nodesToDraw[i]->render(reinterpret_cast<void*>(1));
    }
    else
        ++m_previewFrames;

    driver->beginScene2D();
    // The page and the title bar go in a second 2D pass, above the model.
    switch (m_category)
    {
    case CATEGORY_OVERVIEW:
        RenderOverview(game);
        break;
    case CATEGORY_LURE:
        RenderLurePage(game);
        break;
    default:
        RenderItemPage(game);
        break;
    }
    PaintFrame(Game(game)->GetLoadedSprite(kInterfaceSprite), 2, 0, 0);
    // The page drawers have just set m_title, so the bar shows this frame's page. The text is
    // uppercased on a copy, so m_title keeps its case.
    irr::core::stringw title = m_title;
    Util::MakeUpper(title);
    DrawString(game->GetFont(5), title, 20, 4, 0x20);
    // The player's money at the title band's right end, its heading before the amount on one line
    // centred in the band (rows 0 to 28, above its bottom edge line): two lines stacked there would
    // run past the band's top in the taller fonts of Japanese, Korean and Chinese.
    if (m_category != CATEGORY_OVERVIEW)
    {
        irr::core::stringw text = game->GetString(527);
        text += L" ";
        text += MoneyText(ProgressData::GetInstance()->GetMoney());
        const int bandHeight = 29;
        DrawString(game->GetFont(4), text, 470, bandHeight / 2, 0x40 | 0x04);
    }
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void GSTackle::RenderWorld(IGame* game)
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!scene)
        return;
    // With no GSGame (outside a fishing session), only the scene is drawn. Within a session, the
    // level's reflection comes first, and its transparent objects and the fishing line go over the
    // scene.
    if (!CSingletonFast<GSGame>::s_instance)
    {
        scene->drawAll();
        return;
    }
    CLevel* level = CLevel::GetInstance();
    level->RenderReflection();
    scene->drawAll();
    if (m_player && m_player->m_fishingLine)
        m_player->m_fishingLine->render2();
    level->RenderTransparentObjects();
    // The level's pass began the post-effect.
    if (Game(game)->m_settings.m_postEffect)
        CVavorivo::s_driver->endPostProcess();
}

// --- The pages ---------------------------------------------------------------------------------------

irr::core::stringw GSTackle::WhereWon(IGame* game, int first, int location, int number)
{
    irr::core::stringw text = game->GetString(first);
    text.append(L" ");
    // An out-of-range location drops only the name and keeps the ", ". For example, first 594,
    // location 7 and number 10 give string 594, " ", ", ", string 596, " ", "10".
    if (location >= 0 && location < kLocationCount)
        text.append(game->GetString(LevelDefinition[location].name));
    text.append(L", ");
    text.append(game->GetString(596));
    text.append(L" ");
    text.append(Number(number));
    return text;
}

void GSTackle::RenderOverview(IGame* game)
{
    // Each page drawer sets the title every frame, and Render draws it after the page.
    m_title = game->GetString(528);
    ASprite* captions = Game(game)->GetLoadedSprite(kCaptionSprite);
    int w = 0;
    int h = 0;
    HUDSupport::FrameSize(Game(game)->GetLoadedSprite(84), 11, w, h);
    // The tabs' names in one size: the largest in which every name fits its tab.
    irr::core::stringw labels[CATEGORY_COUNT];
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        labels[i] = game->GetString(k_tackle_menues_strings[i]);
    CFont* names = LoadingScreen::LoadedFont(
        game, MenuDrawing::ColumnFont(game, labels, CATEGORY_COUNT, MenuDrawing::MenuLabelRoom(w),
                                      MenuDrawing::kMenuLabelFonts, MenuDrawing::kMenuLabelFontCount));
    for (irr::u32 i = 0; i < m_categoryButtons.size(); ++i)
    {
        const HUD::Button* button = m_categoryButtons[i];
        const int x = button->m_rect.UpperLeftCorner.X + w / 2;
        const int y = button->m_rect.UpperLeftCorner.Y;
        const int sink = button->m_pressed ? 3 : 0;
        // Caption frames come in pairs per button: 16 + 2i plain and 17 + 2i pressed, so button 2
        // pressed uses 21. A pressed button's caption and label sink 3 pixels.
        PaintFrame(captions, (button->m_pressed ? 17 : 16) + 2 * static_cast<int>(i), x,
                   y + m_labelOffsetY[i] - 1 + sink, 0x10);
        if (names)
        {
            const int room = MenuDrawing::MenuLabelRoom(w);
            names->ReportTextLayout(labels[i], MenuDrawing::CentredBox(x, y, room, h), true);
        }
        DrawString(names, labels[i], x, y + h - 10 + sink, 0x12);
    }
    // During the choice delay, the chosen category's animation plays on its icon. For lures the
    // animation follows the equipped family (family 2 plays 15); other categories use 9 + category
    // (rod plays 10).
    if (m_selecting && m_pendingCategory >= 0)
    {
        const int anim = m_pendingCategory == CATEGORY_LURE ? 13 + EquippedFamily() : 9 + m_pendingCategory;
        const irr::core::position2di at = m_iconButtons[m_pendingCategory]->m_rect.UpperLeftCorner;
        if (ASprite* tackle = Game(game)->GetLoadedSprite(kTackleSprite))
            tackle->PaintAnimation(anim, at.X, at.Y, 0, 0, true, 100, 100, 0, 0, 255);
    }
    CFont* font = game->GetFont(GameFonts::kLightBodyFont);
    const int family = EquippedFamily();
    // These four lines read the stored progress and the equipped family, not m_lureFamily, so
    // browsing on the lure screen does not change them.
    DrawPage(font, game->GetString(FamilyLure(family, TackleLevel(CATEGORY_LURE, family)).name), 120, 80, 200, 0);
    DrawPage(font, game->GetString(RodTypes[TackleLevel(CATEGORY_ROD, 0)].name), 120, 130, 200, 0);
    DrawPage(font, game->GetString(LineTypes[TackleLevel(CATEGORY_LINE, 0)].name), 120, 180, 200, 0);
    DrawPage(font, game->GetString(ReelTypes[TackleLevel(CATEGORY_REEL, 0)].name), 120, 230, 200, 0);
}

void GSTackle::RenderLurePage(IGame* game)
{
    m_title = game->GetString(k_tackle_menues_strings[CATEGORY_LURE]);
    const int family = m_lureFamily;
    const int stored = TackleLevel(CATEGORY_LURE, family);
    // A family that is not owned is stored as -1 and is named here by its first lure.
    const int level = stored < 0 ? 0 : stored;
    // The family heads the page. English names it with the word for a lure after it ("Spoon
    // Lure"); the other languages' family names are the lures' own plural names ("Blinker",
    // "Cuillers", "Esche morbide", "スプーン"), which the word would only repeat or garble.
    irr::core::stringw heading = game->GetString(584 + family);
    if (game->GetLanguageIndex() == kEnglish)
    {
        heading.append(L" ");
        heading.append(game->GetString(526));
    }
    DrawString(game->GetFont(5), heading, 95, 50, 0);
    DrawPage(game->GetFont(3), game->GetString(FamilyLure(family, level).name), 95, 76, 200, 0);
    // The family icons are frames 8 to 12, one per family 0 to 4.
    PaintFrame(Game(game)->GetLoadedSprite(kTackleSprite), 8 + family, 35, 40);

    CFont* price = game->GetFont(4);
    irr::core::stringw hint;
    // There are three hint cases. A family not owned tells where its first lure is won. Level 2
    // shows the fourth lure's price and where that lure is won. Otherwise the next price is shown
    // with the buy hint or the best-lure line.
    if (m_statusLabel->m_stringId == kNotOwnedString)
    {
        const LureInfo& first = FamilyLure(family, 0);
        hint = WhereWon(game, 593, first.rewardLocation, first.rewardMission);
    }
    else if (level == 2)
    {
        DrawString(price, GetMoneyString(2, FamilyLure(family, 3).price), 370, 95, 0);
        const LureInfo& fourth = FamilyLure(family, 3);
        hint = WhereWon(game, 594, fourth.rewardLocation, fourth.rewardMission);
    }
    else
    {
        // Level 1 shows the price of the family's lure 2. Level 3 passes 0 and shows "---".
        DrawString(price, GetMoneyString(level, level < 3 ? FamilyLure(family, level + 1).price : 0), 370, 95, 0);
        // With the family's best lure there is nothing left to buy.
        hint = game->GetString(level < 3 ? 592 : kBestLureString);
    }
    DrawPage(game->GetFont(0), hint, 240, 263, 480, 0x12);
}

void GSTackle::RenderItemPage(IGame* game)
{
    struct Page
    {
        int title;
        int hint;
        int width;
        int y;
        int wonAt;
    };
    // The table is indexed by category. Entry 0 is never read, because lures use RenderLurePage.
    // wonAt is the location index given to WhereWon.
    static const Page kPages[CATEGORY_COUNT] = {
        {0, 0, 0, 0, 0}, {531, 589, 400, 280, 4}, {532, 590, 380, 265, 1}, {530, 591, 380, 265, 2}};
    const Page& page = kPages[m_category];
    m_title = game->GetString(page.title);
    const int level = TackleLevel(m_category, 0);
    int name = 0;
    int next = 0;
    if (m_category == CATEGORY_ROD)
    {
        name = RodTypes[level].name;
        // The next item's price, or 0 at the table's last entry. From level 3 on, GetMoneyString
        // shows the dash whatever this holds.
        next = level < ROD_COUNT - 1 ? RodTypes[level + 1].price : 0;
    }
    else if (m_category == CATEGORY_LINE)
    {
        name = LineTypes[level].name;
        next = level < LINE_COUNT - 1 ? LineTypes[level + 1].price : 0;
    }
    else
    {
        name = ReelTypes[level].name;
        next = level < REEL_COUNT - 1 ? ReelTypes[level + 1].price : 0;
    }
    DrawPage(game->GetFont(3), game->GetString(name), 95, 50, 180, 0);
    DrawString(game->GetFont(4), GetMoneyString(level, next), 370, 95, 0);
    const irr::core::stringw hint =
        level == 3 ? WhereWon(game, 594, page.wonAt, 10) : irr::core::stringw(game->GetString(page.hint));
    DrawPage(game->GetFont(0), hint, 260, page.y, page.width, 0x10);
}
