// The invitation a friend who is not in the chat gets instead: an offline message.
#pragma once

namespace kivra
{
class VantorMessage;
}

//! Sends `name` the invitation as an offline message (request 77) in the friend's language: the
//! invitation title as subject and the invitation text as body, both Base64.
void SendOfflineInvitation(kivra::VantorMessage* messages, const char* name, int language);
