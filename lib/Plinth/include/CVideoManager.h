// CVideoManager: one of the bases of the game object. It listens for the end of full-screen movies
// and then resumes the game's sound engine, which the movie had taken over.
#pragma once

#include "IVideoListener.h"

class CVideoManager : public IVideoListener
{
public:
    //! Registers with the device as a video listener (the device must exist to be heard).
    CVideoManager();
    //! Leaves the device's video listeners.
    virtual ~CVideoManager();

    //! Resumes the game's sound engine.
    void OnVideoFinished() override;
};
