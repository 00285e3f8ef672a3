// STAND-INS: see StandIns.h.
#include "StandIns.h"

#include "Actors/CPlayer.h"
#include "AnglecrestGame.h"
#include "GameStates/GSGame.h"

bool& StandInFrameCalls()
{
    static bool s_on = false;
    return s_on;
}

std::vector<std::string>& StandInCalls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}
