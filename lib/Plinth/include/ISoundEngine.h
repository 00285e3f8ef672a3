// ISoundEngine: the platform side of the sound system (audio session and OpenAL context).
#pragma once

class ISoundEngine
{
public:
    virtual void Init() = 0;
    virtual void DeInit() = 0;
    //! Gives up the audio session and the OpenAL context (interruption, change of music source).
    virtual void Suspend() = 0;
    //! Takes them back with the session category (a four-character code such as 'ambi').
    virtual void Resume(unsigned long category) = 0;
};
