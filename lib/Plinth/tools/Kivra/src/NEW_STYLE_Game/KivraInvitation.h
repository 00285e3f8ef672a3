// The invitation a friend who is not in the chat gets instead: an offline message.
#pragma once

namespace kivra
{
class VantorChatRoom;
class VantorMessage;
} // namespace kivra

//! Sends `name` the invitation as an offline message (request 77) in the friend's language: the
//! invitation title as subject and the invitation text as body, both Base64.
void SendOfflineInvitation(kivra::VantorMessage* messages, const char* name, int language);

//! Invites the friend `name`, who is in the chat, into room with the invitation text in the
//! friend's language, from the player `from`; chat addresses are lower case.
void SendRoomInvitation(kivra::VantorChatRoom* room, const char* name, int language, const char* from);
