// Aiming, the angler state between casts: a touch on the water picks the aim point, the angler turns
// toward it, an arrow floats there, and tilting the device back then flicking it forward casts. The
// state also carries the deck and PDA buttons and the mission notices shown while aiming.
#pragma once

#include "Rect.h"

#include "StateMachine/StateMachine.h"

#include "HUD/HUD.h"

#include "Vector3d.h"

#include <vector>

class CPlayer;
class GameObjectives;

class PSTurning : public IState<CPlayer>
{
public:
    PSTurning();

    void OnSuspend(CPlayer* player, unsigned int now) override;
    void OnResume(CPlayer* player, unsigned int now) override;
    void OnEnter(CPlayer* player, unsigned int now) override;
    void OnExit(CPlayer* player) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer* player) override;

    //! The mission or tournament running at the play state's location, or null.
    static GameObjectives* RunningMission();
    //! The objective notice's card: its top, a margin under the mission count's tab, 5 pixels in
    //! from the screen's right edge.
    static constexpr int kNoticeTop = 96;
    static constexpr int kNoticeRight = 475;
    //! The width the notice's heading has on its card of the given width: a margin each side.
    static constexpr int NoticeTextWidth(int cardWidth) { return cardWidth - 12; }
    //! Where the count of fish left is laid on the card (cardWidth × cardHeight): under the
    //! heading, a margin inside the card.
    static irr::core::rect<int> NoticeCountBox(int cardWidth, int cardHeight)
    {
        return irr::core::rect<int>(kNoticeRight - cardWidth + 6, kNoticeTop + 28, kNoticeRight - 6,
                                    kNoticeTop + cardHeight - 4);
    }

    //! The sprite of the notices, the two buttons and the status row, and the frames the buttons
    //! and the row draw from it.
    static constexpr int kNoticeSprite = 139;
    static constexpr int kDeckFrame = 12;
    static constexpr int kPdaFrame = 3;
    static constexpr int kCountMarkFrame = 8;
    static constexpr int kClockFrame = 2;
    //! The fonts of the mission count and of the clock's time.
    static constexpr int kCountFont = 3;
    static constexpr int kClockFont = 4;

    //! The deck button's rectangle, a frame deckW × deckH; left-handed in the top-left corner.
    static irr::core::rect<int> DeckButtonRect(int deckW, int deckH, bool leftHanded)
    {
        const int x = leftHanded ? 10 : 357;
        return irr::core::rect<int>(x, 11, x + deckW, 11 + deckH);
    }
    //! The PDA button's rectangle, a frame pdaW × pdaH: at the right edge, or right of a deck button
    //! deckW wide in the left-handed layout.
    static irr::core::rect<int> PdaButtonRect(int pdaW, int pdaH, int deckW, bool leftHanded)
    {
        const int x = leftHanded ? deckW + 20 : 480 - pdaW - 10;
        return irr::core::rect<int>(x, 10, x + pdaW, 10 + pdaH);
    }
    //! The top of the row of the mission count and clock: this far under the lower of the two
    //! buttons, so that neither covers it.
    static constexpr int kStatusGap = 4;
    static int StatusTop(int deckW, int deckH, int pdaW, int pdaH, bool leftHanded)
    {
        const int deckBottom = DeckButtonRect(deckW, deckH, leftHanded).LowerRightCorner.Y;
        const int pdaBottom = PdaButtonRect(pdaW, pdaH, deckW, leftHanded).LowerRightCorner.Y;
        return (deckBottom > pdaBottom ? deckBottom : pdaBottom) + kStatusGap;
    }
    //! The mission count's text (textW × textH) at the status row's top: ending under the PDA
    //! button's right edge, or centred on x 30 in the left-handed layout.
    static irr::core::rect<int> CountTextRect(int textW, int textH, int top, bool leftHanded)
    {
        const int x = leftHanded ? 30 - textW / 2 : 470 - textW;
        return irr::core::rect<int>(x, top, x + textW, top + textH);
    }
    //! The deep-sea tab the mission count or clock stands on: across its corner of the screen and
    //! a pad round what the row shows (`content`: the count's text and mark, or the clock's face
    //! and time).
    static constexpr int kStatusPad = 3;
    static irr::core::rect<int> StatusTabRect(const irr::core::rect<int>& content, bool leftHanded)
    {
        const int left = content.UpperLeftCorner.X - kStatusPad, right = content.LowerRightCorner.X + kStatusPad;
        const int cornerLeft = leftHanded ? 12 : 386, cornerRight = leftHanded ? 118 : 474;
        return irr::core::rect<int>(left < cornerLeft ? left : cornerLeft, content.UpperLeftCorner.Y - kStatusPad,
                                    right > cornerRight ? right : cornerRight, content.LowerRightCorner.Y + kStatusPad);
    }
    //! The mission count's fish mark (markW × markH) beside its text: right of it in the
    //! left-handed layout, left of it otherwise.
    static irr::core::rect<int> CountMarkRect(int markW, int markH, const irr::core::rect<int>& text, bool leftHanded)
    {
        const int x = leftHanded ? 70 : text.UpperLeftCorner.X - 4 - markW;
        const int y = text.UpperLeftCorner.Y + 3;
        return irr::core::rect<int>(x, y, x + markW, y + markH);
    }
    //! What the mission count shows: its text (textW × textH) and its fish mark (markW × markH).
    static irr::core::rect<int> CountShownRect(int textW, int textH, int markW, int markH, int top, bool leftHanded)
    {
        const irr::core::rect<int> text = CountTextRect(textW, textH, top, leftHanded);
        const irr::core::rect<int> mark = CountMarkRect(markW, markH, text, leftHanded);
        irr::core::rect<int> shown = text;
        shown.addInternalPoint(mark.UpperLeftCorner);
        shown.addInternalPoint(mark.LowerRightCorner);
        return shown;
    }
    //! The clock's face: its left edge, in the corner of the status row.
    static constexpr int ClockFaceX(bool leftHanded) { return leftHanded ? 40 : 390; }
    //! The clock's time, centred beside the face: its centre's x, and how far under the row's top
    //! its middle stands.
    static constexpr int ClockTimeX(bool leftHanded) { return leftHanded ? 92 : 445; }
    static constexpr int kClockTimeMiddle = 12;
    //! The clock's time (timeW × timeH) centred on its place, as the font lays a centred text.
    static irr::core::rect<int> ClockTimeRect(int timeW, int timeH, int top, bool leftHanded)
    {
        const int x = ClockTimeX(leftHanded) - timeW / 2, y = top + kClockTimeMiddle - timeH / 2;
        return irr::core::rect<int>(x, y, x + timeW, y + timeH);
    }
    //! What the clock shows: its face (faceW × faceH) and its time (timeW × timeH).
    static irr::core::rect<int> ClockShownRect(int faceW, int faceH, int timeW, int timeH, int top, bool leftHanded)
    {
        const int faceX = ClockFaceX(leftHanded);
        irr::core::rect<int> shown(faceX, top, faceX + faceW, top + faceH);
        const irr::core::rect<int> time = ClockTimeRect(timeW, timeH, top, leftHanded);
        shown.addInternalPoint(time.UpperLeftCorner);
        shown.addInternalPoint(time.LowerRightCorner);
        return shown;
    }

    bool m_aligned;
    unsigned int m_rodBackTime;
    unsigned int m_hintTimer;
    irr::core::vector3df m_hintPosition;
    bool m_hintActive;
    int m_hintAnim;
    int m_hintLoops;
    int m_hintIndex;
    int m_hintCount;
    //! Shuffled indices of the level's fish areas to hint at; lives while the state is on top.
    std::vector<int> m_hintOrder;
    float m_aimFraction;
    HUD::Button* m_deckButton;
    HUD::Button* m_pdaButton;
    bool m_newMailSoundPlayed;
    bool m_progressSoundPending;
    bool m_aimLabelVisible;
    irr::core::position2di m_aimScreenPos;
    float m_aimDistance;
    bool m_showObjectiveNotice;
    bool m_showRankNotice;
    unsigned int m_noticeTime;
    int m_blinkAlpha;
    bool m_blinkRising;

private:
    //! m_hintOrder anew for the running mission (every area without one), shuffled.
    void BuildHintOrder();
    void FreeHintOrder();
    //! Both buttons at their places for the layout.
    void PlaceButtons();
    void EnableButtons(bool enabled);
    //! The rank or objective notice, when either changed since it was last shown.
    void RaiseNotices(unsigned int now);
    //! Aims at the first touch inside the band; false when no touch aimed.
    bool AimByTouch(CPlayer* player);
    //! The turn target toward the arrow, and whether the angler faces it.
    void UpdateTurnTarget(CPlayer* player);
    //! Whether the arrow shows past the angler, and where on screen.
    void UpdateAimLabel(CPlayer* player);
    void RenderHint();
    void RenderMissionStatus(bool leftHanded);
    void RenderAimLabel();
    void RenderNotices();
    void RenderRankNotice();
    void RenderNewMail(bool leftHanded);
};
