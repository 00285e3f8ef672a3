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

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
enum Language
{
    LANG_JAPANESE = 5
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

// The widest line of the text wrapped at width, as the line breaker lays it out (CJK text breaks
// between its characters): wider than width only where a run it cannot break sticks out.
int WidestLine(CFont* font, const irr::core::stringw& text, int width)
{
    font->GetPageHeight(text, width);
    return font->GetCurrentSprite()->WidestPageLine(text);
}

// Narrows the font's letters, then its lines, until the text wrapped at width is no wider and no
// taller than the room, or both are as close as they still read: the longest descriptions fit.
// Leaves the font at its default line spacing; fit receives the spacings found.
void FitPage(CFont* font, const irr::core::stringw& text, int width, int height, GSFishingGuide::PageFit& fit)
{
    font->SetLineSpacingToDefault();
    for (fit.charSpacing = -1; fit.charSpacing >= -3; --fit.charSpacing)
    {
        font->SetCharSpacing(fit.charSpacing);
        if (WidestLine(font, text, width) <= width &&
            (fit.charSpacing < -1 || font->GetPageHeight(text, width) <= height))
            break;
    }
    fit.charSpacing = std::max(fit.charSpacing, -3);
    font->SetCharSpacing(fit.charSpacing);
    for (fit.lineSpacing = font->GetLineSpacing(); font->GetPageHeight(text, width) > height && fit.lineSpacing > 0;)
        font->SetLineSpacing(--fit.lineSpacing);
    font->SetLineSpacingToDefault();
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
    const irr::core::stringw values[3] = {met ? LengthText(game, m_currentSpecies) : irr::core::stringw(kUnknown),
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

irr::core::rect<int> GSFishingGuide::DescriptionCard(IGame* game) const
{
    const int width = MenuPage::FrameWidth(game, kInterfaceSprite, kDescriptionFrame);
    const int height = MenuPage::FrameHeight(game, kInterfaceSprite, kDescriptionFrame);
    const int left = 240 - width / 2;
    return irr::core::rect<int>(left, kDescriptionTop, left + width, kDescriptionTop + height);
}

void GSFishingGuide::RenderDescriptionPage(IGame* game)
{
    // The description on its sand card, in the dark data font as the species card's rows.
    const irr::core::rect<int> card = DescriptionCard(game);
    if (ASprite* interface = Sprite(game, kInterfaceSprite))
        interface->PaintFrame(kDescriptionFrame, card.UpperLeftCorner.X, card.UpperLeftCorner.Y, 0, 0, 0, 0, 255, 0,
                              100, 100, 0, 0);
    CFont* font = LoadingScreen::LoadedFont(game, kDataFont);
    const irr::core::stringw description = game->GetString(466 + m_currentSpecies);
    const int width = card.getWidth() - 2 * kDescriptionInset;
    const irr::core::position2di centre = card.getCenter();
    m_drawnTexts.push_back(DrawnText{kDataFont, centre.X, centre.Y, description});
    if (font)
    {
        // Fitted once for each description and language, then only applied.
        const int language = game->GetLanguageIndex();
        if (m_descriptionFit.language != language || m_descriptionFit.text != description)
        {
            FitPage(font, description, width, card.getHeight() - 2 * kDescriptionInset, m_descriptionFit);
            m_descriptionFit.text = description;
            m_descriptionFit.language = language;
        }
        font->SetCharSpacing(m_descriptionFit.charSpacing);
        font->SetLineSpacing(m_descriptionFit.lineSpacing);
        font->DrawPage(description, centre.X, centre.Y, width, kCentred, false, 255);
        font->SetLineSpacingToDefault();
    }
    SetSpacing(font, -1);
    if (m_infoButton)
        m_infoButton->m_stringId = 259;
    irr::core::stringw scientific = L"(";
    scientific += game->GetString(437 + m_currentSpecies);
    scientific += L")";
    Text(game, 3, scientific, 240, 72, kCentred);
}
