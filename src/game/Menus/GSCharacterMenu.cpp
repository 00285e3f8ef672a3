#include "Menus/GSCharacterMenu.h"

#include "ASprite.h"
#include "Actors/AnimationManager.h"
#include "Actors/CPlayer.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CKeyboard.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "HUD/HUDSupport.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"
#include "Levels/CLevel.h"
#include "Menus/GSWorldMap.h"
#include "GameStates/LoadingScreen.h"
#include "Menus/LocationMenu.h"
#include "Menus/MenuDrawing.h"
#include "Menus/MenuServices.h"
#include "Progress/ProgressData.h"
#include "data/WorldTables.h"

#include <algorithm>
#include <cstring>

const char* const GSCharacterMenu::kAllowedCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";

namespace
{
const int kButtonSprite = 84;
const int kInterfaceSprite = 110;
const int kNameFont = 3;
const int kTitleFont = 5;
//! The dialog panel the title heads, its top left corner, and the top of the name panel under it.
const int kDialogFrame = 86;
const int kDialogX = 217;
const int kDialogY = 10;
const int kNamePanelFrame = 56;
const int kNamePanelY = 63;
//! The name panel's rows, one under the other: the label's top, the name's top, and the top of the
//! rename button under the name (the name's letters and descenders stand clear above it).
const int kNameLabelY = kNamePanelY + 8;
const int kNameY = kNameLabelY + 20;
const int kNameButtonY = kNameY + 21;
//! The room a text keeps from each side of the name panel.
const int kNamePanelMargin = 8;
const int kKeyboardFont = 1;
//! The caret: its gap after the name, its width and colour (the name's white).
const int kCaretGap = 1;
const int kCaretWidth = 2;
const irr::video::SColor kCaretColour(255, 255, 255, 255);
//! The notice's fonts, largest first, and the most room it has: the dialog's width, under it.
const int kNoticeFonts[] = {3, 1};
const int kNoticeFontCount = 2;
const int kNoticeTop = 214;
const int kNoticeBottom = 290;
//! The notice stands on a dark strip the dialog's colour, so that it reads over the water.
const int kNoticePadding = 5;
const irr::video::SColor kNoticeStrip(200, 16, 36, 72);
const int kVoiceSound = 64;
const float kFieldOfView = 0.7853982f;
const char* const kCameraDummy = "D_cam1";
const char* const kTargetDummy = "D_target1";
const char* const kSelectionClip = "menu_selection";

AnglecrestGame* Game(IGame* game)
{
    return static_cast<AnglecrestGame*>(game);
}

irr::core::position2di FrameSize(IGame* game, int sprite, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(Game(game)->GetLoadedSprite(sprite), frame, width, height);
    return irr::core::position2di(width, height);
}

//! The left edge of the name panel.
int PanelLeft(IGame* game)
{
    return FrameSize(game, kInterfaceSprite, 6).X + 229;
}

int PanelCentre(IGame* game)
{
    return PanelLeft(game) + FrameSize(game, kInterfaceSprite, kNamePanelFrame).X / 2;
}

//! The width a text has on the name panel.
int PanelRoom(IGame* game)
{
    return FrameSize(game, kInterfaceSprite, kNamePanelFrame).X - 2 * kNamePanelMargin;
}

irr::core::rect<int> NoticeBox(IGame* game)
{
    const int width = FrameSize(game, kInterfaceSprite, kDialogFrame).X;
    return irr::core::rect<int>(kDialogX + kNamePanelMargin, kNoticeTop, kDialogX + width - kNamePanelMargin,
                                kNoticeBottom);
}

irr::scene::ISceneNode* FirstAnimatorOwner(irr::scene::ISceneNode* node)
{
    return node && !node->getAnimators().empty() ? node : nullptr;
}

irr::scene::ICameraSceneNode* Camera()
{
    return CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
}

//! The absolute position of a named dummy of the model; the fallback when it has none.
irr::core::vector3df DummyPosition(irr::scene::ISceneNode* model, const char* name,
                                   const irr::core::vector3df& fallback)
{
    irr::scene::ISceneNode* dummy = model ? model->getSceneNodeFromName(name) : nullptr;
    return dummy ? dummy->getAbsolutePosition() : fallback;
}

// The chosen angler stands whole in the space the panel leaves at the screen's left: the camera
// looks the way the model's own dummies do, backs off until the figure (feet to hat, about 185
// units) fills most of the screen's height, and looks past it so that the figure's middle comes
// halfway between the screen's left edge and the panel's.
const float kFigureMiddle = 92.0f;
const float kViewDistance = 300.0f;
// The field of view spans the screen's height (320 points) and, at 3 : 2, 1.5 times that across:
// the middle of the left space (108) lies 132 of the 240 points left of the screen's centre.
const float kAsideRatio = 132.0f / 240.0f * 1.5f * 0.41421356f;
} // namespace

void GSCharacterMenu::FrameAngler(irr::scene::ISceneNode* model)
{
    const irr::core::vector3df eye = DummyPosition(model, kCameraDummy, m_cameraPositionGoal);
    const irr::core::vector3df look = DummyPosition(model, kTargetDummy, m_cameraTargetGoal);
    irr::core::vector3df direction = look - eye;
    if (!model || direction.getLengthSQ() <= 0.0f)
    {
        m_cameraPositionGoal = eye;
        m_cameraTargetGoal = look;
        return;
    }
    direction.normalize();
    const irr::core::vector3df middle = model->getAbsolutePosition() + irr::core::vector3df(0.0f, kFigureMiddle, 0.0f);
    // The direction crossed with the up vector points to the screen's right.
    irr::core::vector3df right = direction.crossProduct(irr::core::vector3df(0.0f, 1.0f, 0.0f));
    right.normalize();
    m_cameraPositionGoal = middle - direction * kViewDistance;
    m_cameraTargetGoal = middle + right * (kAsideRatio * kViewDistance);
}

GSCharacterMenu::GSCharacterMenu()
    : GameState("GSCharacterMenu"), m_confirmButton(nullptr), m_previousButton(nullptr), m_nextButton(nullptr),
      m_backButton(nullptr), m_nameButton(nullptr), m_currentCharacter(0), m_animations{}, m_keyboard(nullptr),
      m_name(L""), m_cameraTargetGoal(0, 0, 0), m_cameraPositionGoal(0, 0, 0), m_cameraTarget(0, 0, 0),
      m_cameraPosition(0, 0, 0), m_enteredCharacterInfo(CPlayer::m_characterInfo), m_notice(-1), m_noticeLeft(0),
      m_caretTime(0)
{
}

GSCharacterMenu::~GSCharacterMenu()
{
    for (AnimationManager*& animation : m_animations)
    {
        delete animation;
        animation = nullptr;
    }
}

int GSCharacterMenu::NameSpacing(int width)
{
    if (width >= 181)
        return -4;
    if (width > 167)
        return -3;
    return -2;
}

std::string GSCharacterMenu::NameCharacters(const std::string& typed, bool* refused, bool* cut)
{
    std::string kept;
    bool dropped = false;
    bool tooLong = false;
    for (size_t pos = 0; pos < typed.size();)
    {
        // A character of more than one byte is never allowed: it goes whole, continuation bytes
        // and all.
        const unsigned char lead = static_cast<unsigned char>(typed[pos]);
        size_t next = pos + 1;
        if (lead >= 0xC0)
            while (next < typed.size() && (static_cast<unsigned char>(typed[next]) & 0xC0) == 0x80)
                ++next;
        const bool allowed = lead < 0x80 && lead != 0 && std::strchr(kAllowedCharacters, lead) != nullptr;
        if (!allowed)
            dropped = true;
        else if (kept.size() < static_cast<size_t>(kMaxTypedLength))
            kept += typed[pos];
        else
            tooLong = true;
        pos = next;
    }
    if (refused)
        *refused = dropped;
    if (cut)
        *cut = tooLong;
    return kept;
}

bool GSCharacterMenu::IsBlank(const irr::core::stringw& name)
{
    for (irr::u32 i = 0; i < name.size(); ++i)
        if (name[i] != L' ')
            return false;
    return true;
}

bool GSCharacterMenu::CaretShown() const
{
    return m_keyboard && m_keyboard->GetEnabled() && (m_caretTime / kCaretBlinkMs) % 2 == 0;
}

void GSCharacterMenu::OnTextChanged()
{
    if (!m_keyboard)
        return;
    const std::string typed = m_keyboard->GetText().c_str();
    bool refused = false;
    bool cut = false;
    const std::string kept = NameCharacters(typed, &refused, &cut);
    if (kept != typed)
        m_keyboard->SetText(kept.c_str());
    // Taken at once: the keyboard may already be gone, its return key told before this edit.
    TakeName(kept);
    // The caret stays lit while the player types.
    m_caretTime = 0;
    if (refused || cut)
    {
        m_notice = refused ? kRefusedNotice : kCutNotice;
        m_noticeLeft = kRefusedNoticeMs;
    }
}

void GSCharacterMenu::TakeName(const std::string& typed)
{
    m_name = L"";
    for (char c : typed)
        m_name.append(static_cast<wchar_t>(c));
}

void GSCharacterMenu::OnEnter(IGame* game, unsigned int now)
{
    m_enterTime = now;
    game->SetFontNeeded(kTitleFont, true);
    game->SetFontNeeded(kKeyboardFont, true);
    game->RefreshFonts();
    game->RefreshSprites();

    MenuServices::ToggleFishVisibility(false);
    MenuServices::m_renderReflection = true;
    MenuServices::SetBackdrop(false);
    for (irr::scene::ISceneNode* scene : MenuServices::m_pMenuNode)
        if (scene)
            scene->setVisible(false);
    for (LocationMenu* layer : MenuServices::m_locationMenu)
        if (layer && layer->m_waterMapNode)
            layer->m_waterMapNode->setVisible(false);
    if (irr::scene::ISceneNode* dock = MenuServices::m_pMenuNode[1])
    {
        dock->setVisible(true);
        if (FirstAnimatorOwner(dock))
            if (irr::scene::ITimelineController* timeline = (*dock->getAnimators().begin())->getTimelineCtrl())
                timeline->setLoop(true);
    }
    if (MenuServices::m_textureAnimNode)
        MenuServices::m_textureAnimNode->setVisible(true);
    if (MenuServices::m_textureAnimation)
        MenuServices::m_textureAnimation->animation.Start(0);

    irr::scene::ISceneNode* model = MenuServices::m_characterNode[1];
    MenuServices::SetCamera(model);
    FrameAngler(model);
    m_cameraTarget = m_cameraTargetGoal;
    m_cameraPosition = m_cameraPositionGoal;
    if (irr::scene::ICameraSceneNode* camera = Camera())
    {
        camera->setFOV(kFieldOfView);
        camera->updateAbsolutePosition(true);
    }

    CreateButtons(game);

    m_currentCharacter = 1;
    m_enteredCharacterInfo = CPlayer::m_characterInfo;
    CPlayer::m_characterInfo = Characters[m_currentCharacter];
    if (model)
        model->setVisible(true);
    for (int i = 0; i < kCharacters; ++i)
    {
        irr::scene::ISceneNode* angler = FirstAnimatorOwner(MenuServices::m_characterNode[i]);
        if (!angler)
            continue;
        m_animations[i] = new AnimationManager(*angler->getAnimators().begin());
        m_animations[i]->SetLoop(true);
        m_animations[i]->SetCurrentAnim(kSelectionClip, false);
    }
    game->QueueSound(kVoiceSound, 200, false, true);
    m_backButton = HUD::s_instance->AddBackButton(irr::core::position2di(10, 270));

    ProgressData::GetInstance()->m_newGameRequested = 1;

    m_keyboard = CKeyboard::GetInstance();
    // The screen filters and cuts the typed text itself, so that it knows what it dropped.
    m_keyboard->SetAllowedCharacters("");
    m_keyboard->SetListener(this);
    m_keyboard->SetMaxLength(-1);

    m_name = game->GetString(Characters[m_currentCharacter].name);
}

void GSCharacterMenu::CreateButtons(IGame* game)
{
    HUD* hud = HUD::s_instance;
    ASprite* interface = Game(game)->GetLoadedSprite(kInterfaceSprite);
    ASprite* buttons = Game(game)->GetLoadedSprite(kButtonSprite);
    const irr::core::position2di previous = FrameSize(game, kInterfaceSprite, 4);
    m_previousButton = hud->AddButton(irr::core::rect<int>(226, 90, 226 + previous.X, 90 + previous.Y), interface, 4, 5,
                                      36, -1, nullptr, 0, 0, 255, 0, 0);
    const irr::core::position2di next = FrameSize(game, kInterfaceSprite, 6);
    m_nextButton = hud->AddButton(irr::core::rect<int>(464 - next.X, 90, 464, 90 + next.Y), interface, 6, 7, 36, -1,
                                  nullptr, 0, 0, 255, 0, 0);
    const int centre = PanelCentre(game);
    const irr::core::position2di name = FrameSize(game, kButtonSprite, 4);
    m_nameButton = hud->AddButton(
        irr::core::rect<int>(centre - name.X / 2, kNameButtonY, centre + name.X / 2, kNameButtonY + name.Y), buttons, 4,
        5, 36, 20, game->GetFont(kKeyboardFont), 0, 0, 255, 0, 2);
    m_nameButton->m_enabled = true;
    m_confirmButton = hud->AddButton(irr::core::rect<int>(237, 160, 237 + FrameSize(game, kButtonSprite, 0).X,
                                                          160 + FrameSize(game, kButtonSprite, 1).Y),
                                     buttons, 0, 1, 37, 9, game->GetFont(kTitleFont), 0, 0, 255, 0, 0);
}

void GSCharacterMenu::OnExit(IGame* game)
{
    if (m_keyboard)
    {
        m_keyboard->SetEnabled(false);
        // The keyboard outlives this screen: it must not call back into it.
        m_keyboard->SetListener(nullptr);
    }
    if (MenuServices::m_pMenuNode[1])
        MenuServices::m_pMenuNode[1]->setVisible(false);
    MenuServices::SetBackdrop(true);
    if (MenuServices::m_textureAnimNode)
        MenuServices::m_textureAnimNode->setVisible(false);
    for (AnimationManager*& animation : m_animations)
    {
        delete animation;
        animation = nullptr;
    }
    HUD::Release(m_confirmButton);
    HUD::Release(m_previousButton);
    HUD::Release(m_nextButton);
    for (irr::scene::ISceneNode* angler : MenuServices::m_characterNode)
        if (angler)
            angler->setVisible(false);
    HUD::Release(m_backButton);
    game->SetFontNeeded(kKeyboardFont, false);
    game->RefreshFonts();
    HUD::Release(m_nameButton);
}

void GSCharacterMenu::OnSuspend(IGame*, unsigned int)
{
    for (HUD::Button* button : {m_confirmButton, m_previousButton, m_nextButton})
        HUD::SetShown(button, false);
    m_nameButton->m_enabled = false;
}

void GSCharacterMenu::OnResume(IGame*, unsigned int)
{
    for (HUD::Button* button : {m_confirmButton, m_previousButton, m_nextButton})
        HUD::SetShown(button, true);
    m_nameButton->m_enabled = true;
}

void GSCharacterMenu::OnEnterPressed()
{
    if (m_keyboard)
        m_keyboard->SetEnabled(false);
}

void GSCharacterMenu::Select(int character)
{
    if (irr::scene::ISceneNode* shown = MenuServices::m_characterNode[m_currentCharacter])
        shown->setVisible(false);
    m_currentCharacter = character;
    irr::scene::ISceneNode* model = MenuServices::m_characterNode[character];
    if (model)
        model->setVisible(true);
    CPlayer::m_characterInfo = Characters[character];
    FrameAngler(model);
    m_notice = -1;
    if (AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance)
        m_name = game->GetString(Characters[character].name);
}

void GSCharacterMenu::Store()
{
    ProgressData* progress = ProgressData::GetInstance();
    // A default name from the language packs may be longer than the field: it is cut to fit.
    const irr::u32 length = m_name.size() < static_cast<irr::u32>(kMaxStoredLength)
                                ? m_name.size()
                                : static_cast<irr::u32>(kMaxStoredLength);
    for (irr::u32 i = 0; i < length; ++i)
        progress->m_name[i] = static_cast<uint16_t>(m_name[i]);
    progress->m_name[length] = 0;
    progress->m_nameLength = static_cast<uint8_t>(length);
    progress->m_profileCreated = 1;
    progress->m_newGameRequested = 0;
    progress->SaveGameProgress(true);
}

void GSCharacterMenu::Update(IGame* game, unsigned int dt)
{
    Util::Blend(m_cameraTarget, m_cameraTargetGoal, 10, static_cast<int>(dt));
    Util::Blend(m_cameraPosition, m_cameraPositionGoal, 10, static_cast<int>(dt));
    if (irr::scene::ICameraSceneNode* camera = Camera())
    {
        camera->setPosition(m_cameraPosition);
        camera->setTarget(m_cameraTarget);
    }
    if (m_keyboard->GetEnabled())
    {
        // Until the keyboard tells of an edit, the field may hold what the name cannot.
        TakeName(NameCharacters(m_keyboard->GetText().c_str(), nullptr));
    }
    m_timeInState += dt;
    m_caretTime += dt;
    if (m_notice == kRefusedNotice || m_notice == kCutNotice)
    {
        m_noticeLeft = m_noticeLeft > dt ? m_noticeLeft - dt : 0;
        if (m_noticeLeft == 0)
            m_notice = -1;
    }
    else if (m_notice == kEmptyNotice && !IsBlank(m_name))
        m_notice = -1;

    if (TextureAnimatedMeshEntry* water = MenuServices::m_textureAnimation)
    {
        water->animation.Update(dt);
        irr::video::ITexture* frame = water->animation.GetCurrentFrame();
        if (water->meshNode && water->meshNode->getMaterialCount() > 0 &&
            water->meshNode->getMaterial(0).getTexture(0) != frame)
            water->meshNode->getMaterial(0).setTexture(0, frame);
    }

    HUD::s_instance->Update(dt);
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(static_cast<float>(dt), false);

    if (HUD::TakeClick(m_nameButton))
    {
        m_keyboard->SetEnabled(true);
        m_caretTime = 0;
    }
    if (HUD::TakeClick(m_confirmButton))
    {
        // No nameless angler: the screen stays and says why.
        if (IsBlank(m_name))
        {
            m_notice = kEmptyNotice;
            return;
        }
        Store();
        // Popping deletes this screen; the game is kept to push the map.
        IGame* machine = game;
        machine->PopState();
        machine->PushState(new GSWorldMap());
        return;
    }
    if (HUD::TakeClick(m_nextButton))
        Select(m_currentCharacter + 1 >= kCharacters ? 0 : m_currentCharacter + 1);
    else if (HUD::TakeClick(m_previousButton))
        Select(m_currentCharacter - 1 < 0 ? kCharacters - 1 : m_currentCharacter - 1);
    else if (HUD::TakeClick(m_backButton))
    {
        // Turning through the anglers chose none: the next progress save keeps the angler it had.
        CPlayer::m_characterInfo = m_enteredCharacterInfo;
        game->PopState();
    }
}

void GSCharacterMenu::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->clearBuffers(3);
    driver->beginScene();
    MenuServices::RenderReflection();
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->drawAll();
    driver->beginScene2D();

    ASprite* interface = Game(game)->GetLoadedSprite(kInterfaceSprite);
    if (interface)
        interface->PaintFrame(kDialogFrame, kDialogX, kDialogY, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    // The title in the largest of its fonts that fits the panel, centred on it.
    const int panelWidth = FrameSize(game, kInterfaceSprite, kDialogFrame).X;
    const irr::core::stringw title = game->GetString(12);
    const int titleFont = MenuDrawing::ColumnFont(game, &title, 1, TitleRoom(panelWidth), kTitleFonts, kTitleFontCount);
    if (CFont* font = LoadingScreen::LoadedFont(game, titleFont))
    {
        const int room = TitleRoom(panelWidth);
        const int middle = kDialogX + panelWidth / 2;
        font->ReportTextLayout(title, MenuDrawing::CentredBox(middle, kDialogY, room, kNamePanelY - kDialogY), true);
        font->DrawString(title, middle, 30, 0x10, 255, 0, 100, 100, false, false);
    }

    const int centre = PanelCentre(game);
    if (interface)
        interface->PaintFrame(kNamePanelFrame, PanelLeft(game), kNamePanelY, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    if (CFont* font = game->GetFont(kNameFont))
    {
        // The label, then the name under it, each on its own row of the panel above the button.
        const int room = PanelRoom(game);
        const int row = font->GetGlyphHeight();
        const irr::core::stringw label = game->GetString(13);
        font->SetCharSpacing(-2);
        font->ReportTextLayout(label, MenuDrawing::CentredBox(centre, kNameLabelY, room, row), true);
        font->DrawString(label, centre, kNameLabelY, 0x10, 255, 0, 100, 100, false, false);
        font->SetCharSpacing(NameSpacing(font->GetStringLength(m_name)));
        // A name wider than the panel even at the tightest spacing is narrowed to its room.
        const int width = font->GetStringLength(m_name);
        const int scale = width > room ? room * 100 / width : 100;
        if (scale == 100)
            font->ReportTextLayout(m_name, MenuDrawing::CentredBox(centre, kNameY, room, row), true);
        font->DrawString(m_name, centre, kNameY, 0x10, 255, 0, scale, 100, false, false);
        if (CaretShown())
            DrawCaret(font, centre, kNameY, width * scale / 100);
    }
    DrawNotice(game);

    HUD::s_instance->Render();
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void GSCharacterMenu::DrawCaret(CFont* font, int centre, int y, int width)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    // A bar one glyph high just after the name's last letter.
    const int left = centre + (width + 1) / 2 + kCaretGap;
    driver->draw2DRectangle(kCaretColour,
                            irr::core::rect<int>(left, y, left + kCaretWidth, y + font->GetGlyphHeight()));
}

void GSCharacterMenu::DrawNotice(IGame* game)
{
    if (m_notice < 0)
        return;
    const irr::core::stringw text = game->GetString(m_notice);
    const irr::core::rect<int> room = NoticeBox(game);
    const int chosen = MenuDrawing::PageFont(game, text, room, kNoticeFonts, kNoticeFontCount);
    CFont* font = LoadingScreen::LoadedFont(game, chosen);
    if (!font)
        return;
    // The strip holds the page's lines and no more.
    const int height = std::min(font->GetPageHeight(text, room.getWidth()), room.getHeight());
    const irr::core::rect<int> box(room.UpperLeftCorner.X, room.UpperLeftCorner.Y, room.LowerRightCorner.X,
                                   room.UpperLeftCorner.Y + height);
    if (irr::video::IVideoDriver* driver = CVavorivo::s_driver)
        driver->draw2DRectangle(kNoticeStrip, irr::core::rect<int>(box.UpperLeftCorner.X - kNoticePadding,
                                                                   box.UpperLeftCorner.Y - kNoticePadding,
                                                                   box.LowerRightCorner.X + kNoticePadding,
                                                                   box.LowerRightCorner.Y + kNoticePadding));
    font->ReportTextLayout(text, box, false);
    font->DrawPage(text, box.getCenter().X, box.getCenter().Y, box.getWidth(), 0x14, false, 255);
}
