// STAND-INS for what the main menu, the world map and the location map reach of work that is not
// built yet; each names the work that replaces it. The screens they stand for record their
// creation in StandInCalls() and draw nothing.
#pragma once

#include "HUD/HUD.h"
#include "StandIns.h"

#include "BaseTypes.h"

namespace irr
{
namespace scene
{
class ISceneNode;
}
namespace video
{
class ITexture;
}
} // namespace irr

class IGame;
class TextureAnimation;
class VertexPatch;
class WaterPatch;
class LocationMenu;

//! The menu services the front-end screens use beyond the stand-in MenuServices of StandIns.h.
//! The button animation and the fade (InitButtonsAnim ... DrawFade, m_startShowButtonsIndex,
//! m_fadeTimer, m_isFading) are the finished ones, defined in MenuButtons.cpp; they move into
//! MenuServices when the background service lands.
class MenuServicesButtons
{
public:
    //! Index 0, and the first count buttons hidden and disabled.
    static void InitButtonsAnim(int count, HUD::Button** buttons);
    //! Reveals the current button once its appearance animation shows its last frame.
    static void UpdateButtons(int count, HUD::Button** buttons);
    //! Draws the current button's appearance animation where the button will be.
    static void ButtonsAnimationRender(int count, HUD::Button** buttons);
    //! The white overlay at alpha m_fadeTimer, clamped to 0 ... 255 and stored back; between
    //! beginScene2D and endScene2D.
    static void DrawFade();

    //! Index of the button whose appearance animation plays; the count once all have appeared.
    static int m_startShowButtonsIndex;
    //! Alpha of the white fade.
    static int m_fadeTimer;
    //! A map screen is bringing the fade back to clear.
    static bool m_isFading;

    // STAND-IN (menu background service): the background's members these screens use. The
    // operations do nothing; the pointers stay null unless a test sets them.
    static irr::scene::ISceneNode* m_pMenuNode[2];
    static LocationMenu* m_locationMenu[6];
    static VertexPatch* m_reflectionPatch;
    static WaterPatch* m_waterPatch;
    static bool m_renderReflection;
    static void SetCamera(irr::scene::ISceneNode* scene);
    static void UpdateCameraAnimation() {}
    static void UpdateFish(irr::u32) {}
    static void ToggleFishVisibility(bool) {}
    static void UpdateWaterpatch(irr::u32) {}
    static void CheckReflection(irr::scene::ISceneNode*, bool, bool) {}
    static void RemoveReflection(irr::scene::ISceneNode*) {}
    static void RemoveWaterPatch() {}
    //! The sprites and fonts that the background's build loads, marked needed and loaded; the main
    //! menu calls it on entering until the background service builds them.
    static void LoadBackgroundResources(IGame* game);
};

//! STAND-IN (map animation layer): the members the map screens call, with what a test reads.
class LocationMenu
{
public:
    virtual ~LocationMenu() {}
    void SetWaterMapNodeVisible(bool visible) { m_waterMapVisible = visible; }
    void MoveWaterMapNode(int x) { m_waterMapX = x; }
    void SetUV(float, float dv) { m_scrolledV += dv; }
    void SetWaterMapNodeTexture(irr::video::ITexture* texture) { m_waterTexture = texture; }
    void RenderUnder() {}
    void Render(int) {}

    //! Horizontal offset of every x of the layer.
    int m_offset = 0;
    //! Alpha its users keep with it.
    int m_alpha = 255;
    //! The shared water animation (entry 5 only).
    TextureAnimation* m_waterAnimation = nullptr;
    // What the stand-in keeps for tests.
    bool m_waterMapVisible = false;
    int m_waterMapX = 0;
    float m_scrolledV = 0.0f;
    irr::video::ITexture* m_waterTexture = nullptr;
};

//! STAND-IN (tutorial): a tip whose text box shows while it is drawn; the blinking button comes
//! with the tutorial.
class TutorialMenuTip
{
public:
    TutorialMenuTip(int stringId, HUD::Button* button, ASprite* sprite, int frame, CFont* font, int labelStringId);
    //! Removes the text box from the HUD.
    ~TutorialMenuTip();
    TutorialMenuTip(const TutorialMenuTip&) = delete;
    TutorialMenuTip& operator=(const TutorialMenuTip&) = delete;
    //! Shows the text box, draws it and hides it again.
    void Render();

    HUD::TextBox* m_textBox;
    HUD::Button* m_button;
};

//! STAND-IN (angler choice): records "GSCharacterMenu".
class GSCharacterMenu : public StandInState
{
public:
    GSCharacterMenu();
};

//! STAND-IN (info menu): records "GSInfoMenu".
class GSInfoMenu : public StandInState
{
public:
    GSInfoMenu();
};

//! STAND-IN (options menu): records "GSOptionsMenu true|false" (opened from the pause menu).
class GSOptionsMenu : public StandInState
{
public:
    explicit GSOptionsMenu(bool inGame);
};

//! STAND-IN (tackle shop): records "GSTackle".
class GSTackle : public StandInState
{
public:
    GSTackle();
};

//! STAND-IN (PDA): records "GSPDA".
class GSPDA : public StandInState
{
public:
    GSPDA();
};

//! STAND-IN (fishing guide): the singleton slot.
class GSFishingGuide : public StandInState, public CSingleton<GSFishingGuide>
{
public:
    GSFishingGuide() : StandInState("GSFishingGuide") {}
};
