/*
 * Runs the options screen as a game state. OnEnter builds every HUD button from the interface
 * sprite's frame sizes, and Update and Render use those pointers, so OnEnter must run first. Each
 * update takes clicks in order: back pops the state, language cycles, erase pushes a state, then
 * touch 0 drags a slider, reel side toggles and the vibration marks are read. Volumes are read
 * from and written to the game at once; this class keeps no copy. Render draws the front-end scene
 * or the paused trip, then the panel, labels, tracks, HUD and vibration texts.
 */
#include "Menus/GSOptionsMenu.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CMediaPlayer.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GlobalServices.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Actors/CPlayer.h"
#include "Actors/FishingLine.h"
#include "Levels/CLevel.h"
#include "Menus/GSNewGameEraseData.h"
#include "Menus/MenuDrawing.h"
#include "Menus/MenuScreen.h"
#include "TouchScreen/CControlManager.h"

#include <cmath>

namespace
{
const int kInterfaceSprite = 110;
const int kKnobFrame = 15;
//! The frame that sizes the knobs and the tracks' height (the pressed knob).
const int kKnobSizeFrame = 16;
const int kTrackFrame = 17;
const int kChoiceFrame = 18;
const int kVibrationFrame = 83;
const int kPanelFrame = 70;
const int kInGameHeader = 3;
const int kLabelFont = 3;
const int kTitleFont = 7;
const int kButtonFont = 5;
const int kChoiceSound = 36;
const int kEraseSound = 37;
const int kFirstVoiceLine = 62;
const int kLastVoiceLine = 101;
const int kLanguageNames = 26;
const int kVibrationFeature = 2;
const int kVibrationSampleMs = 500;
//! Sound group of the voice lines; group 0 is the sound effects.
const int kVoiceGroup = 1;
// A knob's top sits 3 below its track's top; the hit rects use kTrackY, while Render paints the
// tracks from its own list of rows.
const int kTrackY[GSOptionsMenu::SLIDER_COUNT] = {80, 110, 140};
const int kKnobY[GSOptionsMenu::SLIDER_COUNT] = {83, 113, 143};

// Unchecked cast: every IGame handed to this screen is taken to be an AnglecrestGame.
AnglecrestGame* Game(IGame* game)
{
    return static_cast<AnglecrestGame*>(game);
}

// Null when HUDSupport has no game.
ASprite* Interface()
{
    return HUDSupport::Game() ? HUDSupport::Game()->GetLoadedSprite(kInterfaceSprite) : nullptr;
}

// Both sizes start at 0, so a frame that FrameSize leaves unset measures 0.
int Width(ASprite* sprite, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(sprite, frame, width, height);
    return width;
}

int Height(ASprite* sprite, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(sprite, frame, width, height);
    return height;
}

// The GSGame singleton's existence is what marks being in play: it picks erase or reel side, the
// panel height and the reel side label.
bool PlayStateExists()
{
    return CSingletonFast<GSGame>::s_instance != nullptr;
}

bool VibrationSupported()
{
    return Device::s_instance && Device::s_instance->IsFeatureSupported(kVibrationFeature);
}

// Slider index to volume: sound is group 0, music is the master music volume, and voice or any
// other index is kVoiceGroup.
float SliderVolume(IGame* game, int slider)
{
    switch (slider)
    {
    case GSOptionsMenu::SLIDER_SOUND:
        return game->GetSoundGroupVolume(0);
    case GSOptionsMenu::SLIDER_MUSIC:
        return game->GetMasterMusicVolume();
    default:
        return game->GetSoundGroupVolume(kVoiceGroup);
    }
}

//! Sound effects and voices share the one switch: off only when both volumes are 0.
void SwitchSounds(IGame* game, float v, int otherGroup)
{
    // Example: sound dragged to 0 while voices sit at 0.3 keeps sound enabled; only both at 0
    // disables it, and raising either above 0 re-enables it.
    if (v == 0.0f && game->GetSoundGroupVolume(otherGroup) == 0.0f)
    {
        if (game->IsSoundEnabled())
            game->SetSoundEnabled(false);
    }
    else if (!game->IsSoundEnabled())
    {
        game->SetSoundEnabled(true);
    }
}
} // namespace

// Every button pointer stays null until OnEnter.
GSOptionsMenu::GSOptionsMenu(bool inGame)
    : GameState("GSOptionsMenu"), m_knobs{}, m_languageButton(nullptr), m_eraseButton(nullptr),
      m_reelSideButton(nullptr), m_vibrationOn(nullptr), m_vibrationOff(nullptr), m_backButton(nullptr), m_tracks{},
      m_language(0), m_soundTouched(false), m_voiceTouched(false), m_lastVoiceSample(0), m_inGame(inGame)
{
}

// The knob's left edge moves over the track width minus the knob, so a knob at 1 ends flush with
// the track's right edge. Example: track 152..352, knob 20, so span 180; v 0.5 gives 152 + 90 =
// 242. A non-positive span pins the knob at the left edge.
int GSOptionsMenu::KnobX(const irr::core::rect<int>& track, int knobWidth, float v)
{
    const int span = track.LowerRightCorner.X - track.UpperLeftCorner.X - knobWidth;
    return track.UpperLeftCorner.X + static_cast<int>(v * static_cast<float>(span > 0 ? span : 0));
}

// The finger marks the knob's centre, hence the half-width shift. Example: track 152..352, knob
// 20, x 252 gives (252 − 10 − 152) / 180 = 0.5; x 150 gives a negative value, clamped to 0.
bool GSOptionsMenu::SliderValue(const irr::core::rect<int>& track, int knobWidth, int x, float& v)
{
    const int x0 = track.UpperLeftCorner.X;
    const int span = track.LowerRightCorner.X - x0 - knobWidth;
    if (span <= 0)
        return false;
    const float value = static_cast<float>((x - knobWidth / 2) - x0) / static_cast<float>(span);
    v = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return true;
}

// The array's order must hold exactly kButtonCount entries; OnSuspend, OnResume and OnExit all
// walk it.
void GSOptionsMenu::Buttons(HUD::Button** out)
{
    HUD::Button* all[kButtonCount] = {m_backButton,  m_languageButton, m_knobs[0],    m_knobs[1],    m_knobs[2],
                                      m_eraseButton, m_reelSideButton, m_vibrationOn, m_vibrationOff};
    for (int i = 0; i < kButtonCount; ++i)
        out[i] = all[i];
}

// The label string is kLanguageNames offset by m_language, so m_language must already hold the
// current language.
HUD::Button* GSOptionsMenu::AddLanguageButton(IGame* game)
{
    ASprite* sprite = Interface();
    const irr::core::rect<int> rect(kChoiceLeft, kLanguageTop, kChoiceLeft + Width(sprite, kChoiceFrame),
                                    kLanguageTop + Height(sprite, kChoiceFrame));
    return HUD::s_instance->AddButton(rect, sprite, kChoiceFrame, kChoiceFrame + 1, kChoiceSound,
                                      kLanguageNames + m_language, MenuScreen::Font(game, kLabelFont), 0, 0, 255, 0,
                                      0);
}

void GSOptionsMenu::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    if (!m_inGame)
        MenuScreen::ShowMenuScene(true);
    // Fonts are marked needed before RefreshFonts, so MenuScreen::Font can return them while
    // buttons are built.
    for (int font : {kLabelFont, kTitleFont, kButtonFont, kRowLabelFont})
        game->SetFontNeeded(font, true);
    game->RefreshFonts();
    game->RefreshSprites();
    // Read before AddLanguageButton, which labels from it.
    m_language = game->GetLanguageIndex();

    HUD* hud = HUD::s_instance;
    ASprite* sprite = Interface();
    const int knobWidth = Width(sprite, kKnobSizeFrame);
    const int knobHeight = Height(sprite, kKnobSizeFrame);
    // The hit rect spans from 152 to 8 past the painted track's width, starting left of where
    // Render paints it (156).
    const int trackRight = 160 + Width(sprite, kTrackFrame);

    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    m_languageButton = AddLanguageButton(game);
    for (int i = 0; i < SLIDER_COUNT; ++i)
    {
        m_tracks[i] = irr::core::rect<int>(152, kTrackY[i], trackRight, kTrackY[i] + knobHeight);
        // The knob starts at the volume the game already holds, so the screen opens on the saved
        // levels.
        const int k = KnobX(m_tracks[i], knobWidth, SliderVolume(game, i));
        m_knobs[i] = hud->AddButton(irr::core::rect<int>(k, kKnobY[i], k + knobWidth, kKnobY[i] + knobHeight), sprite,
                                    kKnobFrame, kKnobFrame + 1, -1, -1, nullptr, 0, 0, 255, 0, 0);
    }
    // The erase button is centred on x 240, its width taken from the menu button frames.
    const MenuScreen::ButtonFrames erase = MenuScreen::MenuButtonFrames(game);
    m_eraseButton = hud->AddButton(
        irr::core::rect<int>(240 - erase.width / 2, 256, 240 + erase.width / 2, 256 + erase.pressedHeight),
        erase.sprite, 0, 1, kEraseSound, 234, MenuScreen::Font(game, kButtonFont), 0, 0, 255, 0, 0);
    const int reelString = Game(game)->m_settings.m_reelSide ? 309 : 308;
    m_reelSideButton = hud->AddButton(
        irr::core::rect<int>(kChoiceLeft, kReelSideTop, kChoiceLeft + Width(sprite, kChoiceFrame),
                             kReelSideTop + Height(sprite, kChoiceFrame)),
        sprite,
        kChoiceFrame, kChoiceFrame + 1, kChoiceSound, reelString, MenuScreen::Font(game, kLabelFont), 0, 0, 255, 0, 0);
    const int markWidth = Width(sprite, kVibrationFrame);
    const int markHeight = Height(sprite, kVibrationFrame);
    // Both marks are created; only ShowChoices decides which is visible.
    for (const bool on : {true, false})
    {
        const int x = VibrationMarkLeft(on);
        (on ? m_vibrationOn : m_vibrationOff) =
            hud->AddButton(irr::core::rect<int>(x, kVibrationTop, x + markWidth, kVibrationTop + markHeight), sprite,
                           kVibrationFrame, kVibrationFrame + 1, -1, -1, nullptr, 0, 0, 255, 0, 0);
    }
    // Must follow the button creation: ShowChoices dereferences the vibration marks.
    ShowChoices();
    // −1 means no voice line queued yet, so PlaySample skips the status check.
    m_lastVoiceSample = -1;
}

void GSOptionsMenu::ShowChoices()
{
    // Only the button that does not belong is hidden here; OnResume shows all nine first, then
    // calls this to hide it again.
    HUD::SetShown(PlayStateExists() ? m_eraseButton : m_reelSideButton, false);
    // The hidden choice stays enabled: it is what a tap selects.
    const bool on = Game(HUDSupport::Game())->m_settings.m_vibration != 0;
    const bool supported = VibrationSupported();
    // Both marks stay invisible on a device that cannot vibrate.
    m_vibrationOn->m_visible = supported && on;
    m_vibrationOff->m_visible = supported && !on;
    m_vibrationOn->m_enabled = true;
    m_vibrationOff->m_enabled = true;
}

void GSOptionsMenu::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    HUD::s_instance->Update(elapsedMs);
    game->PlayMusic(true);
    if (!m_inGame)
        MenuScreen::AnimateMenuScene(elapsedMs, true);

    // Popping or pushing ends this update: the stack has changed under it.
    if (HUD::TakeClick(m_backButton))
    {
        game->PopState();
        return;
    }
    if (HUD::TakeClick(m_languageButton))
    {
        // Cycles through kLanguageCount languages: 7 wraps to 0.
        m_language = m_language + 1 < kLanguageCount ? m_language + 1 : 0;
        game->SetLanguage(m_language);
        game->RefreshFonts();
        game->RefreshSprites();
        // The button is rebuilt rather than relabelled so its label and font come from the
        // refreshed language.
        HUD::s_instance->RemoveButton(m_languageButton);
        m_languageButton = AddLanguageButton(game);
    }
    if (HUD::TakeClick(m_eraseButton))
    {
        game->PushState(new GSNewGameEraseData());
        return;
    }

    // Only touch 0 drags, and only the first track holding it moves.
    if (const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0))
    {
        for (int i = 0; i < SLIDER_COUNT; ++i)
            if (m_tracks[i].isPointInside(touch->m_pos))
            {
                MoveSlider(game, i, touch->m_pos.X);
                break;
            }
    }
    else
    {
        // With no touch down, the slider moved last gets its sample on the first update after the
        // lift.
        PlaySample(game);
    }

    if (HUD::TakeClick(m_reelSideButton))
    {
        GameSettings& settings = Game(game)->m_settings;
        // Saved at once; the label follows the new value, as in OnEnter.
        settings.m_reelSide = settings.m_reelSide ? 0 : 1;
        settings.Save();
        m_reelSideButton->m_stringId = settings.m_reelSide ? 309 : 308;
    }
    UpdateVibration(game);
}

void GSOptionsMenu::MoveSlider(IGame* game, int slider, int x)
{
    const int knobWidth = Width(Interface(), kKnobSizeFrame);
    float v = 0.0f;
    // A track no wider than its knob leaves knob and volume untouched.
    if (!SliderValue(m_tracks[slider], knobWidth, x, v))
        return;
    HUD::Button* knob = m_knobs[slider];
    // The knob snaps to the clamped value, so a finger past either end parks it at the end; its y
    // never changes.
    MenuDrawing::MoveButton(knob, KnobX(m_tracks[slider], knobWidth, v), knob->m_rect.UpperLeftCorner.Y);
    switch (slider)
    {
    case SLIDER_SOUND:
        game->SetSoundGroupVolume(0, v);
        SwitchSounds(game, v, kVoiceGroup);
        // Marks the sound sample for the next update without a touch.
        m_soundTouched = true;
        break;
    case SLIDER_MUSIC:
        game->SetMasterMusicVolume(v);
        // Music at 0 also disables music, and any value above 0 enables it again.
        if (v == 0.0f)
        {
            if (game->IsMusicEnabled())
                game->SetMusicEnabled(false);
        }
        else if (!game->IsMusicEnabled())
        {
            // The player's own music gives way to the game's.
            if (Device::s_instance)
                if (CMediaPlayer* player = Device::s_instance->GetMediaPlayer())
                    player->Stop();
            game->SetMusicEnabled(true);
        }
        break;
    default:
        game->SetSoundGroupVolume(kVoiceGroup, v);
        SwitchSounds(game, v, 0);
        m_voiceTouched = true;
        break;
    }
}

void GSOptionsMenu::PlaySample(IGame* game)
{
    // If both flags are set, the sound sample plays now; the voice flag stays set and plays on the
    // next update without a touch.
    if (m_soundTouched)
    {
        m_soundTouched = false;
        game->PlaySound(kChoiceSound, false);
    }
    else if (m_voiceTouched)
    {
        m_voiceTouched = false;
        // The flag is already cleared, so when the last line's status is 0 this lift plays
        // nothing.
        if (m_lastVoiceSample >= 0 && game->GetSoundStatus(static_cast<unsigned int>(m_lastVoiceSample)) == 0)
            return;
        // A random line between kFirstVoiceLine and kLastVoiceLine is queued, and its id is kept
        // for the next check.
        m_lastVoiceSample = getRand(kFirstVoiceLine, kLastVoiceLine);
        game->QueueSound(static_cast<unsigned int>(m_lastVoiceSample), 0, false, true);
    }
}

void GSOptionsMenu::UpdateVibration(IGame* game)
{
    // Checked every update, so the marks stay hidden for as long as the device lacks the feature.
    if (!VibrationSupported())
    {
        m_vibrationOn->m_visible = false;
        m_vibrationOff->m_visible = false;
        return;
    }
    GameSettings& settings = Game(game)->m_settings;
    // A mark takes its press, or the release alone of a tap whose press and release reached the
    // buttons in one frame (a quick click, a touchpad's tap).
    if (m_vibrationOn->m_pressed || m_vibrationOn->m_clicked)
    {
        m_vibrationOn->m_pressed = false;
        m_vibrationOn->m_clicked = false;
        // Pressing the visible mark, the current state, does nothing; the flags are still cleared
        // so the press is used once.
        if (!m_vibrationOn->m_visible)
        {
            settings.m_vibration = 1;
            settings.Save();
            m_vibrationOn->m_visible = true;
            m_vibrationOff->m_visible = false;
            // Device::s_instance is non-null here, since VibrationSupported checked it.
            Device::s_instance->Vibrate(kVibrationSampleMs);
        }
    }
    if (m_vibrationOff->m_pressed || m_vibrationOff->m_clicked)
    {
        m_vibrationOff->m_pressed = false;
        m_vibrationOff->m_clicked = false;
        if (!m_vibrationOff->m_visible)
        {
            settings.m_vibration = 0;
            settings.Save();
            m_vibrationOff->m_visible = true;
            m_vibrationOn->m_visible = false;
        }
    }
}

void GSOptionsMenu::Render(IGame* game)
{
    // No driver means nothing is drawn this frame.
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    if (!m_inGame)
    {
        MenuScreen::DrawScene(game, 0.5f, 0.2f, 0.8f);
    }
    else
    {
        // The trip stands still behind the screen, drawn as the play state leaves it.
        driver->clearBuffers(3);
        // The trip is drawn in this order: reflection, scene, fishing line, transparent objects,
        // then the post effect if the settings enable it.
        driver->beginScene();
        CLevel* level = CLevel::GetInstance();
        level->RenderReflection();
        if (CVavorivo::s_scene)
            CVavorivo::s_scene->drawAll();
        if (CPlayer* player = CSingletonFast<CPlayer>::s_instance)
            if (player->m_fishingLine)
                player->m_fishingLine->render2();
        level->RenderTransparentObjects();
        if (Game(game)->m_settings.m_postEffect)
            driver->endPostProcess();
    }

    driver->beginScene2D();
    ASprite* sprite = Interface();
    int titleY = 20;
    if (m_inGame)
    {
        // A half-transparent black fill dims the trip; the title moves 15 lower to sit on the
        // header plate.
        MenuDrawing::FillScreen(irr::video::SColor(128, 0, 0, 0));
        if (sprite)
            sprite->PaintFrame(kInGameHeader, kTitleCentre, 25, 0x10, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        titleY += 15;
    }
    if (sprite)
    {
        // In play the panel reaches down to hold the reel side's row too.
        const int frameHeight = Height(sprite, kPanelFrame);
        // Example: frame 180 high, choice button 30, in play: 250 + 30 + 8 − 80 = 208 > 180, so
        // the frame is scaled to 208 × 100 / 180 = 115%. A zero frame height draws at 100% and
        // avoids the division.
        const int height = PanelHeight(frameHeight, Height(sprite, kChoiceFrame), PlayStateExists());
        sprite->PaintFrame(kPanelFrame, kPanelLeft, kPanelTop, 0, 0, 0, 0, 255, 0, 100,
                           frameHeight > 0 ? height * 100 / frameHeight : 100, 0, 0);
    }
    if (CFont* title = MenuScreen::Font(game, kTitleFont))
        title->DrawString(MenuDrawing::UpperString(game, 4), kTitleCentre, titleY, 0x10, 255, 0, 100, 100, false,
                          false);
    RenderLabels(game);
    if (sprite)
    {
        const int knobHeight = Height(sprite, kKnobSizeFrame);
        // These rows are separate numbers from kTrackY; moving a slider means changing both.
        for (int y : {78, 108, 138})
            sprite->PaintFrame(kTrackFrame, 156, y + knobHeight / 2, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    }
    // The HUD draws after the panel, labels and tracks, so the knobs lie over their tracks.
    HUD::s_instance->Render();
    CFont* label = MenuScreen::Font(game, kLabelFont);
    if (VibrationSupported() && label)
    {
        const int markWidth = Width(sprite, kVibrationFrame);
        // Each text is centred over its mark at kVibrationTop + 4.
        label->DrawString(game->GetString(41), VibrationMarkLeft(true) + (markWidth - 6) / 2, kVibrationTop + 4, 0x10,
                          255, 0, 100, 100, false, false);
        label->DrawString(game->GetString(42), VibrationMarkLeft(false) + (markWidth - 6) / 2, kVibrationTop + 4, 0x10,
                          255, 0, 100, 100, false, false);
    }
    MenuScreen::EndFrame();
}

void GSOptionsMenu::RenderLabels(IGame* game)
{
    if (CFont* font = MenuScreen::Font(game, kLabelFont))
    {
        font->DrawString(game->GetString(22), kSliderLabelRight, 85, 0x40, 255, 0, 100, 100, false, false);
        font->DrawString(game->GetString(23), kSliderLabelRight, 115, 0x40, 255, 0, 100, 100, false, false);
        font->DrawString(game->GetString(24), kSliderLabelRight, 145, 0x40, 255, 0, 100, 100, false, false);
    }
    // The rows before the choice column: each label in the column's one font, level with the middle
    // of its row's marks or button.
    CFont* font = MenuScreen::Font(game, kRowLabelFont);
    if (!font)
        return;
    ASprite* sprite = Interface();
    const int anchor = ASprite::ANCHOR_RIGHT | ASprite::ANCHOR_VCENTER;
    // The vibration label is drawn only where the marks can be shown.
    if (VibrationSupported())
        font->DrawString(game->GetString(310), kLabelRight, kVibrationTop + Height(sprite, kVibrationFrame) / 2, anchor,
                         255, 0, 100, 100, false, false);
    const int choiceMiddle = Height(sprite, kChoiceFrame) / 2;
    font->DrawString(game->GetString(25), kLabelRight, kLanguageTop + choiceMiddle, anchor, 255, 0, 100, 100, false,
                     false);
    // The reel side label is drawn only in play, matching its button.
    if (PlayStateExists())
        font->DrawString(game->GetString(307), kLabelRight, kReelSideTop + choiceMiddle, anchor, 255, 0, 100, 100,
                         false, false);
}

void GSOptionsMenu::OnSuspend(IGame*, unsigned int)
{
    // All nine buttons are hidden while another state, such as the erase screen pushed from
    // Update, lies on top.
    HUD::Button* buttons[kButtonCount];
    Buttons(buttons);
    for (HUD::Button* button : buttons)
        HUD::SetShown(button, false);
}

void GSOptionsMenu::OnResume(IGame*, unsigned int)
{
    HUD::Button* buttons[kButtonCount];
    Buttons(buttons);
    for (HUD::Button* button : buttons)
        HUD::SetShown(button, true);
    // Also resets the marks from the setting, which may have changed while suspended.
    ShowChoices();
    if (!m_inGame)
        MenuScreen::ShowMenuScene(true);
}

void GSOptionsMenu::OnExit(IGame* game)
{
    HUD::Button* buttons[kButtonCount];
    Buttons(buttons);
    MenuScreen::RemoveButtons(buttons, kButtonCount);
    // The pointers are cleared once the HUD has removed the buttons, so no stale button is kept.
    m_knobs[0] = m_knobs[1] = m_knobs[2] = nullptr;
    m_languageButton = m_eraseButton = m_reelSideButton = m_vibrationOn = m_vibrationOff = m_backButton = nullptr;
    // The front end hides its menu scene; in play the music is paused instead.
    if (!m_inGame)
        MenuScreen::ShowMenuScene(false);
    else
        game->PauseMusic();
}
