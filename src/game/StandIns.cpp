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

std::string Flag(bool value)
{
    return value ? "true" : "false";
}
} // namespace

// The play state's views, sounds, HUD and mission deck notice (views, sounds and HUD work).

void GSGame::SetUnderwater(bool under)
{
    Record("GSGame::SetUnderwater " + Flag(under));
    m_underWater = under;
}

void GSGame::UpdateUpWater(IGame*, unsigned int dt)
{
    RecordFrame("GSGame::UpdateUpWater " + std::to_string(dt));
}

void GSGame::UpdateUnderWater(IGame*, unsigned int dt)
{
    m_underwaterTime += dt;
    RecordFrame("GSGame::UpdateUnderWater " + std::to_string(dt));
}

void GSGame::ResetCheats()
{
    m_instantWin = false;
}

void GSGame::SetSoundsNeeded(bool needed)
{
    Record("GSGame::SetSoundsNeeded " + Flag(needed));
}

void GSGame::StartMusic()
{
    Record("GSGame::StartMusic");
}

void GSGame::WatchMusic()
{
    RecordFrame("GSGame::WatchMusic");
}

void GSGame::RefreshBGM()
{
    Record("GSGame::RefreshBGM");
}

void GSGame::PlayVFX(int sound, bool replace)
{
    Record("GSGame::PlayVFX " + std::to_string(sound) + " " + Flag(replace));
    m_lastVfx = sound;
}

void GSGame::RenderHUD(IGame*)
{
    RecordFrame("GSGame::RenderHUD");
}

void GSGame::UpdateMissionDeck(IGame*)
{
    RecordFrame("GSGame::UpdateMissionDeck");
}

void GSGame::RenderMissionDeck()
{
    RecordFrame("GSGame::RenderMissionDeck");
}

// The angler's states after the landing and the deck (reeling and deck work).

void PSReeling::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    Record("PSReeling::OnEnter " + std::to_string(now));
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
