/*
 * Builds the music-selection state under its own class name and records that name in
 * StandInCalls().
 */
#include "GameStates/PauseMenuStandIns.h"

GSMusicSelection::GSMusicSelection() : StandInState("GSMusicSelection")
{
    StandInCalls().push_back("GSMusicSelection");
}
