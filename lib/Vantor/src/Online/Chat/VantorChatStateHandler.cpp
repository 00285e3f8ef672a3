/*
 * Logs each chat-state notice by its number; nothing reaches the chat layer.
 */
#include "VantorChatStateHandler.h"

#include "QVApi.h"

namespace kivra
{

void VantorChatStateHandler::handleChatState(const gloox::JID&, gloox::ChatStateType state)
{
    QV_DEBUG_OUT("[VantorChatStateHandler] state %d\n", static_cast<int>(state));
}

} // namespace kivra
