// Passes each message of a one-to-one session on to the chat layer.
#pragma once

#include <gloox/messagehandler.h>

namespace kivra
{

class VantorChat;

class VantorChatMessageHandler : public gloox::MessageHandler
{
public:
    explicit VantorChatMessageHandler(VantorChat* chat) : m_chat(chat) {}
    void handleMessage(const gloox::Message& msg, gloox::MessageSession* session) override;

    VantorChat* m_chat;
};

} // namespace kivra
