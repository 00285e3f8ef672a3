// STAND-IN for the player's progress (the progress work replaces this file): only what the game
// class and the start-up states use: the loading hint, the unread-mail flag, the mission pause and
// a "progress.dat" of those fields.
#pragma once

#include "CSingleton.h"

class ProgressData : public CSingleton<ProgressData>
{
public:
    ProgressData();

    //! Reads "progress.dat" from the Documents folder; a missing or short file leaves the values.
    void LoadProgress();
    //! Writes "progress.dat" to the Documents folder.
    void SaveGameProgress(bool);
    //! Stops (true) or restarts the running mission's clock.
    void SetMissionPause(bool paused) { m_missionPaused = paused; }

    //! String id of the hint the loading screens show (343 to 357).
    int m_loadingHint;
    //! A mail has been posted since the PDA was last opened.
    unsigned char m_unreadMail;
    bool m_missionPaused;
    //! Per location, the number of the accepted mission, -1 for none.
    int m_currentMission[5];
};
