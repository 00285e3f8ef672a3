/*
 * Shows why the connection was lost, drawn over the screen it covers. On the next release it
 * unwinds the screen stack back to the login screen and logs out of chat.
 */
#include "NEW_STYLE_Game/KivraStateDisconnect.h"

#include "CKivraMessageBox.h"
#include "Chat/VantorChat.h"
#include "KivraStateHandler.h"
#include "StringManager.h"

KivraStateDisconnect::KivraStateDisconnect(KivraStateHandler* handler, KivraState* below)
    : KivraState(handler, true), m_below(below)
{
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
    // The chat server ending the stream because the account logged in elsewhere is said once.
    m_messageBox->SetText(kivra::GetString(m_bLoginFromOtherPlace ? 242 : 174, -1));
    m_bLoginFromOtherPlace = false;
    m_messageBox->SetTitle(kivra::GetString(22, -1));
}

bool KivraStateDisconnect::HandleEvent(const kivra::_event& event)
{
    if (event.type != kivra::EVENT_RELEASE)
        return true;
    // Pops screens until the login screen is on top, stopping as soon as a pop is refused.
    for (KivraState* top = m_handler->GetCurState(); top && top->State() != STATE_LOGIN; top = m_handler->GetCurState())
        if (!m_handler->PopKivraState(false))
            break;
    MarkLoggedOut();
    if (m_gl_chat)
        m_gl_chat->Logout();
    return true;
}

void KivraStateDisconnect::Paint()
{
    if (m_below)
        m_below->Paint();
    m_messageBox->Repaint(m_handler);
}
