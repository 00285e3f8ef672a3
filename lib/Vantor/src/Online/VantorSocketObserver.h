// What a socket asks of its owner: the request to send, and where the reply goes.
#pragma once

#include <cstddef>

class VantorSocketObserver
{
public:
    virtual const char* GetRequestData() = 0;
    virtual int GetRequestLength() = 0;
    //! Takes a copy of the reply body.
    virtual void SetResponseData(const char* data, int length) = 0;
    //! The number of body bytes received so far (leaderboard kit).
    virtual void SetResponseLen(int /*length*/) {}
    virtual ~VantorSocketObserver() = default;
};
