/*
 * Runs the result screen's pages over a world that keeps moving. Each Update advances the HUD and
 * the world, then pops the state on the leaving page, or otherwise lets a release of touch 0 move
 * the page on, checks the failure question's buttons, and pulses the prompt. OnEnter requests the
 * fonts and sprites, starts the jingle and, for a win, scatters four sparkles. OnExit releases the
 * buttons, clears the saved mission when the screen is left before the question, saves progress,
 * and raises the play state's quit flag at the fiftieth win. The screen reads and writes the
 * ProgressData singleton and reaches the play state through the GSGame singleton.
 */
#include "GameStates/GSMissionFinished.h"

#include "ASprite.h"
#include "Actors/CPlayer.h" // the angler it keeps moving behind the result
#include "Actors/Fish.h" // the hooked fish it keeps moving
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "GlobalServices.h"
#include "GameStates/PlayOverlay.h"
#include "Menus/GSPDA.h" // the PDA it pushes for another try
#include "Missions/GameObjectives.h"
#include "Missions/MissionReward.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Livewell.h"
#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"

#include "ISceneManager.h"

#include <algorithm>

namespace
{
const int kSmallFont = 3;
const int kTableFont = 4;
const int kMenuFont = 5;
const int kInterfaceSprite = 110;
const int kButtonsSprite = 84;
const int kSparkleSprite = 1;
const int kConfirmSound = 37;
const int kReelInSound = 50;
const int kLostJingle = 11;
const int kWonJingle = 32;

// Where sparkles may show, and the longest wait of the first one (ms).
const int kSparkleLeft = 68;
const int kSparkleRight = 320;
const int kSparkleTop = 40;
const int kSparkleBottom = 197;
const int kSparkleWait = 300;
// Sparkle i plays animation i, so the sprite needs at least four animations for all of them to
// show.
const int kSparkleCount = 4;

// The GSGame singleton may be absent, and every caller checks it for null.
GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

// Prefers the location of the play state's current GetLocation entry and falls back to its
// m_location field; without a play state it returns -1, which LocationValid rejects.
int PlayLocation()
{
    const GSGame* play = Play();
    if (!play)
        return -1;
    return play->GetLocation() ? play->GetLocation()->location : play->m_location;
}

// Guards every index into ProgressData::m_currentMission.
bool LocationValid(int location)
{
    return location >= 0 && location < LOCATION_COUNT;
}

//! Touch 0 was lifted in this frame.
bool Released()
{
    // False when there is no control manager or no touch with id 0.
    CControlManager* input = CControlManager::GetInstance();
    const CTouch* touch = input ? input->GetTouchWithId(0) : nullptr;
    return touch && touch->m_released;
}

//! The saved-mission flag cleared and written alone to the mission file.
void ForgetSavedMission(ProgressData* progress)
{
    progress->m_missionStarted = 0;
    progress->SaveCurrentMission(true);
}
} // namespace

// reportFirst wins over endedByItself: (true, true, r, true) starts on the report, (false, false,
// null, true) on the event-over notice, and (false, false, null, false) on the ranking.
GSMissionFinished::GSMissionFinished(bool success, bool reportFirst, MissionReward* reward, bool endedByItself)
    : GameState("GSMissionFinished"), m_success(success), m_reportFirst(reportFirst), m_reward(reward),
      m_phase(reportFirst     ? PHASE_REPORT
              : endedByItself ? PHASE_EVENT_OVER
                              : PHASE_RANKING),
      m_yesButton(nullptr), m_noButton(nullptr), m_blinkRising(true), m_blinkAlpha(kPromptPulseLow), m_competitorNameIds(),
      m_tableOffsetY(0)
{
    // A random order of the names: each slot takes a random one of the ids left.
    std::vector<int> left;
    for (int i = 0; i < kCompetitors; ++i)
        left.push_back(kFirstCompetitorName + i);
    for (int i = 0; i < kCompetitors; ++i)
    {
        // r is read as 1..size and turned into a zero-based index. For example, with all nine ids
        // left, r = 3 takes 717 + 2 and leaves eight ids for the next slot.
        const int r = getRand(1, static_cast<int>(left.size()));
        m_competitorNameIds[i] = left[static_cast<size_t>(r - 1)];
        left.erase(left.begin() + (r - 1));
    }
}

GSMissionFinished::~GSMissionFinished() = default;

// Null without a valid location; otherwise it returns the ProgressData entry at the location's
// current mission index.
GameObjectives* GSMissionFinished::CurrentMission()
{
    const int location = PlayLocation();
    if (!LocationValid(location))
        return nullptr;
    ProgressData* progress = ProgressData::GetInstance();
    return progress->GetEntry(location, progress->m_currentMission[location]);
}

void GSMissionFinished::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    for (int font : {kMenuFont, kSmallFont, kTableFont})
        game->SetFontNeeded(font, true);
    for (int sprite : {kInterfaceSprite, kButtonsSprite, kSparkleSprite})
        game->SetSpriteNeeded(sprite, true);
    game->RefreshFonts();
    game->RefreshSprites();
    game->StopSound(kReelInSound);
    // RenderRanking adds this to the headings, the player's band and every row, so the table is
    // drawn 3 pixels higher than its numbers.
    m_tableOffsetY = -3;

    GSGame* play = Play();
    if (!m_success)
    {
        if (play)
            play->PlayJingle(kLostJingle);
    }
    else
    {
        for (int i = 0; i < kSparkleCount; ++i)
        {
            std::unique_ptr<Sparkle> sparkle(new Sparkle());
            sparkle->x = getRand(kSparkleLeft, kSparkleRight);
            sparkle->y = getRand(kSparkleTop, kSparkleBottom);
            sparkle->anim = i;
            // The generator is reseeded from the clock before each delay draw, after the position
            // draws have already been made.
            setRand(static_cast<int>(GetCurrentTimeMicroseconds()));
            // The wait grows with the index, so sparkle i waits at most (i + 1) * 300 ms. For
            // example, a draw of 150 for i = 2 gives 450 ms, and the fourth sparkle can wait up to
            // 1200 ms.
            sparkle->delay = (i + 1) * getRand(0, kSparkleWait);
            m_sparkles.push_back(std::move(sparkle));
        }
        if (play)
            play->PlayJingle(kWonJingle);
    }

    // The failure question's buttons wait hidden until its page.
    PlayOverlay::AddQuestionButtons(game, m_yesButton, m_noButton);
    // The buttons exist from entry so that OnExit can always release them. NextPhase shows them
    // only when a lost verdict is released.
    HUD::SetShown(m_yesButton, false);
    HUD::SetShown(m_noButton, false);
    if (CFont* font = game->GetFont(kSmallFont))
        font->SetCharSpacing(-2);
    if (play)
        play->m_paintMissionDeck = false;
}

void GSMissionFinished::OnResume(IGame* game, unsigned int now)
{
    GameState::OnResume(game, now);
    // Back from an achievement pop-up: the jingle it cut starts again.
    GSGame* play = Play();
    // The jingle restarts only while the play state's m_bgmWatchEnd is set. The sparkle sprite is
    // requested again on each resume.
    if (play && play->m_bgmWatchEnd)
        play->PlayJingle(m_success ? kWonJingle : kLostJingle);
    game->SetSpriteNeeded(kSparkleSprite, true);
    game->RefreshSprites();
}

void GSMissionFinished::OnExit(IGame* game)
{
    HUD::Release(m_yesButton);
    HUD::Release(m_noButton);
    ProgressData* progress = ProgressData::GetInstance();
    const int location = PlayLocation();
    // The usual exits are from the question and from leaving, which did their own clearing; the
    // other pages are left only when the whole stack goes.
    const bool beforeVerdict = m_phase == PHASE_EVENT_OVER || m_phase == PHASE_RANKING;
    // Phases 0 to 6 are the pages before the question. From any of them the saved mission is
    // forgotten, and the current mission is cleared for a win or for a loss left on the report,
    // verdict or reward pages. A lost event left on the ranking keeps its current mission.
    if (m_phase < PHASE_QUESTION)
    {
        ForgetSavedMission(progress);
        if ((m_success || !beforeVerdict) && LocationValid(location))
            progress->m_currentMission[location] = -1;
    }
    progress->SaveGameProgress(true);
    game->SetSpriteNeeded(kSparkleSprite, false);
    game->RefreshSprites();
    m_sparkles.clear();

    const Statistics* statistics = Statistics::GetInstance();
    // The test is for equality, so only the move to exactly fifty combined wins raises the quit
    // flag. The saved mission is then forgotten again, whatever the page.
    if (m_success && statistics->m_missionsWon + statistics->m_tournamentsWon == kWinsToMainMenu)
    {
        if (GSGame* play = Play())
            play->m_quitToMainMenu = true;
        ForgetSavedMission(progress);
    }
}

int GSMissionFinished::RewardPhase() const
{
    // One page for the reward, the first of spot, tackle and money that it has; a reward of
    // nothing shows none and the screen closes.
    if (m_reward && m_reward->m_spotCount > 0)
        return PHASE_REWARD_SPOT;
    if (m_reward && m_reward->m_itemCount > 0)
        return PHASE_REWARD_TACKLE;
    if (m_reward && m_reward->m_money > 0)
        return PHASE_REWARD_MONEY;
    return PHASE_LEAVING;
}

void GSMissionFinished::UpdateWorld(unsigned int dt)
{
    GSGame* play = Play();
    // Nothing of the angler moves without a play state and a player. The scene is updated whenever
    // it exists.
    if (CPlayer* player = play ? play->m_player : nullptr)
    {
        player->UpdateBoatMovement();
        player->UpdateReel(dt);
        player->UpdateRod(dt);
        player->UpdateLure(dt);
        if (player->m_hookedFish)
            player->m_hookedFish->Update(dt);
    }
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->update(static_cast<float>(dt), false);
}

void GSMissionFinished::UpdateSparkles(IGame* game, unsigned int dt)
{
    // The sprite may not be loaded, but the waits still count down.
    ASprite* sprite = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kSparkleSprite);
    for (const std::unique_ptr<Sparkle>& sparkle : m_sparkles)
    {
        // The wait stops at 0, which is the value RenderVerdict waits for. For example, a wait of
        // 40 with dt 33 becomes 7, and the next frame makes it 0.
        sparkle->delay = std::max(0, sparkle->delay - static_cast<int>(dt));
        if (!sprite || sparkle->anim < 0 || sparkle->anim >= static_cast<int>(sprite->m_anims.size()))
            continue;
        const ASprite::Anim& anim = sprite->m_anims[static_cast<size_t>(sparkle->anim)];
        // The new place is taken while the sprite's animation sits on its last frame, so the
        // sparkle reappears elsewhere as the animation starts over.
        if (anim.aframeCount > 0 && anim.current == anim.aframeCount - 1)
        {
            sparkle->x = getRand(kSparkleLeft, kSparkleRight);
            sparkle->y = getRand(kSparkleTop, kSparkleBottom);
        }
    }
}

void GSMissionFinished::NextPhase(IGame* game, unsigned int dt)
{
    const bool released = Released();
    const int before = m_phase;
    switch (m_phase)
    {
    case PHASE_EVENT_OVER:
        if (released)
            m_phase = PHASE_RANKING;
        break;
    case PHASE_RANKING:
    case PHASE_REPORT:
        if (released)
            m_phase = PHASE_VERDICT;
        break;
    case PHASE_VERDICT:
        // Sparkles move only on the verdict page, the only page that draws them.
        if (m_success)
            UpdateSparkles(game, dt);
        if (!released)
            break;
        if (!m_success)
        {
            // A loss does not leave this switch by returning, so the shared check at its end plays
            // the confirm sound.
            m_phase = PHASE_QUESTION;
            HUD::SetShown(m_yesButton, true);
            HUD::SetShown(m_noButton, true);
            break;
        }
        // This can be PHASE_LEAVING, in which case the next Update calls Leave.
        m_phase = RewardPhase();
        game->PlaySound(kConfirmSound, false);
        // Each check may push its pop-up over this screen.
        {
            AchievementsManager* achievements = AchievementsManager::GetInstance();
            achievements->CheckHelpingHand();
            achievements->CheckAllStar();
            achievements->CheckLocationCompleted();
        }
        // Returns so that the confirm sound, already played above, is not played a second time.
        return;
    case PHASE_REWARD_MONEY:
    case PHASE_REWARD_SPOT:
    case PHASE_REWARD_TACKLE:
        if (released)
            m_phase = PHASE_LEAVING;
        break;
    // The question and leaving pages ignore releases; the question is served by Answer.
    default:
        break;
    }
    if (m_phase != before)
        game->PlaySound(kConfirmSound, false);
}

// Clears the event without writing the mission file. OnExit, which runs during the pop, still
// saves the game progress. After PopState no member may be used.
void GSMissionFinished::Leave(IGame* game)
{
    ProgressData* progress = ProgressData::GetInstance();
    const int location = PlayLocation();
    if (LocationValid(location))
        progress->m_currentMission[location] = -1;
    progress->m_missionStarted = 0;
    progress->m_missionActive = 0;
    game->StopMusic();
    game->PopState();
}

bool GSMissionFinished::Answer(IGame* game)
{
    ProgressData* progress = ProgressData::GetInstance();
    GSGame* play = Play();
    // Each button's click is taken before the pop, and everything after the pop uses only locals
    // and singletons.
    if (HUD::TakeClick(m_yesButton))
    {
        // Try again from the PDA: the mission stays the location's current one.
        if (play && play->m_player)
            play->m_player->Reset();
        game->PopState();
        game->PushState(new GSPDA());
        Livewell::GetInstance()->Reset(false);
        if (play)
            play->ReleaseFishes();
        return true;
    }
    if (HUD::TakeClick(m_noButton))
    {
        if (GameObjectives* mission = CurrentMission())
            mission->setMissionDone(false);
        const int location = PlayLocation();
        if (LocationValid(location))
            progress->m_currentMission[location] = -1;
        progress->m_missionActive = 0;
        progress->m_missionStarted = 0;
        Livewell::GetInstance()->Reset(false);
        if (play)
            play->ReleaseFishes();
        game->PopState();
        return true;
    }
    return false;
}

void GSMissionFinished::UpdateBlink(unsigned int dt)
{
    // The step is half of dt, truncated. With dt 33 the step is 16, so the alpha climbs from 208
    // to 224, 240 and then 255 (capped), and falls back the same way. A dt of 0 or 1 gives a step
    // of 0, and the alpha holds still.
    const int step = static_cast<int>(0.5f * static_cast<float>(dt));
    if (m_blinkRising)
    {
        m_blinkAlpha += step;
        if (m_blinkAlpha > 255)
        {
            m_blinkAlpha = 255;
            m_blinkRising = false;
        }
    }
    else
    {
        m_blinkAlpha -= step;
        if (m_blinkAlpha < kPromptPulseLow)
        {
            m_blinkAlpha = kPromptPulseLow;
            m_blinkRising = true;
        }
    }
}

void GSMissionFinished::Update(IGame* game, unsigned int dt)
{
    GameState::Update(game, dt);
    if (HUD* hud = HUD::s_instance)
        hud->Update(dt);
    // The world moves on every page, including the frame on which the screen leaves.
    UpdateWorld(dt);
    if (m_phase == PHASE_LEAVING)
    {
        // Popping deletes this state.
        Leave(game);
        return;
    }
    NextPhase(game, dt);
    // Answer runs last because it may delete this state, and its true result keeps UpdateBlink
    // from touching it.
    if (!Answer(game))
        UpdateBlink(dt);
}
