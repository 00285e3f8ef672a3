// IMusic: a music track in the sound manager's music slot, deleted through deferred release.
#pragma once

#include "IReleaseable.h"

class IMusic : public IReleaseable
{
public:
    virtual void Play(bool loop) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    //! 0 playing, 1 paused, 2 stopped, 3 stopping.
    virtual int GetState() = 0;
    //! The music's own volume; by default a music has none.
    virtual void SetVolume(float) {}
};
