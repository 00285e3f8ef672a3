// STAND-INS for parts of the game that later work builds; each names the work that replaces it.
// They hold only what the game class and the start-up states touch.
#pragma once

#include "CSingleton.h"
#include "Corelet/CProfiler.h"
#include "StateMachine/StateMachine.h"

#include "GameStates/GameState.h"
#include "WorldTables.h"

#include "Vector3d.h"

#include <string>
#include <vector>

//! The calls the stand-ins below record, in order, for tests to read: "Class::Method args".
std::vector<std::string>& StandInCalls();
//! Whether the stand-ins called in every frame of play record too (off: a long run would grow the
//! record without end). Tests switch it on.
bool& StandInFrameCalls();

class CPlayer;
namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

//! A screen that draws nothing; the stand-in states below are such screens with their real names.
class StandInState : public GameState
{
public:
    explicit StandInState(const char* name) : GameState(name) {}
    void Render(IGame*) override {}
};

class MissionReward;

//! STAND-IN (mission result screen): records what it was asked to show.
class GSMissionFinished : public GameState
{
public:
    GSMissionFinished(bool won, bool isMission, MissionReward* reward, bool rankView)
        : GameState("GSMissionFinished"), m_won(won), m_isMission(isMission), m_reward(reward), m_rankView(rankView)
    {
    }
    void Render(IGame*) override {}
    bool m_won;
    bool m_isMission;
    MissionReward* m_reward;
    bool m_rankView;
};

//! STAND-IN (bringing the fish to the boat, later work): records its entry ("PSRetrieve::OnEnter <ms>").
class PSRetrieve : public IState<CPlayer>
{
public:
    PSRetrieve() : IState<CPlayer>("PSRetrieve") {}
    void OnEnter(CPlayer* player, unsigned int now) override;
    void Render(CPlayer*) override {}
};

//! STAND-IN (boat deck, later work): records its entry ("PSDeck::OnEnter").
class PSDeck : public IState<CPlayer>
{
public:
    PSDeck() : IState<CPlayer>("PSDeck") {}
    void OnEnter(CPlayer* player, unsigned int now) override;
    void Render(CPlayer*) override {}
};

//! STAND-IN (location intro, later work): rests the boat at the first update and hands over to
//! aiming.
class PSScene : public IState<CPlayer>
{
public:
    PSScene() : IState<CPlayer>("PSScene") {}
    void OnEnter(CPlayer* player, unsigned int now) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer*) override {}
};

class Tutorial;

//! STAND-IN (tutorial, later work): one step state that does nothing; finished when a test says so.
class TutorialStep : public IState<Tutorial>
{
public:
    TutorialStep() : IState<Tutorial>("TutorialStep") {}
    void Render(Tutorial*) override {}
};

class Tutorial : public StateMachine<Tutorial>
{
public:
    //! The steps, by value.
    enum TUTORIAL_ACTIONS
    {
        TSCast1 = 0,
        TSCast2 = 1,
        TSFishInfo = 2,
        TSReel = 3,
        TSHook = 4,
        TSTension1 = 5,
        TSTension2 = 6,
        TSStruggle1 = 7,
        TSStruggle2 = 8,
        TSTakeFish = 9,
        TSKeepOrRelease = 10
    };
    explicit Tutorial(int step);
    //! STAND-IN: records "Tutorial::TriggerAction <step>".
    void TriggerAction(TUTORIAL_ACTIONS step);
    //! STAND-IN: the current step; tests set it.
    TUTORIAL_ACTIONS m_currentAction = TSCast1;
    void Update(unsigned int dt);
    void SetUnderwater(bool under) { m_underwater = under; }
    bool m_finished = false;
    bool m_underwater = false;
};

//! STAND-IN (tutorial replay prompt, later work): the screen by name, with its tutorial.
class GSReplayTutorial : public StandInState
{
public:
    explicit GSReplayTutorial(Tutorial* tutorial) : StandInState("GSReplayTutorial"), m_tutorial(tutorial) {}
    Tutorial* m_tutorial;
};
