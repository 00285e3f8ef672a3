// Reeling: from the lure's landing until the line's end is back at the rod tip. Circling the
// on-screen reel pulls the line in; once a fish is hooked the fight runs here: the slack rises
// while the angler does not reel, falls while he reels, counters or jerks the device; full slack
// lets the fish go and a line held at full tension too long breaks.
#pragma once

#include "StateMachine/StateMachine.h"

#include "AABBox3d.h"
#include "Position2d.h"
#include "Rect.h"

class CPlayer;
class Fish;

class PSReeling : public IState<CPlayer>
{
public:
    //! Sounds: the reel loop, the tension loop, the reel-in voices and the full-tension warnings.
    static constexpr unsigned int kReelSound = 50;
    static constexpr unsigned int kTensionSound = 26;
    static constexpr int kFirstReelInVoice = 86;
    static constexpr int kLastReelInVoice = 89;
    static constexpr int kFirstWarningVoice = 96;
    static constexpr int kVibrateMs = 500;
    static constexpr unsigned int kReelInVoiceGapMs = 5000;

    //! What one frame of the fight reads; the slack and the fish's energy are changed in place.
    struct FightFrame
    {
        unsigned int dt = 0;
        int subState = 5;        //!< the fish's fight sub-state
        bool clipLoops = true;   //!< the fish's clip loops
        float slack = 1.f;       //!< 0 full tension, 1 full slack
        float energy = 0.f;      //!< the fish's energy
        int strength = 0;        //!< the fish's strength
        float pullSpeed = 0.f;   //!< the fish's side pull
        float reelSpeed = 0.f;   //!< this frame's reel speed
        float tiltFwdBack = 0.f; //!< device tilt forward/back
        float jerkFwdBack = 0.f; //!< device rotation speeds
        float jerkLeftRight = 0.f;
        bool countered = false; //!< the indicator shows the angler countering the side pull
        bool newMove = false;   //!< the fish's fight move differs from the one that last cost energy
        int rodRow = 0;
        unsigned int tautTime = 0; //!< ms at full tension so far
        bool escaped = false;      //!< full slack reached
    };
    //! Applies one frame's slack rules; true when a counter cost the fish energy (the move is spent).
    static bool ApplyFight(FightFrame& f);
    //! Keeps the slack within 0..1: at 0 the frame counts towards a break, at 1 the fish escapes,
    //! between them the count starts over.
    static void ApplyLimits(FightFrame& f);
    //! The reel speed from the turned degrees: capped at 45, then the reel bonus, doubled against an
    //! exhausted fish. 0 stays 0.
    static float ReelSpeed(float factor, int reelLevel, bool exhausted);
    //! The reel loop's pitch for a speed: 0.6 to 1.4.
    static float ReelPitch(float speed);
    //! Milliseconds at full tension the line holds.
    static unsigned int BreakAllowance(int lineRow, int location, bool superEasy);
    //! The angler counters the fish's side pull (pullSpeed, 0: none): the indicator shows the device
    //! pointing 230 to 290 degrees from where the fish pulls, and the device is tilted against the
    //! pull, its indicator turned at least kCounterTurn degrees from rest towards the countering side.
    //! The window alone also holds while the arrow still swings over from a straight pull with the
    //! device level, which is no counter.
    static bool Countered(float pullSpeed);
    //! Where the sideways indicator rests with the device level, and how far it has to turn from
    //! there (a tilt of 0.1 g) before the tilt counts as countering.
    static constexpr float kRadarRest = 30.f;
    static constexpr float kCounterTurn = 30.f;
    //! How long the tutorial's touch-a-fish step waits, shown or still to show, while no fish is in
    //! sight to be touched; after that the lesson goes on to reeling without it.
    static constexpr unsigned int kFishAwaitMs = 8000;
    //! How long the touch-a-fish tip shows at most: a touch that does not open a card for so long
    //! leaves the lesson going on to reeling without it.
    static constexpr unsigned int kFishTipMs = 20000;
    //! How long the touch-a-fish step goes with no fish in sight before the lesson brings one into
    //! view (BringFishIntoView).
    static constexpr unsigned int kBringFishMs = 1500;
    //! How long the reeling step goes with no fish going for the lure before the lesson brings one
    //! that takes it, and how far from the lure that fish is placed.
    static constexpr unsigned int kBringBiterMs = 3000;
    static constexpr float kBiterDistance = 300.f;
    //! How long the finger stays off the reel while the too-tight tip shows before the lesson
    //! counts the step done: a fish pushing back keeps the line taut however long the player waits.
    static constexpr unsigned int kEaseOffReelMs = 1000;
    //! A reel-in voice other than the last one played.
    static int NextReelInVoice(int lastVoice);
    //! The reel's handle with its top-left corner at (x, y), turned by angle degrees about its
    //! centre, over its shadow.
    static void PaintHandle(int x, int y, int alpha, int angle);

    PSReeling();
    void OnEnter(CPlayer* player, unsigned int now) override;
    void OnExit(CPlayer* player) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer* player) override;
    //! The tutorial's checks of one frame (nothing without a tutorial).
    void UpdateTutorialStuff(CPlayer* player, unsigned int dt);
    //! The screen rectangle the on-screen reel and its handle cover, on the side the player set.
    static irr::core::rect<int> ReelCover();
    //! Whether the player sees the fish where a touch opens its card: in its information area, in
    //! view, and the middle of its screen box (at) on the screen, clear of the reel and of the
    //! tutorial's box while that shows.
    bool SeenFishPoint(Fish* fish, irr::core::position2d<int>& at) const;
    //! The first fish the player sees to touch (SeenFishPoint), or null.
    Fish* SeenFish(irr::core::position2d<int>& at) const;
    //! The slack gauge.
    void DrawTensionBar();
    //! The screen rectangle of a box (minimum and maximum corners), widened to at least 30 pixels
    //! each way; always true.
    bool GetBoxMinMaxEdge2d(irr::core::position2d<int>& min, irr::core::position2d<int>& max,
                            irr::core::aabbox3d<float> box) const;

    bool m_showReelHint;
    unsigned int m_reelHintTime;
    float m_infoSlide;
    bool m_infoVisible;
    bool m_newSpecies;
    int m_infoTime;
    Fish* m_infoFish;
    bool m_showShakeHint;
    unsigned int m_shakeHintTime;
    unsigned int m_tautTime;
    bool m_reelSoundOn;
    bool m_tensionSoundOn;
    float m_reelAlpha;
    int m_fightMsgIndex;
    int m_fightMsgX;
    int m_fightVoice;
    int m_lastPatternIndex;
    bool m_slackWasPositive;
    bool m_biteVibrationArmed;
    unsigned int m_lastWarnTime;
    int m_lastWarnVoice;

    static bool m_alreadyShownHintReel;
    static bool m_alreadyShownHintShake;
    //! The fight direction indicator: where the device points and where the fish pulls (degrees).
    static float fRadarRotation;
    static float fArrowRotation;

    //! Screen layout of the fight display.
    static constexpr int kMessageY = 160;
    static constexpr int kMessageStart = -100;
    static constexpr int kMessageEnd = 580;
    static constexpr int kFightMessageBase = 613;
    static constexpr int kTensionMessage = 611;

private:
    void UpdateReelSpeed(CPlayer* player, unsigned int dt);
    //! The reel and shake hints' timers and the species panel's showing time.
    void UpdateHints(CPlayer* player, unsigned int dt);
    //! Counts down the species card and closes it after its time, with or without a fish hooked.
    void UpdateInfoPanel(unsigned int dt);
    void UpdateFight(CPlayer* player, Fish* fish, unsigned int dt);
    void UpdateLimits(CPlayer* player, unsigned int dt);
    void UpdateLure(CPlayer* player, Fish* fish);
    void UpdateIndicator(const Fish* fish, unsigned int dt);
    void UpdateVibration(CPlayer* player);
    //! A touch released over a fish in its information area opens the species panel; true when the
    //! tap-fishing cheat handed the angler over to the catch (this state is then deleted).
    bool UpdatePanelTouch(CPlayer* player);
    //! The wandering fish nearest to the lure placed in view beside the lure, heading for it; with
    //! biter, the nearest that takes the equipped lure, placed within kBiterDistance of it.
    void BringFishIntoView(CPlayer* player, bool biter);
    //! Whether a fish is going for the lure (it holds the lure in its chase); a hold left by a fish
    //! that went back to wandering is dropped.
    static bool LureChased(CPlayer* player);
    //! A new fight message when the fish starts a side run.
    void UpdateFightMessage(const Fish* fish);
    //! The three arrow nodes: turned by the indicator's rotations, coloured by the counter.
    void PlaceArrows(CPlayer* player, const Fish* fish, bool countered, unsigned int dt);
    //! The scrolling texts of the fight and the tension loop.
    void RenderFightTexts(CPlayer* player, const Fish* fish);
    void RenderPanel();
    void Clear();

    //! The fight message scrolls.
    bool m_fightMsgOn;
    //! The fish was running sideways with a looping clip in the last frame.
    bool m_sideRunSeen;
    //! Milliseconds the tutorial has waited at the touch-a-fish step with no fish seen to touch.
    unsigned int m_noFishSeenTime;
    //! Milliseconds the reeling step has gone with no fish going for the lure.
    unsigned int m_noChaseTime;
    //! Milliseconds the touch-a-fish tip has shown.
    unsigned int m_fishTipTime;
    //! Milliseconds the too-tight tip has shown with the reel not turned.
    unsigned int m_offReelTime;
};
