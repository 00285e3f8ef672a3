// Passes the items of a service discovery result on to the chat layer as found rooms.
#pragma once

#include <gloox/discohandler.h>

namespace kivra
{

class VantorChat;

class VantorChatDiscoverHandler : public gloox::DiscoHandler
{
public:
    explicit VantorChatDiscoverHandler(VantorChat* chat) : m_chat(chat) {}
    void handleDiscoInfo(const gloox::JID& from, const gloox::Disco::Info& info, int context) override;
    void handleDiscoItems(const gloox::JID& from, const gloox::Disco::Items& items, int context) override;
    void handleDiscoError(const gloox::JID& from, const gloox::Error* error, int context) override;

    VantorChat* m_chat;
};

} // namespace kivra
