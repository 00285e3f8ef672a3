// STAND-INS: see MenuStandIns.h.
#include "Menus/MenuStandIns.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "CVavorivo.h"
#include "HUD/HUDSupport.h"

irr::scene::ISceneNode* MenuServicesButtons::m_pMenuNode[2] = {nullptr, nullptr};
LocationMenu* MenuServicesButtons::m_locationMenu[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
VertexPatch* MenuServicesButtons::m_reflectionPatch = nullptr;
WaterPatch* MenuServicesButtons::m_waterPatch = nullptr;
bool MenuServicesButtons::m_renderReflection = true;

void MenuServicesButtons::SetCamera(irr::scene::ISceneNode*)
{
    // The background's camera follows the menu scene's dummies; without them a camera is made
    // where the background would make it.
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (scene && !scene->getActiveCamera())
        scene->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 100), -1);
}

void MenuServicesButtons::LoadBackgroundResources(IGame* game)
{
    static const int kSprites[] = {137, 144, 110, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136,
                                   150, 88,  148, 82,  147, 138, 84,  142, 89,  111, 51,  83,  149};
    static const int kFonts[] = {0, 2, 3, 5, 6, 7, 1, 4};
    for (int sprite : kSprites)
        game->SetSpriteNeeded(sprite, true);
    game->RefreshSprites();
    for (int font : kFonts)
        game->SetFontNeeded(font, true);
    game->RefreshFonts();
}

namespace
{
const int kTipFrameSprite = 145;
const int kTipFont = 3;
const int kTipAnchor = 20;
} // namespace

TutorialMenuTip::TutorialMenuTip(int stringId, HUD::Button* button, ASprite*, int, CFont*, int)
    : m_textBox(nullptr), m_button(button)
{
    if (stringId < 0)
        return;
    AnglecrestGame* game = HUDSupport::Game();
    ASprite* sprite = game ? game->GetLoadedSprite(kTipFrameSprite) : nullptr;
    CFont* font = game ? game->GetFont(kTipFont) : nullptr;
    m_textBox =
        HUD::s_instance->AddTextBox(stringId, irr::core::position2di(210, 160), font, sprite, 0, kTipAnchor, 255, true);
    m_textBox->m_textWidth -= 10;
    m_textBox->m_visible = false;
}

TutorialMenuTip::~TutorialMenuTip()
{
    if (m_textBox && HUD::s_instance)
        HUD::s_instance->RemoveTextBox(m_textBox);
}

void TutorialMenuTip::Render()
{
    if (!m_textBox)
        return;
    m_textBox->m_visible = true;
    m_textBox->Render();
    m_textBox->m_visible = false;
}

GSCharacterMenu::GSCharacterMenu() : StandInState("GSCharacterMenu")
{
    StandInCalls().push_back("GSCharacterMenu");
}

GSInfoMenu::GSInfoMenu() : StandInState("GSInfoMenu")
{
    StandInCalls().push_back("GSInfoMenu");
}

GSOptionsMenu::GSOptionsMenu(bool inGame) : StandInState("GSOptionsMenu")
{
    StandInCalls().push_back(std::string("GSOptionsMenu ") + (inGame ? "true" : "false"));
}

GSTackle::GSTackle() : StandInState("GSTackle")
{
    StandInCalls().push_back("GSTackle");
}

GSPDA::GSPDA() : StandInState("GSPDA")
{
    StandInCalls().push_back("GSPDA");
}
