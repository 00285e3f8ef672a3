// Stand-in for the chat invitation overlay (see KivraStateChatInvitation.h).
#include "NEW_STYLE_Game/KivraStateChatInvitation.h"

#include "NEW_STYLE_Game/CKivra.h"

KivraStateChatInvitation::~KivraStateChatInvitation()
{
    if (g_pKivraInstance && g_pKivraInstance->GetChatInvitationState() == this)
        g_pKivraInstance->SetChatInvitationState(nullptr);
}

void KivraStateChatInvitation::PushInvitation(const char* room, const char* name, const char* reason,
                                              const char* invitor)
{
    m_invitations.push_back({room ? room : "", name ? name : "", reason ? reason : "", invitor ? invitor : ""});
}
