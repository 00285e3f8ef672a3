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

namespace
{
void Record(const std::string& call)
{
    StandInCalls().push_back(call);
}

// Calls made in every frame of play: recorded only while a test asks for them.
[[maybe_unused]] void RecordFrame(const std::string& call)
{
    if (StandInFrameCalls())
        Record(call);
}
} // namespace

// The angler's state after reeling (landing work).

void PSRetrieve::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    Record("PSRetrieve::OnEnter " + std::to_string(now));
}

