// The result screen of a mission or tournament, pushed over play when the running event ends. The
// world goes on moving behind it while it walks the player through its pages, one release each:
// the event-over notice, the ranking table or the mission report, the verdict (with sparkles for a
// win), the reward, and for a lost event a yes/no question about trying again. Leaving clears the
// event from the progress, saves, and returns to play, opens the PDA, or after the fiftieth won
// event sends play back to the main menu.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

#include "CoreString.h"

#include <memory>
#include <vector>

class GameObjectives;
class MissionReward;

class GSMissionFinished : public GameState
{
public:
    enum Phase
    {
        PHASE_EVENT_OVER = 0,
        PHASE_RANKING = 1,
        PHASE_REPORT = 2,
        PHASE_VERDICT = 3,
        PHASE_REWARD_MONEY = 4,
        PHASE_REWARD_SPOT = 5,
        PHASE_REWARD_TACKLE = 6,
        PHASE_QUESTION = 7,
        PHASE_LEAVING = 8
    };

    //! One success sparkle: where it shows, its animation in the sparkle sprite, and how long (ms)
    //! it waits before it shows.
    struct Sparkle
    {
        int x;
        int y;
        int anim;
        int delay;
    };

    //! One row of the ranking table as it is drawn.
    struct RankingRow
    {
        irr::core::stringw name;
        irr::core::stringw result;
        bool player;
    };

    //! The competitors' names are the strings of these ids, in a random order.
    static constexpr int kFirstCompetitorName = 717;
    static constexpr int kCompetitors = 9;
    //! Won events (missions and tournaments) after which play returns to the main menu.
    static constexpr int kWinsToMainMenu = 50;
    //! The faintest opacity (of 255) of the blinking prompt: its white still reads on its tab.
    static constexpr int kPromptPulseLow = 208;
    //! The reward page's heading over the tackle or money won: its texts, and the font and width of
    //! the page it is laid in.
    static constexpr int kTackleRewardText = 655;
    static constexpr int kMoneyRewardText = 656;
    static constexpr int kRewardTextFont = 3;
    static constexpr int kRewardTextWidth = 240;
    //! The fill (A, R, G, B) of the player's own row in the ranking table, under its white texts.
    static constexpr unsigned int kPlayerRowColour = 0xFF20808A;

    //! success: the event was won; reportFirst: a won ordinary mission (starts on the report);
    //! reward: the event's reward, not owned, null for a lost event; endedByItself: the event ended
    //! by its own end condition (starts on the event-over page).
    GSMissionFinished(bool success, bool reportFirst, MissionReward* reward, bool endedByItself);
    ~GSMissionFinished() override;
    GSMissionFinished(const GSMissionFinished&) = delete;
    GSMissionFinished& operator=(const GSMissionFinished&) = delete;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame*, unsigned int) override {}
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    //! The ten rows of the ranking table, first place first: the player's row at the player's rank,
    //! the competitors in their order around it.
    std::vector<RankingRow> RankingTable(IGame* game) const;
    //! A result as the table writes it, by the kind of the event's first objective.
    static irr::core::stringw ResultText(int kind, float value);
    //! The mission the play state's location runs or ran last, or null.
    static GameObjectives* CurrentMission();

    bool m_success;
    bool m_reportFirst;
    MissionReward* m_reward;
    int m_phase;
    HUD::Button* m_yesButton;
    HUD::Button* m_noButton;
    bool m_blinkRising;
    int m_blinkAlpha;
    int m_competitorNameIds[kCompetitors];
    int m_tableOffsetY;
    std::vector<std::unique_ptr<Sparkle>> m_sparkles;

private:
    //! The page after the verdict of a won event: the reward's page, or leaving for an empty reward.
    int RewardPhase() const;
    //! The page's reaction to a release of touch 0.
    void NextPhase(IGame* game, unsigned int dt);
    //! The sparkles' wait and their jumps to a new place at the end of their animation.
    void UpdateSparkles(IGame* game, unsigned int dt);
    //! The world behind the screen: boat, tackle, hooked fish and scene.
    static void UpdateWorld(unsigned int dt);
    //! Page 8: the event is cleared and play comes back. Deletes this state.
    void Leave(IGame* game);
    //! The answers of the failure question; true when this state was deleted.
    bool Answer(IGame* game);
    void UpdateBlink(unsigned int dt);

    // Drawing of the pages (GSMissionFinishedDrawing.cpp).
    void RenderPage(IGame* game);
    void RenderEventOver(IGame* game);
    void RenderRanking(IGame* game);
    void RenderReport(IGame* game);
    void RenderVerdict(IGame* game);
    //! The panel, title and text shared by the reward pages.
    void RenderRewardFrame(IGame* game, int textId, bool tightLines);
    void RenderMoney(IGame* game);
    void RenderSpot(IGame* game);
    void RenderTackle(IGame* game);
    void RenderQuestion(IGame* game);
};
