/*
 * Logs the numeric type of each message event; nothing else reacts to it.
 */
#include "VantorChatEventHandler.h"

#include "QVApi.h"

namespace kivra
{

void VantorChatEventHandler::handleMessageEvent(const gloox::JID&, gloox::MessageEventType event)
{
    QV_DEBUG_OUT("[VantorChatEventHandler] event %d\n", static_cast<int>(event));
}

} // namespace kivra
