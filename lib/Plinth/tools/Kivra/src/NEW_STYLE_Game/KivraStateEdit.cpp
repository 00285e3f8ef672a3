#include "NEW_STYLE_Game/KivraStateEdit.h"

#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "KivraUtil.h"
#include "KivraViewController.h"

namespace
{
char s_messageTitle[] = "Message";
const unsigned kVeilColour = 0x80000000;
} // namespace

KivraStateEdit::KivraStateEdit(KivraStateHandler* handler, char* buffer, KivraState* below)
    : KivraState(handler, true), m_controller(new KivraViewController(buffer, 127, true, false, 320, 240)),
      m_title(s_messageTitle), m_password(false), m_below(below)
{
    m_controller->myInit();
    makeOwnMenu();
}

KivraStateEdit::KivraStateEdit(KivraStateHandler* handler, char* title, char* buffer, bool password, unsigned maxLength,
                               bool multiLine)
    : KivraState(handler, true),
      m_controller(new KivraViewController(buffer, static_cast<int>(maxLength), multiLine, password, 280, 240)),
      m_title(title), m_password(password), m_below(nullptr)
{
    m_controller->myInit();
    makeOwnMenu();
}

KivraStateEdit::~KivraStateEdit()
{
    delete m_ownMenu;
    m_controller->endInput();
    delete m_controller;
}

void KivraStateEdit::makeOwnMenu()
{
    m_ownMenu = new KivraMenu(0, 0);
    const struct
    {
        int id;
        int16_t x;
        int frame;
    } buttons[] = {{kBackId, 15, 8}, {kGoId, 410, 10}};
    for (int i = 0; i < 2; ++i)
    {
        m_ownMenu->AddMenuItem(this, buttons[i].id, nullptr, {buttons[i].x, 85, 60, 60});
        KivraMenuItem* item = m_ownMenu->GetItem(i);
        item->SetPic(0, buttons[i].frame, 0, -160);
        item->SetSelPic(0, buttons[i].frame + 1, 0, -160);
        item->SetFont(3, -1);
    }
    m_landscapeRight = kvr_isLandscapeRight != 0;
}

void KivraStateEdit::OnMenuItemClicked(int id)
{
    if (id == kGoId)
        m_controller->clickOK();
    else if (id == kBackId)
        m_controller->clickBack();
    else
        return;
    m_handler->PopKivraState(true);
}

bool KivraStateEdit::HandleEvent(const kivra::_event& event)
{
    return m_ownMenu->HandleEvent(event);
}

int KivraStateEdit::UpdateAnimation()
{
    if ((kvr_isLandscapeRight != 0) != m_landscapeRight)
    {
        m_landscapeRight = kvr_isLandscapeRight != 0;
        m_controller->onRotateDevice();
    }
    m_ownMenu->Update();
    return KivraState::UpdateAnimation();
}

void KivraStateEdit::Paint()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (g && sprite)
    {
        if (m_below)
        {
            m_below->Paint();
            g->m_isTint = 1;
            g->m_color = kVeilColour;
            sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
            g->m_isTint = 0;
        }
        else
        {
            sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
            g->BeginScale(0.6f, 0.6f, 480, 0);
            sprite->PaintFrame(g, 31, 50, -10, 0, 0, 0);
            g->EndScale();
            if (CKivraFont* font = m_handler->GetFont(6); font && m_title)
                font->DrawString(g, m_title, 95, 60, 20);
        }
    }
    m_ownMenu->Repaint(m_handler);
}
