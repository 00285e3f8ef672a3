// Keeps one one-to-one message session per partner (user name "@" server, any resource) and
// tells the chat layer about each new partner.
#pragma once

#include <gloox/messagesessionhandler.h>

#include <map>
#include <string>

namespace gloox
{
class MessageEventFilter;
class ChatStateFilter;
} // namespace gloox

namespace kivra
{

class VantorChat;
class VantorChatEventHandler;
class VantorChatStateHandler;
class VantorChatMessageHandler;

struct VantorChatSession
{
    gloox::MessageSession* m_session = nullptr;         //!< the library's, disposed through the client
    gloox::MessageEventFilter* m_eventFilter = nullptr; //!< owned by the session
    gloox::ChatStateFilter* m_stateFilter = nullptr;    //!< owned by the session
    VantorChatEventHandler* m_eventHandler = nullptr;
    VantorChatStateHandler* m_stateHandler = nullptr;
    VantorChatMessageHandler* m_messageHandler = nullptr;
};

class VantorChatSessionHandler : public gloox::MessageSessionHandler
{
public:
    VantorChatSessionHandler(VantorChat* chat, gloox::ClientBase* client);
    //! Disposes every session through the client, which must still exist.
    ~VantorChatSessionHandler() override;
    VantorChatSessionHandler(const VantorChatSessionHandler&) = delete;
    VantorChatSessionHandler& operator=(const VantorChatSessionHandler&) = delete;

    void handleMessageSession(gloox::MessageSession* session) override;

    //! Cuts this handler and its sessions' handlers off from the chat layer (after a logout).
    void Cut();

    VantorChat* m_chat;

private:
    void Attach(VantorChatSession& entry, gloox::MessageSession* session);
    void Dispose(VantorChatSession& entry);

    gloox::ClientBase* m_client;
    std::map<std::string, VantorChatSession> m_sessions;
};

} // namespace kivra
