// Told when the device music player changes state.
#pragma once

class IMediaPlayerListener
{
public:
    virtual void OnMediaPlayerStateChange() = 0;
};
