// STAND-INS: see StandIns.h.
#include "StandIns.h"

#include "Actors/CPlayer.h"
#include "Actors/PSTurning.h"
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
void RecordFrame(const std::string& call)
{
    if (StandInFrameCalls())
        Record(call);
}
} // namespace

// The angler's states after reeling and the deck (landing and deck work).

void PSRetrieve::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    Record("PSRetrieve::OnEnter " + std::to_string(now));
}

void PSDeck::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    Record("PSDeck::OnEnter");
}

void PSScene::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    Record("PSScene::OnEnter");
}

void PSScene::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    player->SetInitialPosition();
    // Setting the stack deletes this state: nothing of it is used after that.
    player->SetState(new PSTurning());
}

Tutorial::Tutorial(int step)
{
    m_owner = this;
    Record("Tutorial " + std::to_string(step));
    PushState(new TutorialStep());
}

void Tutorial::Update(unsigned int dt)
{
    RecordFrame("Tutorial::Update " + std::to_string(dt));
}

void Tutorial::TriggerAction(TUTORIAL_ACTIONS step)
{
    Record("Tutorial::TriggerAction " + std::to_string(static_cast<int>(step)));
}
