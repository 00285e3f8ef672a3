// The guide's drawing: title, name, the three pictures that follow the swipe, the data panel with
// the species' ranges, note and lure icon, or the description page; then the page counter.
#include "Menus/GSFishingGuide.h"

#include "ASprite.h"
#include "Actors/Fish.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "Corelet/Util.h"
#include "EXT_DRAW_INFO.h"
#include "GameStates/LoadingScreen.h"
#include "Menus/MenuDrawing.h"
#include "Menus/MenuPage.h"

#include <cstdio>
#include <string>

namespace
{
enum Language
{
    LANG_GERMAN = 2,
    LANG_JAPANESE = 5,
    LANG_CHINESE = 7
};

const int kCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER;
const int kRight = ASprite::ANCHOR_RIGHT;
const int kPanelFrame = 85;
const int kPictureY = 123;
const wchar_t* const kUnknown = L"???";
// Weights of 10 pounds and more are written without decimals, in either unit.
const float kWholeWeight = 10.0f;

ASprite* Sprite(IGame* game, int id)
{
    return static_cast<AnglecrestGame*>(game)->GetLoadedSprite(id);
}

const FishInfo& Species(int index)
{
    return Fish::FishSpecies[index];
}

int Wrapped(int species)
{
    return (species + GSFishingGuide::kSpeciesCount) % GSFishingGuide::kSpeciesCount;
}

irr::core::stringw Length(float inches)
{
    Util::CheckNumberUnit(inches, NUMBER_UNIT_LENGTH);
    return irr::core::stringw(std::to_string(static_cast<int>(inches)).c_str());
}

irr::core::stringw Weight(float pounds)
{
    float shown = pounds;
    Util::CheckNumberUnit(shown, NUMBER_UNIT_WEIGHT);
    char printed[64];
    std::snprintf(printed, sizeof printed, pounds >= kWholeWeight ? "%0.0f" : "%0.1f", static_cast<double>(shown));
    irr::core::stringw text(printed);
    Util::ChangeNumFormatByLang(text);
    return text;
}

irr::core::stringw Range(IGame* game, const irr::core::stringw& low, const irr::core::stringw& high, int unit)
{
    irr::core::stringw text = low;
    text += L" ";
    text += game->GetString(366);
    text += L" ";
    text += high;
    text += L" ";
    text += game->GetString(unit);
    return text;
}

void SetSpacing(CFont* font, int spacing)
{
    if (font)
        font->SetCharSpacing(spacing);
}
} // namespace

irr::core::stringw GSFishingGuide::LengthText(IGame* game, int species)
{
    const FishInfo& info = Species(species);
    return Range(game, Length(info.minLength), Length(info.maxLength), 363);
}

irr::core::stringw GSFishingGuide::WeightText(IGame* game, int species)
{
    const FishInfo& info = Species(species);
    return Range(game, Weight(info.minWeight), Weight(info.maxWeight), 362);
}

void GSFishingGuide::Text(IGame* game, int font, const irr::core::stringw& text, int x, int y, int anchor)
{
    MenuPage::Text(m_drawnTexts, game, font, text, x, y, anchor);
}

void GSFishingGuide::Render(IGame* game)
{
    m_drawnTexts.clear();
    if (!MenuPage::BeginFrame(game, kBackgroundSprite))
        return;
    MenuDrawing::PaintTitleBar(game);
    Text(game, 5, MenuDrawing::UpperString(game, 428), 20, 12, 0x24);
    const bool met = IsMet(m_currentSpecies);
    irr::core::stringw name = met ? game->GetString(Species(m_currentSpecies).nameId) : irr::core::stringw(kUnknown);
    Util::MakeUpper(name);
    Text(game, 6, name, 240, 50, kCentred);
    if (m_showDescription)
        RenderDescriptionPage(game);
    else
        RenderSpeciesPage(game);
    irr::core::stringw counter(std::to_string(m_currentSpecies + 1).c_str());
    counter += L"/";
    counter += irr::core::stringw(std::to_string(kSpeciesCount).c_str());
    Text(game, 6, counter, MenuDrawing::kPageCounterRight, kCounterTop, kRight);
    MenuPage::EndFrame();
}

void GSFishingGuide::RenderPicture(IGame* game, int species, int x)
{
    const FishInfo& info = Species(species);
    ASprite* sprite = Sprite(game, info.sprite);
    if (!sprite)
        return;
    EXT_DRAW_INFO black;
    for (irr::video::SColor& corner : black.colors)
        corner = irr::video::SColor(255, 0, 0, 0);
    if (!IsMet(species))
    {
        sprite->PaintFrame(info.frame, x, kPictureY, kCentred, 0, 0, 0, 255, 0, 100, 100, 0, 0, &black);
        return;
    }
    sprite->PaintFrame(info.frame, x + 1, kPictureY + 1, kCentred, 0, 0, 0, 192, 0, 100, 100, 0, 0, &black);
    sprite->PaintFrame(info.frame, x, kPictureY, kCentred, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

void GSFishingGuide::RenderSpeciesPage(IGame* game)
{
    if (m_infoButton)
        m_infoButton->m_stringId = 258;
    RenderPicture(game, m_currentSpecies, m_scrollX);
    RenderPicture(game, Wrapped(m_currentSpecies + 1), m_scrollX + 480);
    RenderPicture(game, Wrapped(m_currentSpecies - 1), m_scrollX - 480);

    const int left = PanelLeft(game);
    if (ASprite* interface = Sprite(game, kInterfaceSprite))
        interface->PaintFrame(kPanelFrame, left, kCardTop, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    const bool japanese = game->GetLanguageIndex() == LANG_JAPANESE;
    CFont* font = LoadingScreen::LoadedFont(game, kDataFont);
    if (japanese)
        SetSpacing(font, -3);
    const int labelX = left + kLabelInset;
    const int valueX = left + kValueInset;
    const bool met = IsMet(m_currentSpecies);
    // The length, weight and habitat rows, each value right-aligned with the row's room right of
    // its label; the best lure's row below them ends with its icon.
    const int labels[3] = {430, 431, 433};
    const irr::core::stringw values[3] = {
        met ? LengthText(game, m_currentSpecies) : irr::core::stringw(kUnknown),
        met ? WeightText(game, m_currentSpecies) : irr::core::stringw(kUnknown),
        met ? game->GetString(497 + m_currentSpecies) : irr::core::stringw(kUnknown)};
    for (int row = 0; row < 3; ++row)
    {
        const int y = RowY(row);
        const irr::core::stringw label = game->GetString(labels[row]);
        Text(game, kDataFont, label, labelX, y, 0);
        if (font && g_textLayoutObserver)
            font->ReportTextLayout(
                values[row], irr::core::rect<int>(labelX + font->GetStringLength(label) + kDataGap, y, valueX, y + 20),
                true);
        Text(game, kDataFont, values[row], valueX, y, kRight);
    }
    Text(game, kDataFont, game->GetString(432), labelX, RowY(kLureRow), ASprite::ANCHOR_VCENTER);
    const int icon = met ? Species(m_currentSpecies).favouriteFamily.family + 3 : kUnknownLureFrame;
    if (ASprite* tackle = Sprite(game, kTackleSprite))
        tackle->PaintFrame(icon, valueX, RowY(kLureRow), kRight | ASprite::ANCHOR_VCENTER, 0, 0, 0, 255, 0, 100, 100, 0,
                           0);
    if (japanese)
        SetSpacing(font, -1);
}

void GSFishingGuide::RenderDescriptionPage(IGame* game)
{
    CFont* font = LoadingScreen::LoadedFont(game, kDataFont);
    const int lang = game->GetLanguageIndex();
    if (m_currentSpecies == 17 && lang == LANG_GERMAN)
        SetSpacing(font, -2);
    const irr::core::stringw description = game->GetString(466 + m_currentSpecies);
    m_drawnTexts.push_back(DrawnText{kDataFont, lang == LANG_CHINESE ? 220 : 240, 195, description});
    if (font)
        font->DrawPage(description, lang == LANG_CHINESE ? 220 : 240, 195, 270, kCentred, false, 255);
    SetSpacing(font, -1);
    if (m_infoButton)
        m_infoButton->m_stringId = 259;
    irr::core::stringw scientific = L"(";
    scientific += game->GetString(437 + m_currentSpecies);
    scientific += L")";
    Text(game, 3, scientific, 240, 72, kCentred);
}
