// The play state in the launched game: what entering sets up and leaving takes back, the order of a
// frame's update and drawing, screens pushed over play, the pause button, and play on content that
// lacks some models and nodes.
#include "PlayRun.h"

#include "CVavorivo.h"
#include "Device.h"
#include "GlobalServices.h"
#include "GameStates/GSLoadMenu.h"
#include "HUD/HUD.h"
#include "Levels/CLevel.h"
#include "Levels/LevelServices.h"
#include "Progress/ProgressData.h"
#include "SpecialFX/ParticleManager.h"
#include "TouchScreen/CControlManager.h"
#include "Actors/EntityManager.h"
#include "Actors/Fish.h"
#include "Actors/Gear.h"
#include "Camera/CCameraControl.h"

#include "ICameraSceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

#include "host/Record.h"
#include "support/CapturedOutput.h"

#include <algorithm>
#include <ostream>

namespace
{
using play_test::PlayRun;
using play_test::RecordingState;

class NamedState : public IState<CPlayer>
{
public:
    explicit NamedState(const char* name) : IState<CPlayer>(name) {}
    void Render(CPlayer*) override {}
};

// What play could leave behind: HUD buttons, nodes under the scene root, textures.
struct Leftovers
{
    static Leftovers Now()
    {
        return {HUD::s_instance ? HUD::s_instance->m_buttons.size() : 0,
                CVavorivo::s_scene->getRootSceneNode()->getChildren().size(), CVavorivo::s_driver->getTextureCount()};
    }
    bool operator==(const Leftovers& o) const
    {
        return buttons == o.buttons && nodes == o.nodes && textures == o.textures;
    }

    size_t buttons;
    size_t nodes;
    irr::u32 textures;
};

std::ostream& operator<<(std::ostream& out, const Leftovers& l)
{
    return out << l.buttons << " buttons, " << l.nodes << " nodes, " << l.textures << " textures";
}

TEST_F(PlayRun, EnteringSetsUpPlayAndLeavingTakesItBack)
{
    LaunchInto(0, 0);
    LeaveToMenu();
    const Leftovers before = Leftovers::Now();
    // The bloom setting is on before the trip.
    m_game->m_settings.m_postEffect = 1;
    m_game->m_settings.Save();

    Travel(0, 1);
    GSGame* play = Play();
    EXPECT_FALSE(Device::s_instance->GetAutoDetectLandscapeOrientation());
    EXPECT_TRUE(host::Record::idleTimerDisabled());
    EXPECT_EQ(ProgressData::GetInstance()->m_inPlay, 1);
    EXPECT_EQ(m_game->m_settings.m_postEffect, 0);
    EXPECT_EQ(test_support::readBytes(documents("Anglecrest.cfg")).at(4), '\0') << "saved off";
    ASSERT_NE(CVavorivo::s_scene->getActiveCamera(), nullptr);
    EXPECT_FLOAT_EQ(CVavorivo::s_scene->getActiveCamera()->getFOV(), irr::core::PI / 4.f);
    EXPECT_EQ(play->m_fovAbove, 45);
    EXPECT_EQ(play->m_fovUnder, 35);
    EXPECT_EQ(CVavorivo::s_driver->getClearColor(), LevelDefinition[0].fogColour);
    EXPECT_EQ(IWorldPlayState::Get(), play);
    EXPECT_EQ(IWorldAngler::Get(), Angler());
    EXPECT_EQ(play->m_player, Angler());
    EXPECT_FALSE(GSGame::m_underWater);
    // Each arrow's meshes draw with a material type of the level's list.
    ASSERT_EQ(play->m_arrowNodes.size(), 3u);
    ASSERT_EQ(play->m_arrowRenderers.size(), 3u);
    const irr::core::array<int>& types = CLevel::GetInstance()->m_materialTypes;
    for (irr::scene::ISceneNode* arrow : play->m_arrowNodes)
    {
        irr::core::array<irr::scene::ISceneNode*> meshes;
        CVavorivo::s_scene->getSceneNodesFromType(level::kMeshNode, meshes, arrow);
        ASSERT_GT(meshes.size(), 0u);
        for (irr::u32 i = 0; i < meshes.size(); ++i)
        {
            const int type = static_cast<int>(meshes[i]->getMaterial(0).MaterialType);
            EXPECT_NE(types.linear_search(type), -1) << type;
        }
        EXPECT_FALSE(arrow->isVisible());
    }
    // The pause button sits at the left without the reel-side setting; the reset button is
    // hidden above water.
    ASSERT_NE(play->m_pauseButton, nullptr);
    EXPECT_EQ(play->m_pauseButton->m_rect.UpperLeftCorner, irr::core::position2di(7, 7));
    ASSERT_NE(Angler()->m_resetButton, nullptr);
    EXPECT_FALSE(Angler()->m_resetButton->m_visible);

    LeaveToMenu();
    EXPECT_EQ(CSingletonFast<GSGame>::s_instance, nullptr);
    EXPECT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
    // The menu's fish read the fog from a level of their own: the spot's level, with its fish
    // areas, is gone.
    EXPECT_TRUE(CSingleton<CLevel>::s_instance == nullptr || CSingleton<CLevel>::s_instance->m_fishesAreas.empty());
    EXPECT_EQ(CSingleton<ParticleManager>::s_instance, nullptr);
    EXPECT_EQ(CSingleton<Gear>::s_instance, nullptr);
    EXPECT_EQ(IWorldPlayState::Get(), nullptr);
    EXPECT_EQ(IWorldAngler::Get(), nullptr);
    EXPECT_EQ(ProgressData::GetInstance()->m_inPlay, 0);
    EXPECT_TRUE(Device::s_instance->GetAutoDetectLandscapeOrientation());
    EXPECT_FALSE(host::Record::idleTimerDisabled());
    EXPECT_EQ(Leftovers::Now(), before);
}

TEST_F(PlayRun, TenTripsByMenuAndByTravelLeaveNothingBehind)
{
    LaunchInto(1, 0);
    LeaveToMenu();
    const Leftovers before = Leftovers::Now();
    for (int trip = 0; trip < 10; ++trip)
    {
        Travel(trip % 5, trip % 3);
        for (int frame = 0; frame < 3; ++frame)
            Frame();
        ASSERT_STREQ(m_game->Stack().back().c_str(), "GSGame");
        // Every other trip goes on to the next spot straight from play.
        if (trip % 2 == 1)
        {
            LeaveToMenu();
            EXPECT_EQ(Leftovers::Now(), before) << trip;
        }
    }
}

TEST_F(PlayRun, TheIntroIsSeenOnceThenPlayStartsAtTheRestingPlace)
{
    m_playIntros = true;
    LaunchInto(2, 0);
    EXPECT_TRUE(ProgressData::GetInstance()->IsIntroViewed(2, 0));
    EXPECT_STREQ(Angler()->GetCurrentState()->m_name, "PSScene");
    Travel(2, 0);
    EXPECT_STREQ(Angler()->GetCurrentState()->m_name, "PSTurning");
    // Location 2, spot 0: the heading turned 135 more and the first aim is -9 degrees.
    EXPECT_EQ(Angler()->m_turnAngle, -9.f);
    ASSERT_NE(Angler()->m_boatEndNode, nullptr);
    EXPECT_NEAR(Angler()->m_basePos.Y, Angler()->m_boatEndNode->getPosition().Y - 165.8f, 1e-3f);
    EXPECT_EQ(Angler()->m_boatNode->getPosition(), Angler()->m_basePos);
}

irr::scene::ITimelineController* Timeline(irr::scene::ISceneNode* node)
{
    return node && !node->getAnimators().empty() ? (*node->getAnimators().begin())->getTimelineCtrl() : nullptr;
}

irr::core::vector3df Absolute(irr::scene::ISceneNode* root, const char* name)
{
    irr::scene::ISceneNode* node = root->getSceneNodeFromName(name);
    return node ? node->getAbsolutePosition() : irr::core::vector3df(-1e9f, -1e9f, -1e9f);
}

TEST_F(PlayRun, TheAnglersWorldIsBuiltOnEntry)
{
    LaunchInto(0, 1);
    Travel(0, 1);
    CPlayer* angler = Angler();
    for (irr::scene::ISceneNode* node : {angler->m_boatNode, angler->m_boatUnderNode, angler->m_aimArrowNode})
    {
        ASSERT_NE(Timeline(node), nullptr);
        EXPECT_TRUE(Timeline(node)->getLoop());
    }
    EXPECT_EQ(Timeline(angler->m_boatUnderNode)->getScale(), 0.5f) << "the hull rocks at half speed";
    ASSERT_NE(angler->m_splashNode, nullptr);
    EXPECT_FALSE(angler->m_splashNode->isVisible());
    EXPECT_EQ(angler->m_splashNode->getScale(), irr::core::vector3df(9.f, 12.f, 9.f));
    ASSERT_NE(angler->m_boatUnderNode, nullptr);
    EXPECT_FALSE(angler->m_boatUnderNode->isVisible());
    // The intro was seen: aiming starts at once and shows the angler, the arrow and the tackle.
    for (irr::scene::ISceneNode* shown :
         {angler->m_anglerNode, angler->m_aimArrowNode, angler->m_rodNode, angler->m_reelNode})
    {
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
    }
    EXPECT_TRUE(angler->m_boatNode->isVisible());
    ASSERT_NE(angler->m_introSceneNode, nullptr);
    EXPECT_EQ(angler->m_introSceneNode->getParent(), nullptr) << "the intro is not in the scene";
    EXPECT_EQ(CLevel::GetInstance()->m_sunPosition,
              angler->m_introSceneNode->getSceneNodeFromName("Sun")->getPosition());
    // The camera starts at the boat's second camera dummy; the door is where the deck leads.
    const CCameraControl* camera = CCameraControl::s_instance;
    EXPECT_EQ(camera->m_position, Absolute(angler->m_boatNode, "D_cam2"));
    EXPECT_EQ(camera->m_target, Absolute(angler->m_boatNode, "D_target2"));
    EXPECT_EQ(angler->m_doorPos, Absolute(angler->m_boatNode, "Door"));
    // The reset button waits hidden and disabled at its place.
    const HUD::Button* reset = angler->m_resetButton;
    EXPECT_EQ(reset->m_rect, irr::core::rect<int>(385, 12, 419, 46));
    EXPECT_EQ(reset->m_frame, 4);
    EXPECT_EQ(reset->m_pressedFrame, 5);
    EXPECT_EQ(reset->m_releaseSound, 36);
    EXPECT_NE(reset->m_sprite, nullptr);
    EXPECT_FALSE(reset->m_visible || reset->m_enabled);

    // New tackle: the rod and reel are loaded again, the old ones leave the scene.
    const size_t nodes = CVavorivo::s_scene->getRootSceneNode()->getChildren().size();
    irr::scene::ISceneNode* oldRod = angler->m_rodNode;
    Gear::GetInstance()->SetRodIndex(ROD_2);
    angler->InitRod();
    angler->InitReel();
    EXPECT_NE(angler->m_rodNode, nullptr);
    EXPECT_NE(angler->m_rodNode, oldRod);
    EXPECT_NE(angler->m_rodAnim, nullptr);
    EXPECT_EQ(angler->m_lineTipNode, nullptr);
    EXPECT_EQ(CVavorivo::s_scene->getRootSceneNode()->getChildren().size(), nodes);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(angler->m_lineTipNode, angler->m_rodNode->getSceneNodeFromName("line_tip"));
}

//! An entity of the play state's list that records its updates.
class RecordingEntity : public Entity
{
public:
    void Update(unsigned int dt) override { StandInCalls().push_back("Entity::Update " + std::to_string(dt)); }
};

class PlayFrameTest : public PlayRun
{
protected:
    void Enter()
    {
        LaunchInto(0, 0);
        for (int frame = 0; frame < 3; ++frame)
            Frame();
        play = Play();
        ASSERT_NE(play, nullptr);
        state = new RecordingState();
        Angler()->SetState(state);
        ASSERT_NE(play->m_entityManager, nullptr);
        play->m_entityManager->AddEntity(&entity);
        StandInCalls().clear();
        StandInFrameCalls() = true;
    }

    GSGame* play = nullptr;
    RecordingState* state = nullptr;
    //! Outlives the play state's list, which does not own it.
    RecordingEntity entity;
};

TEST_F(PlayFrameTest, AFrameUpdatesInOrderWithTheFrameTimeClamped)
{
    Enter();
    // A finger lifted from a button: the HUD's update comes before the angler state's.
    HUD::Button* button = HUD::s_instance->AddButton(irr::core::rect<int>(200, 100, 260, 160), nullptr, 0, 0, -1, -1,
                                                     nullptr, 0, 0, 255, 0, 0);
    state->m_watch = button;
    int finger = 0;
    CControlManager* input = CControlManager::GetInstance();
    input->OnTouchDown(230, 130, &finger);
    HUD::s_instance->Update(0);
    input->OnTouchUp(230, 130, &finger);
    const unsigned int played = play->m_playTime;
    const unsigned int inState = play->m_timeInState;
    // A notice shown long ago: the frame's last step hides it.
    play->m_paintMissionDeck = true;
    play->m_missionDeckStart = GetCurrentTimeMiliseconds() - 6000;
    play->m_ambientFadeTime = 0;
    play->Update(m_game, 2000);
    HUD::s_instance->RemoveButton(button);
    EXPECT_EQ((std::vector<std::string>{"Entity::Update 500", "PSRecording::Update 500 released"}), StandInCalls());
    EXPECT_EQ(play->m_ambientFadeTime, 500u) << "the above-water view ran with the clamped frame";
    EXPECT_FALSE(play->m_paintMissionDeck);
    EXPECT_EQ(play->m_playTime, played + 2000) << "the time played is not clamped";
    EXPECT_EQ(play->m_timeInState, inState + 2000);
    EXPECT_EQ(state->m_timeInState, 500u);

    // Drawing: the scene, then the line (drawn by its own tests) and the angler state, then the HUD
    // (its cheat message counts down once per drawn frame).
    StandInCalls().clear();
    play->m_paintMissionDeck = true;
    play->m_cheatMessageTime = 100;
    play->Render(m_game);
    EXPECT_EQ((std::vector<std::string>{"PSRecording::Render"}), StandInCalls());
    EXPECT_EQ(play->m_cheatMessageTime, 70);
    play->m_paintMissionDeck = false;
    play->m_cheatMessageTime = 0;
}

TEST_F(PlayFrameTest, TheFirstFrameAfterEnteringIsNotDrawn)
{
    Enter();
    Travel(0, 1);
    // The hand-over frame used up the skip and drew nothing of the new play state; the next one
    // draws the HUD once.
    EXPECT_FALSE(Play()->m_skipNextRender);
    Play()->m_cheatMessageTime = 100;
    Frame();
    EXPECT_EQ(Play()->m_cheatMessageTime, 70);
}

TEST_F(PlayFrameTest, AScreenPushedByTheAnglerEndsTheFrameAndItsReturnRestartsTheAmbience)
{
    Enter();
    play->m_ambientUpId = 40;
    state->m_push = "GSTackle";
    m_game->m_soundCalls.clear();
    play->Update(m_game, 33);
    EXPECT_EQ((std::vector<std::string>{"Entity::Update 33", "PSRecording::Update 33"}), StandInCalls());
    EXPECT_EQ(m_game->Stack().back(), "GSTackle");
    EXPECT_FALSE(play->m_pauseButton->m_visible || play->m_pauseButton->m_enabled);
    EXPECT_FALSE(Angler()->m_resetButton->m_visible || Angler()->m_resetButton->m_enabled);
    EXPECT_EQ((std::vector<std::string>{"StopSound 40", "StopSound 26"}), m_game->m_soundCalls);

    // Back in play with the reel on the right: the pause button moves and shows again.
    state->m_push.clear();
    m_game->m_settings.m_reelSide = 1;
    m_game->PopState();
    EXPECT_EQ(play->m_pauseButton->m_rect.UpperLeftCorner, irr::core::position2di(438, 7));
    EXPECT_TRUE(play->m_pauseButton->m_visible && play->m_pauseButton->m_enabled);
    m_game->m_soundCalls.clear();
    play->Update(m_game, 33);
    EXPECT_EQ(std::count(m_game->m_soundCalls.begin(), m_game->m_soundCalls.end(), "PlaySound 40 loop"), 1);
    play->Update(m_game, 33);
    EXPECT_EQ(std::count(m_game->m_soundCalls.begin(), m_game->m_soundCalls.end(), "PlaySound 40 loop"), 1)
        << "once only";
}

TEST_F(PlayFrameTest, ReturningShowsThePauseButtonOnlyWhereItBelongs)
{
    Enter();
    struct Case
    {
        const char* angler;
        bool resultPending;
        bool underWater;
        bool pause;
    };
    // The deck and the intro keep the pause button hidden, and so does a result still to be shown;
    // under water the reset button comes back.
    const Case cases[] = {{"PSTurning", false, false, true},
                          {"PSDeck", false, false, false},
                          {"PSScene", false, true, false},
                          {"PSTurning", true, true, false}};
    for (const Case& c : cases)
    {
        Angler()->SetState(new NamedState(c.angler));
        ProgressData::GetInstance()->m_resultPending = c.resultPending ? 1 : 0;
        GSGame::m_underWater = c.underWater;
        m_game->PushState(new StandInState("GSPDA"));
        m_game->PopState();
        EXPECT_EQ(play->m_pauseButton->m_visible && play->m_pauseButton->m_enabled, c.pause) << c.angler;
        EXPECT_EQ(Angler()->m_resetButton->m_visible && Angler()->m_resetButton->m_enabled, c.underWater) << c.angler;
    }
    GSGame::m_underWater = false;
    ProgressData::GetInstance()->m_resultPending = 0;
}

TEST_F(PlayFrameTest, ThePauseButtonPushesThePauseMenuAndTheUpdateGoesOn)
{
    Enter();
    play->m_paintMissionDeck = true;
    play->m_instantWin = true;
    CVavorivo::s_driver->setOption(irr::video::EDO_BATCHING, true);
    play->m_pauseButton->m_clicked = true;
    play->Update(m_game, 33);
    EXPECT_EQ(m_game->Stack().back(), "GSIGM");
    EXPECT_TRUE(m_game->m_paused);
    EXPECT_FALSE(play->m_pauseButton->m_clicked);
    EXPECT_FALSE(play->m_paintMissionDeck);
    EXPECT_FALSE(CVavorivo::s_driver->getOption(irr::video::EDO_BATCHING));
    EXPECT_FALSE(host::Record::idleTimerDisabled());
    EXPECT_FALSE(play->m_instantWin) << "the steps after the pause button still run";
    // While paused, play does not update.
    StandInCalls().clear();
    play->Update(m_game, 33);
    EXPECT_TRUE(StandInCalls().empty());
}

// An angler state that reads the angler's nodes and reset button when it is exited.
class ReadingState : public IState<CPlayer>
{
public:
    ReadingState() : IState<CPlayer>("PSReading") {}
    void OnExit(CPlayer* player) override
    {
        for (irr::scene::ISceneNode* node : {player->m_boatNode, player->m_boatUnderNode, player->m_waveNode,
                                             player->m_splashNode, player->m_introSceneNode})
        {
            ASSERT_NE(node, nullptr);
            sum += node->getAbsolutePosition().getLength() + (node->isVisible() ? 1.f : 0.f);
        }
        ASSERT_NE(player->m_resetButton, nullptr);
        sum += static_cast<float>(player->m_resetButton->m_rect.getWidth());
        ++(*exits);
    }
    void Render(CPlayer*) override {}
    float sum = 0.f;
    int* exits = nullptr;
};

TEST_F(PlayRun, TheAnglersStatesAreExitedWhileItsNodesAreAlive)
{
    LaunchInto(0, 2);
    int exits = 0;
    ReadingState* reading = new ReadingState();
    reading->exits = &exits;
    Angler()->SetState(reading);
    LeaveToMenu();
    EXPECT_EQ(exits, 1);
}

class DamagedContentTest : public PlayRun
{
protected:
    void SetUp() override
    {
        m_bundle = DamagedBundle();
        PlayRun::SetUp();
    }
};

TEST_F(DamagedContentTest, MissingMarkerBoatDummyAndSunAreLoggedAndPlayGoesOn)
{
    const std::string log = m_run->folder().path("play.log");
    {
        test_support::CapturedOutput output(log);
        LaunchInto(0, 0);
        for (int frame = 0; frame < 30; ++frame)
            Frame();
        // The close-up of a huge catch puts the angler on "Dummy02".
        FishInfo huge = Fish::FishSpecies[0];
        huge.sizeClass = 2;
        Fish fish;
        fish.m_info = &huge;
        Angler()->SetState(new NamedState("PSTakeFish"));
        Angler()->m_hookedFish = &fish;
        Angler()->m_showHugeCatch = true;
        const irr::core::vector3df before = Angler()->m_anglerNode->getPosition();
        Angler()->UpdateBoatMovement();
        EXPECT_EQ(Angler()->m_anglerNode->getPosition(), before);
        Angler()->m_hookedFish = nullptr;
        Travel(0, 0);
        for (int frame = 0; frame < 10; ++frame)
            Frame();
    }
    EXPECT_STREQ(m_game->Stack().back().c_str(), "GSGame");
    EXPECT_EQ(Angler()->m_aimArrowNode, nullptr);
    EXPECT_STREQ(Angler()->GetCurrentState()->m_name, "PSTurning");
    const std::string printed = test_support::readBytes(log);
    for (const char* message :
         {"the model \"arrow.bdae\" is missing", "the node \"Sun\" is missing", "the node \"Dummy02\" is missing"})
        EXPECT_NE(printed.find(message), std::string::npos) << message;
}
} // namespace
