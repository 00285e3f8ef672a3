// Message-event notices of a one-to-one session (delivered, displayed, composing): logged only.
#pragma once

#include <gloox/messageeventhandler.h>

namespace kivra
{

class VantorChat;

class VantorChatEventHandler : public gloox::MessageEventHandler
{
public:
    explicit VantorChatEventHandler(VantorChat* chat) : m_chat(chat) {}
    void handleMessageEvent(const gloox::JID& from, gloox::MessageEventType event) override;

    VantorChat* m_chat;
};

} // namespace kivra
