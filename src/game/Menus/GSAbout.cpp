#include "Menus/GSAbout.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "HUD/HUDSupport.h"
#include "IVideoDriver.h"
#include "Menus/MenuScreen.h"
#include "TouchScreen/CControlManager.h"

namespace
{
const int kTitleString = 6;
const int kTitleFont = 7;
//! The text is measured with font 3, which has the glyphs of font 4 that draws it.
const int kMeasureFont = 3;
const int kTextFont = 4;
const unsigned int kAboutMusic = 1;
//! The credits roll on the interface's large dialog panel, centred on the screen, so that they
//! read over the water and whatever lies on the shelf; the title sits in the panel's header band.
const int kInterfaceSprite = 110;
const int kPanelFrame = 1;
const int kPanelCentreY = 165;
const int kTitleY = 42;
//! Pixels per millisecond the text rises on its own.
const float kDrift = -0.03f;
//! The finger's distance from its start is divided by this for the drag speed.
const int kDragDivisor = 10;

//! Only the letters a to z become capitals.
irr::core::stringw LatinUpper(const irr::core::stringw& text)
{
    irr::core::stringw upper = text;
    for (irr::u32 i = 0; i < upper.size(); ++i)
        if (upper[i] >= L'a' && upper[i] <= L'z')
            upper[i] = static_cast<wchar_t>(upper[i] - L'a' + L'A');
    return upper;
}
} // namespace

GSAbout::GSAbout()
    : GameState("GSAbout"), m_backButton(nullptr), m_scrollY(0.0f), m_clipRect(0, 0, 0, 0), m_scrollSpeed(0),
      m_textHeight(0)
{
}

irr::core::stringw GSAbout::BuildCredits(const std::vector<irr::core::stringw>& lines)
{
    irr::core::stringw text;
    for (const irr::core::stringw& line : lines)
    {
        if (line.empty())
            continue;
        text += line;
        text += L"\n";
    }
    if (!text.empty() && text[0] == L'\n')
        text.erase(0);
    return text;
}

void GSAbout::InsertVersion(irr::core::stringw& text, const std::string& version)
{
    const irr::s32 mark = text.findFirst(L'#');
    if (mark < 0)
        return;
    irr::core::stringw wide;
    for (char c : version)
        wide.append(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    const irr::s32 rest = static_cast<irr::s32>(text.size()) - mark - 1;
    text = text.subString(0, mark) + wide + text.subString(static_cast<irr::u32>(mark) + 1, rest);
}

void GSAbout::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    MenuScreen::ShowMenuScene(true);
    m_backButton = HUD::s_instance->AddBackButton(irr::core::position2di(10, 270));
    m_scrollY = kStartY;
    m_clipRect = irr::core::rect<int>(kClipLeft, kClipTop, kClipRight, kClipBottom);
    m_scrollSpeed = 0;
    std::vector<irr::core::stringw> lines;
    for (int id = kFirstCredit; id <= kLastCredit; ++id)
        lines.push_back(game->GetString(id));
    m_text = BuildCredits(lines);
    CFont* font = MenuScreen::Font(game, kMeasureFont);
    m_textHeight = font ? font->GetPageHeight(m_text, kTextWidth) : 0;
    // The height stays that of the text before the version went in.
    InsertVersion(m_text, game->GetVersion());
}

void GSAbout::Update(IGame* game, unsigned int elapsedMs)
{
    HUD::s_instance->Update(elapsedMs);
    GameState::Update(game, elapsedMs);
    MenuScreen::AnimateMenuScene(elapsedMs, false);
    if (HUD::TakeClick(m_backButton))
    {
        game->PopState();
        return;
    }

    if (const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0))
    {
        m_scrollSpeed = touch->GetDelta().Y / kDragDivisor;
    }
    else
    {
        m_scrollY += static_cast<float>(elapsedMs) * kDrift;
        if (m_scrollY < static_cast<float>(-m_textHeight))
            m_scrollY = kStartY;
    }
    m_scrollY += static_cast<float>(m_scrollSpeed);
    if (m_scrollY > kStartY)
        m_scrollY = kStartY;
    if (m_scrollSpeed > 0)
        --m_scrollSpeed;
    else if (m_scrollSpeed < 0)
        ++m_scrollSpeed;
    game->PlayMusic(kAboutMusic, true);
}

void GSAbout::Render(IGame* game)
{
    if (!MenuScreen::BeginFrame(game, 0.8f, 0.1f, 0.7f))
        return;
    if (ASprite* interface = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kInterfaceSprite))
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(interface, kPanelFrame, width, height);
        interface->PaintFrame(kPanelFrame, 240 - width / 2, kPanelCentreY - height / 2, 0, 0, 0, 0, 255, 0, 100, 100, 0,
                              0);
    }
    if (CFont* title = MenuScreen::Font(game, kTitleFont))
        title->DrawString(LatinUpper(game->GetString(kTitleString)), 240, kTitleY, 0x10, 255, 0, 100, 100, false,
                          false);
    if (CFont* font = MenuScreen::Font(game, kTextFont))
    {
        font->SetClip(m_clipRect);
        const int top = static_cast<int>(m_scrollY);
        if (top < static_cast<int>(kStartY))
            font->DrawPage(m_text, 240, top, kTextWidth, 0x10, false, 255);
        font->SetNeedClip(false);
    }
    HUD::s_instance->Render();
    MenuScreen::EndFrame();
}

void GSAbout::OnExit(IGame*)
{
    if (m_backButton && HUD::s_instance)
        HUD::s_instance->RemoveButton(m_backButton);
    m_backButton = nullptr;
}
