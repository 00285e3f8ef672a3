/*
 * Sends a friend the invitation either as an offline message or as a chat room invite, with texts
 * from the string table in the friend's language. The offline message's subject and body are
 * Base64-encoded and freed once sent.
 */
#include "NEW_STYLE_Game/KivraInvitation.h"

#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "KivraBase64.h"
#include "StringManager.h"
#include "VantorMessage.h"

#include <cstring>
#include <string>

namespace
{
const int kInvitationText = 159;
const int kInvitationTitle = 166;
const int kInvitationType = 2;

// Encodes the text without its terminating zero; the caller frees the result with delete[].
char* Encoded(const char* text, int& length)
{
    char* out = nullptr;
    length = 0;
    base64_encode(reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)), out, length);
    return out;
}
} // namespace

void SendOfflineInvitation(kivra::VantorMessage* messages, const char* name, int language)
{
    int subjectLength = 0;
    int bodyLength = 0;
    char* subject = Encoded(kivra::GetString(kInvitationTitle, language), subjectLength);
    char* body = Encoded(kivra::GetString(kInvitationText, language), bodyLength);
    messages->SendOnlineMessage(name, kInvitationType, subject, body, bodyLength);
    delete[] subject;
    delete[] body;
}

void SendRoomInvitation(kivra::VantorChatRoom* room, const char* name, int language, const char* from)
{
    if (!room || !name)
        return;
    // The copy sizes the buffer to the name, so ToLower writes the lower-cased name into a buffer
    // of the same length.
    std::string lower(name);
    kivra::VantorChat::ToLower(name, lower.data());
    room->Invite(lower.c_str(), kivra::GetString(kInvitationText, language), from);
}
