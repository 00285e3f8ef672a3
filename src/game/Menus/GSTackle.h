// The tackle shop: an overview of the equipped tackle and four category screens (lure families,
// rods, lines, reels) on which the next improvement of the item shown is bought with the money
// earned by fishing, and on the lure screen the five families are browsed and one is equipped. A
// rotating 3D model of the item shown stands over the 2D page. Pushed by the world map and by the
// boat deck during a trip; leaves by popping itself from the overview.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

#include "CoreArray.h"
#include "CoreString.h"
#include "Rect.h"

class CPlayer;
class ASprite;
class CFont;

namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

class GSTackle : public GameState
{
public:
    enum Category
    {
        CATEGORY_OVERVIEW = -1,
        CATEGORY_LURE = 0,
        CATEGORY_ROD = 1,
        CATEGORY_LINE = 2,
        CATEGORY_REEL = 3,
        CATEGORY_COUNT = 4
    };
    //! Updates of the purchase guard: the buy button acts from the next one on.
    static constexpr int kBuyGuardUpdates = 10;
    //! How long the choice animation of the overview plays before the category opens, ms.
    static constexpr unsigned int kSelectDelay = 600;
    //! The model turns this much about Y per update, radians.
    static constexpr float kTurnPerUpdate = 0.01f;
    //! The model's Z angle on the rod and reel screens.
    static constexpr float kRodAngle = 1.3962634f;
    static constexpr float kReelAngle = -1.5707964f;
    //! String ids of the equip button's place: equipped, not owned.
    static constexpr int kEquippedString = 660;
    static constexpr int kNotOwnedString = 595;
    //! String id of each category's name, in category order.
    static constexpr int k_tackle_menues_strings[CATEGORY_COUNT] = {529, 531, 532, 530};
    //! The status label's fonts, largest first: the first in which its text fits the label.
    static constexpr int kStatusFonts[] = {5, 3, 0};
    static constexpr int kStatusFontCount = 3;

    //! The equip button's place at the foot of the lure page, for a button of width × height.
    static irr::core::rect<int> EquipRect(int width, int height)
    {
        return irr::core::rect<int>(240 - width / 2, 269, 240 - width / 2 + width, 269 + height);
    }
    //! The status label's button (width × height) centred in the equip button's place.
    static irr::core::rect<int> StatusRect(const irr::core::rect<int>& equip, int width, int height)
    {
        const irr::core::position2di centre = equip.getCenter();
        return irr::core::rect<int>(centre.X - width / 2, centre.Y - height / 2, centre.X - width / 2 + width,
                                    centre.Y - height / 2 + height);
    }
    //! The width a label has on a button of the given width: a margin each side.
    static constexpr int ButtonLabelRoom(int width) { return width - 8; }

    GSTackle();
    //! Frees the arrays' storage; the buttons and the model went in OnExit.
    ~GSTackle() override;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    //! (Re)creates the four category icons; the lure icon shows the family equipped now.
    void InitTackleIconsButton();
    void EnterMenuOption(int category);
    //! Shows buy or buy-locked for this update's price and performs a purchase.
    void UpdateBuyImprove(int price);
    //! Whether the item shown has reached level 3 (always for a category outside the four).
    bool CheckLastItem();
    //! The previous (left) or next lure family, wrapping.
    void UpdateArrows(bool left);

    // The 3D preview and the price text (GSTackleDrawing.cpp).
    //! Replaces the model by the one of the item shown.
    void UpdateNodeToDraw();
    //! Appends the mesh and skinned-mesh nodes of the subtree, depth first.
    void SetNodesToDraw(irr::scene::ISceneNode* node);
    //! "---" at level 3 or above or for an amount of 0; else the amount as the language writes
    //! money.
    irr::core::stringw GetMoneyString(int level, int amount);

    //! The player's money as the money line shows it: written as every amount of money is.
    static irr::core::stringw MoneyText(int money);
    //! The level of a tackle item from the progress, kept within what the tables hold (lure
    //! families -1 to 3, rods, lines and reels 0 to 4); a stored value outside is logged.
    static int TackleLevel(int kind, int item);
    //! The equipped lure family, kept within 0 to 4 the same way.
    static int EquippedFamily();

    HUD::Button* m_backButton;
    HUD::Button* m_leftArrowButton;
    HUD::Button* m_rightArrowButton;
    HUD::Button* m_equipButton;
    HUD::Button* m_statusLabel;
    HUD::Button* m_buyButton;
    HUD::Button* m_buyLockedButton;
    HUD::Button* m_iconButtons[CATEGORY_COUNT];
    int m_labelOffsetY[CATEGORY_COUNT];
    irr::core::array<HUD::Button*> m_categoryButtons;
    int m_category;
    int m_lureFamily;
    float m_previewRotation[3];
    irr::core::array<irr::scene::ISceneNode*> m_nodesToDraw;
    CPlayer* m_player;
    irr::scene::ISceneNode* m_previewNode;
    int m_previewFrames;
    unsigned int m_selectTime;
    int m_pendingCategory;
    bool m_selecting;
    unsigned short m_buyGuard;

private:
    //! The category rules of one update; false when the update ends there (an equip).
    bool UpdateCategory(int& price);
    //! The overview's rules; false when the shop popped itself (and is gone).
    bool UpdateOverview(IGame* game);
    void Choose(int category);
    void BackToOverview();
    void Equip();
    void Buy(int price);
    //! Equip button, status label (and its text) for the family shown.
    void ShowEquipState();
    //! The status label's text, in the largest of its fonts the text fits.
    void SetStatus(int stringId);
    void TurnModel();
    void RemoveModel();
    void SetOverviewButtons(bool on);

    // Drawing of the pages (GSTackleDrawing.cpp).
    void RenderWorld(IGame* game);
    void RenderOverview(IGame* game);
    void RenderLurePage(IGame* game);
    void RenderItemPage(IGame* game);
    //! string(first), " ", location name, ", ", string 596, " ", number.
    irr::core::stringw WhereWon(IGame* game, int first, int location, int number);
    irr::core::stringw m_title;
};
