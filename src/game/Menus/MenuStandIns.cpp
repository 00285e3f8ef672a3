// STAND-INS: see MenuStandIns.h.
#include "Menus/MenuStandIns.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "CVavorivo.h"
#include "HUD/HUDSupport.h"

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
