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
    //! The tab under the status row's shown rectangle.
    void RenderStatusTab(const irr::core::rect<int>& shown, bool leftHanded);
    void RenderAimLabel();
    void RenderNotices();
    void RenderRankNotice();
    void RenderNewMail(bool leftHanded);
};
