/*
 * Decides whether a location offers a mission entry now, from the play state's location, the
 * progress and the live well.
 */
#include "MissionTrigger.h"

#include "GameObjectives.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "GameStates/GSGame.h" // the play state's singleton

namespace
{
bool PreviousDone(const ProgressData* progress, int location, int number)
{
    const GameObjectives* previous = progress->GetEntry(location, number - 1);
    return previous && previous->getMissionDone();
}
} // namespace

bool MissionTrigger::isTrigger()
{
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    if (!play)
        return false;
    const int location = play->m_location;
    const ProgressData* progress = ProgressData::GetInstance();
    // Only the entry whose number equals the mails already received at this location can fire;
    // after two mails there, only entry 2 is tested.
    if (location < 0 || location >= LOCATION_COUNT || m_missionNumber != progress->m_mailsReceived[location])
        return false;
    switch (m_kind)
    {
    case 0:
        if (m_missionNumber > 0 && !PreviousDone(progress, location, m_missionNumber))
            return false;
        // The kept-fish count must match exactly, and a trigger tied to one spot never fires here.
        return Livewell::GetInstance()->GetFishCount(true) == m_fishCount && m_location == location && m_spot == -1;
    case 1:
        return m_location == location;
    case 2:
    case 3:
        // These follow a previous entry; the first entry of a location has none.
        return m_missionNumber > 0 && PreviousDone(progress, location, m_missionNumber);
    default:
        return false;
    }
}
