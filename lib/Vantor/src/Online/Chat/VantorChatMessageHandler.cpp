/*
 * Forwards each one-to-one message to the chat layer under the sender's bare address, without its
 * resource; the type and subject are only logged.
 */
#include "VantorChatMessageHandler.h"

#include "QVApi.h"
#include "VantorChat.h"

#include <gloox/message.h>

namespace kivra
{

void VantorChatMessageHandler::handleMessage(const gloox::Message& msg, gloox::MessageSession*)
{
    QV_DEBUG_OUT("[VantorChatMessageHandler] type %d, subject %s\n", static_cast<int>(msg.subtype()),
                 msg.subject().c_str());
    if (m_chat)
        m_chat->OnChatMessageArrived(msg.from().bare().c_str(), msg.body().c_str());
}

} // namespace kivra
