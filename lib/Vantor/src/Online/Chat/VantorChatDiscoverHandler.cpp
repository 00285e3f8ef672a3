/*
 * Receives service discovery answers: each listed item goes on to the chat layer as a found room,
 * while info answers and errors are only logged.
 */
#include "VantorChatDiscoverHandler.h"

#include "QVApi.h"
#include "VantorChat.h"

namespace kivra
{

void VantorChatDiscoverHandler::handleDiscoInfo(const gloox::JID&, const gloox::Disco::Info&, int)
{
    QV_DEBUG_OUT("[VantorChatDiscoverHandler] info\n");
}

void VantorChatDiscoverHandler::handleDiscoItems(const gloox::JID&, const gloox::Disco::Items& items, int)
{
    // Each listed item, in document order, is a room found.
    for (const gloox::Disco::Item* item : items.items())
    {
        // Nothing is forwarded while m_chat is null, and null items are skipped.
        if (m_chat && item)
            m_chat->OnChatMUCDiscover(item->jid().full().c_str(), item->name().c_str());
    }
}

void VantorChatDiscoverHandler::handleDiscoError(const gloox::JID&, const gloox::Error*, int)
{
    QV_DEBUG_OUT("[VantorChatDiscoverHandler] error\n");
}

} // namespace kivra
