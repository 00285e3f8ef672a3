// Chat-state notices of a one-to-one session (active, composing, gone, ...): logged only.
#pragma once

#include <gloox/chatstatehandler.h>

namespace kivra
{

class VantorChat;

class VantorChatStateHandler : public gloox::ChatStateHandler
{
public:
    explicit VantorChatStateHandler(VantorChat* chat) : m_chat(chat) {}
    void handleChatState(const gloox::JID& from, gloox::ChatStateType state) override;

    VantorChat* m_chat;
};

} // namespace kivra
