#include "GameStates/PauseMenuStandIns.h"

#include "GameStates/GSGame.h"

GSHelp::GSHelp() : StandInState("GSHelp")
{
    StandInCalls().push_back("GSHelp");
}

GSMusicSelection::GSMusicSelection() : StandInState("GSMusicSelection")
{
    StandInCalls().push_back("GSMusicSelection");
}

// STAND-IN (music of play): the track steps are recorded until the music of play is built.
void GSGame::SetPrevBGM()
{
    StandInCalls().push_back("GSGame::SetPrevBGM");
}

void GSGame::SetNextBGM()
{
    StandInCalls().push_back("GSGame::SetNextBGM");
}
