/*
 * Keeps one entry per bare partner address, tying the library's message session to a message
 * handler, a message-event filter and handler, and a chat-state filter and handler, all reporting
 * to the chat layer. handleMessageSession attaches a new session to a fresh entry or replaces an
 * existing entry's session, and only a new partner is reported. Cut must run before the chat layer
 * goes away so that no handler reports to it afterwards. The destructor disposes every session
 * through the client.
 */
#include "VantorChatSessionHandler.h"

#include "QVApi.h"
#include "VantorChat.h"
#include "VantorChatEventHandler.h"
#include "VantorChatMessageHandler.h"
#include "VantorChatStateHandler.h"

#include <gloox/chatstatefilter.h>
#include <gloox/clientbase.h>
#include <gloox/messageeventfilter.h>
#include <gloox/messagesession.h>

namespace kivra
{

VantorChatSessionHandler::VantorChatSessionHandler(VantorChat* chat, gloox::ClientBase* client)
    : m_chat(chat), m_client(client)
{
}

VantorChatSessionHandler::~VantorChatSessionHandler()
{
    for (auto& entry : m_sessions)
        Dispose(entry.second);
    m_sessions.clear();
}

void VantorChatSessionHandler::Attach(VantorChatSession& entry, gloox::MessageSession* session)
{
    entry.m_session = session;
    entry.m_messageHandler = new VantorChatMessageHandler(m_chat);
    session->registerMessageHandler(entry.m_messageHandler);
    // The filters belong to the session from here on; the event filter asks for the offline,
    // delivered, displayed and composing events of what is sent in the session.
    entry.m_eventFilter = new gloox::MessageEventFilter(session);
    entry.m_eventHandler = new VantorChatEventHandler(m_chat);
    entry.m_eventFilter->registerMessageEventHandler(entry.m_eventHandler);
    entry.m_stateFilter = new gloox::ChatStateFilter(session);
    entry.m_stateHandler = new VantorChatStateHandler(m_chat);
    entry.m_stateFilter->registerChatStateHandler(entry.m_stateHandler);
}

void VantorChatSessionHandler::Dispose(VantorChatSession& entry)
{
    if (entry.m_session)
        m_client->disposeMessageSession(entry.m_session);
    delete entry.m_eventHandler;
    delete entry.m_stateHandler;
    delete entry.m_messageHandler;
    // Resetting the entry also clears the filter pointers; the filters belong to the session and
    // are not deleted here.
    entry = VantorChatSession();
}

void VantorChatSessionHandler::Cut()
{
    m_chat = nullptr;
    for (auto& entry : m_sessions)
    {
        // Every entry in the map has been through Attach, so all three handlers are set here.
        entry.second.m_messageHandler->m_chat = nullptr;
        entry.second.m_eventHandler->m_chat = nullptr;
        entry.second.m_stateHandler->m_chat = nullptr;
    }
}

void VantorChatSessionHandler::handleMessageSession(gloox::MessageSession* session)
{
    // bare() drops the resource, so user@server/a and user@server/b share the key user@server.
    const std::string key = session->target().bare();
    QV_DEBUG_OUT("[VantorChatSessionHandler] session with %s\n", key.c_str());
    auto it = m_sessions.find(key);
    if (it != m_sessions.end())
    {
        // The same partner again (another resource, say): the entry takes the new session.
        Dispose(it->second);
        Attach(it->second, session);
        return;
    }
    Attach(m_sessions[key], session);
    // The session is still kept after Cut, but m_chat is then null and nothing is reported.
    if (m_chat)
        m_chat->OnChatSessionCreated(key.c_str());
}

} // namespace kivra
