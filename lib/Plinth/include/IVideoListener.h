// Told when a movie ends, naturally or stopped.
#pragma once

class IVideoListener
{
public:
    virtual void OnVideoFinished() = 0;
};
