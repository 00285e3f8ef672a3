// The fishing guide: the 29 species, one a page, browsed with two arrows or by swiping the
// pictures; the pages wrap around. A species page shows the picture, the design length and weight
// ranges, a note and the lure family's icon; the info button turns to the species' description
// and scientific name. A species not met yet is a black silhouette with "???" for its name and
// data, and has no description. Opened by the world map and, during a trip, by the boat deck.
#pragma once

#include "CSingleton.h"
#include "CoreString.h"
#include "GameStates/GameState.h"
#include "HUD/HUD.h"
#include "HUD/DrawnText.h"

class CFont;

class GSFishingGuide : public GameState, public CSingleton<GSFishingGuide>
{
public:
    static constexpr int kSpeciesCount = 29;
    static constexpr int kInterfaceSprite = 110;
    static constexpr int kBackgroundSprite = 89;
    static constexpr int kButtonSprite = 84;
    static constexpr int kTackleSprite = 144;
    static constexpr int kFirstPictureSprite = 90;
    static constexpr int kLastPictureSprite = 104;
    static constexpr int kPageSound = 36;
    static constexpr int kMusic = 16;
    //! Lure icon of a species not met.
    static constexpr int kUnknownLureFrame = 14;
    //! The species card's top; its rows are laid from it. The card ends 4 pixels above the page
    //! counter's digits, which keep 2 pixels above the frame's bottom edge.
    static constexpr int kCardTop = 164;
    static constexpr int kCounterTop = 288;
    //! Centre x of the current picture at rest.
    static constexpr int kRestX = 240;
    //! The species card's data rows, in the data font: each label starts kLabelInset from the
    //! card's left, its value ends kValueInset from it, and at least kDataGap lies between them.
    static constexpr int kDataFont = 2;
    static constexpr int kLabelInset = 10;
    static constexpr int kValueInset = 210;
    static constexpr int kDataGap = 8;
    //! The card's rows, kRowPitch apart: row r's top (the length, weight and habitat rows are 0 to
    //! 2), and the best lure's row, whose label and icon are centred on its RowY.
    static constexpr int kRowPitch = 20;
    static constexpr int RowY(int row) { return kCardTop + kRowPitch * (row + 1); }
    static constexpr int kLureRow = 4;
    //! The description page's sand card (a frame of the interface sprite) from kDescriptionTop,
    //! centred on the screen like the species card and so clear of the info button; its text, in
    //! the data font, keeps kDescriptionInset from the card's edges.
    static constexpr int kDescriptionFrame = 72;
    static constexpr int kDescriptionTop = 86;
    static constexpr int kDescriptionInset = 10;

    GSFishingGuide();

    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    //! Whether the player has met the species.
    static bool IsMet(int species);
    //! The length and weight rows of a met species: "17 to 40 in".
    static irr::core::stringw LengthText(IGame* game, int species);
    static irr::core::stringw WeightText(IGame* game, int species);

    HUD::Button* m_backButton;
    HUD::Button* m_previousButton;
    HUD::Button* m_nextButton;
    HUD::Button* m_infoButton;
    int m_currentSpecies;
    int m_scrollX;
    int m_showDescription;

    //! Where the description page's card stands.
    irr::core::rect<int> DescriptionCard(IGame* game) const;

    //! The letter and line spacing a description is drawn with in a language, so that it fits its
    //! card: worked out when the description or the language changes; language -1 until then.
    struct PageFit
    {
        irr::core::stringw text;
        int language = -1;
        int charSpacing = -1;
        int lineSpacing = 0;
    };
    PageFit m_descriptionFit;

    //! The texts of the last frame drawn.
    DrawnTexts m_drawnTexts;

private:
    //! Left edge of the data panel, centred on the screen.
    int PanelLeft(IGame* game) const;
    void ShowInfoButton();

    // Drawing (GSFishingGuideDrawing.cpp).
    void RenderSpeciesPage(IGame* game);
    void RenderDescriptionPage(IGame* game);
    void RenderPicture(IGame* game, int species, int x);
    void Text(IGame* game, int font, const irr::core::stringw& text, int x, int y, int anchor);
};
