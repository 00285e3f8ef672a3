/*
 * Runs the save and clean-up steps when a trip is left. The running mission is saved, or the live
 * well is reset and the fish are released. The progress is then saved, and only after that is the
 * location's current mission cleared.
 */
#include "GameStates/TripExit.h"

#include "GameStates/GSGame.h"
#include "Missions/GameObjectives.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"

namespace TripExit
{
void SaveAndAbandon(GSGame* play, bool releaseFishes)
{
    ProgressData* progress = ProgressData::GetInstance();
    // Fish are released only outside a mission and only when a play state is given.
    if (progress->m_missionActive)
    {
        progress->SaveCurrentMission(true);
    }
    else
    {
        Livewell::GetInstance()->Reset(true);
        if (releaseFishes && play)
            play->ReleaseFishes();
    }
    progress->m_missionActive = 0;
    progress->m_newMailNotice = 0;
    progress->SaveGameProgress(true);

    // Without a play state or a location, or with an out-of-range location, the mission index is
    // left untouched.
    const int location = play && play->GetLocation() ? play->GetLocation()->location : -1;
    if (location >= 0 && location < LOCATION_COUNT && progress->m_currentMission[location] >= 0)
    {
        if (GameObjectives* entry = progress->GetEntry(location, progress->m_currentMission[location]))
            entry->setMissionDone(false);
        progress->m_currentMission[location] = -1;
    }
}
} // namespace TripExit
