// Makes the kit's platform socket.
#pragma once

#include "CIPhoneSocket.h"

class VantorSocketFactory
{
public:
    // Defaults to the leaderboard kit. The socket is made with new, and the caller owns it.
    static VantorSocket* GetSocket(const char* host, int port, VantorSocketObserver* observer,
                                   VantorKit& kit = VantorKit::Leaderboard())
    {
        return new CIPhoneSocket(host, port, observer, kit);
    }
};

namespace kivra
{
class VantorSocketFactory
{
public:
    static VantorSocket* GetSocket(const char* host, int port, VantorSocketObserver* observer)
    {
        // Makes the same platform socket but binds it to the client kit.
        return ::VantorSocketFactory::GetSocket(host, port, observer, VantorKit::Client());
    }
};
} // namespace kivra
