// The PDA: the mailbox in which mission and tournament offers arrive. Mails are read, accepted and
// travelled to from the list (page 0) and the open mail (page 1); the running mission of the
// play state's location shows its status (page 2), from which it is abandoned or, for a
// tournament, ended now after a question (page 3). The state's integer field holds the page.
// Pushed by the world map and the play state's screens; leaves by popping itself or, to travel,
// by replacing the whole stack with the loading state.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"
#include "HUD/Palette.h"
#include "Missions/MissionObjectiveText.h"

#include "CoreString.h"
#include "Rect.h"

class ASprite;
class CFont;
class GameObjectives;
class ProgressData;
struct MissionMail;

class GSPDA : public GameState
{
public:
    enum Page
    {
        PAGE_LIST = 0,
        PAGE_MAIL = 1,
        PAGE_STATUS = 2,
        PAGE_CONFIRM = 3
    };
    static constexpr int kVisibleRows = 4;
    static constexpr int kSpecies = 29;
    static constexpr int kMailSprite = 140;
    static constexpr int kInterfaceSprite = 110;
    static constexpr int kStatusSprite = 139;
    static constexpr int kButtonSprite = 84;
    static constexpr int kScrollSound = 45;
    static constexpr int kAcceptSound = 37;
    static constexpr int kOpenSound = 42;
    //! The empty list's notice of how the first mail comes, and the margin it keeps from the rows'
    //! sides.
    static constexpr int kEmptyListString = 893;
    static constexpr int kEmptyListMargin = 24;
    //! Scroll range of the mission status page, in pixels.
    static constexpr int kStatusRange = 105;
    //! The open mail's text area: its first line's top and the panel's bottom edge.
    static constexpr int kMailTextTop = 88;
    static constexpr int kMailTextBottom = 219;
    //! The open mail's text: its font and the width its lines are wrapped at, when drawn and when
    //! measured for its scroll range alike (measured narrower, a text could count a line more than
    //! it shows and scroll past its end).
    static constexpr int kMailFont = 3;
    static constexpr int kMailTextWidth = 357;
    //! The height of the mail's text area shown: as many whole lines (lineHeight apart, the last
    //! one glyphHeight high) as the area holds, so that no line is cut at the bottom while the text
    //! rests at either end.
    static int MailTextHeight(int lineHeight, int glyphHeight)
    {
        const int room = kMailTextBottom - kMailTextTop;
        const int spacing = lineHeight - glyphHeight;
        return lineHeight > 0 && room >= glyphHeight ? (room + spacing) / lineHeight * lineHeight - spacing : room;
    }
    //! How far a mail's text of that page height runs past its area, 0 when it fits.
    static int MailTextOverflow(int pageHeight, int lineHeight, int glyphHeight)
    {
        const int overflow = pageHeight - MailTextHeight(lineHeight, glyphHeight);
        return overflow > 0 ? overflow : 0;
    }
    //! The open mail's paper, from its left to its right edge, and the margin its buttons keep
    //! inside it.
    static constexpr int kPaperLeft = 28;
    static constexpr int kPaperRight = 437;
    static constexpr int kPaperMargin = 7;
    //! The fills (A, R, G, B) the white texts stand on: the open mail's and the status page's
    //! sea-blue panel, and the deep-sea band under the mail's heading.
    static constexpr unsigned int kPanelColour = Palette::kSea;
    static constexpr unsigned int kHeadingBandColour = Palette::kDeepSea;
    //! The open mail's close and accept buttons (width × height): at the paper's foot, close a
    //! margin in from its left edge, accept a margin in from its right.
    static irr::core::rect<int> CloseRect(int width, int height)
    {
        return irr::core::rect<int>(kPaperLeft + kPaperMargin, 223, kPaperLeft + kPaperMargin + width, 223 + height);
    }
    static irr::core::rect<int> AcceptRect(int width, int height)
    {
        return irr::core::rect<int>(kPaperRight - kPaperMargin - width, 223, kPaperRight - kPaperMargin, 223 + height);
    }

    GSPDA();
    ~GSPDA() override;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    //! Moves the thumb of the bar of the page with touch 0 and scrolls by it.
    void UpdateScrollBar(IGame* game, int dt);
    //! The open mail over the list: opening animation, text, picture, and whether it can be accepted.
    void RenderMails(IGame* game);
    //! The objective text of the mail's mission with this PDA's tackle notes.
    irr::core::stringw GetObjectiveText(MissionMail* mail);
    irr::core::stringw GetAtLeast(float value);
    irr::core::stringw GetAtTheMost(float value);
    static irr::core::stringw GetBetween(float low, float high);

    int Page() const { return m_subState; }

    HUD::Button* m_acceptButton;
    HUD::Button* m_closeButton;
    HUD::Button* m_listUpButton;
    HUD::Button* m_listDownButton;
    HUD::Button* m_listThumb;
    HUD::Button* m_pageUpButton;
    HUD::Button* m_pageDownButton;
    HUD::Button* m_pageThumb;
    HUD::Button* m_finishButton;
    HUD::Button* m_abandonButton;
    HUD::Button* m_rowButtons[kVisibleRows];
    HUD::Button* m_backButton;
    HUD::Button* m_yesButton;
    HUD::Button* m_noButton;
    irr::core::stringw m_pageText;
    irr::core::rect<int> m_listTrack;
    irr::core::rect<int> m_pageTrack;
    float m_scroll;
    int m_contentHeight;
    int m_selectedMail;
    int m_firstVisibleMail;
    int m_acceptedMail;
    int m_rewardKind;
    int m_rewardItem;
    int m_lastThumbY;
    bool m_stopScrollSound;
    bool m_needImprove;
    bool m_needLure;
    bool m_loadPending;
    bool m_confirmAbandon;
    int m_fishPictureOffset[kSpecies];

private:
    void CreateButtons(IGame* game);
    void ChooseFirstPage(IGame* game);
    //! Opens the mail of row i; false when it is done (nothing opens).
    bool OpenRow(IGame* game, int row);
    void CloseMail(IGame* game);
    //! One arrow step of a bar; direction -1 up, +1 down.
    void StepList(IGame* game, int direction);
    void StepPage(IGame* game, int direction);
    void AcceptMail(IGame* game);
    void AskQuestion(bool abandon);
    void AnswerNo();
    void FinishOrAbandon();
    //! The mail at index, or null outside the inbox.
    static MissionMail* Mail(int index);
    static int MailCount();
    //! No mail has come yet: the opening chain still waits for a fish in the live well.
    static bool FirstMailAwaited();

    // Drawing (the pages).
    void RenderListPage(IGame* game);
    void RenderStatusPage(IGame* game);
    void RenderConfirmation(IGame* game);

    // Small helpers of both halves.
    static ASprite* Sprite(IGame* game, int id);
    static CFont* Font(IGame* game, int id);
    static int FrameWidth(IGame* game, int sprite, int frame);
    static int FrameHeight(IGame* game, int sprite, int frame);
    static void ResetAnimation(IGame* game, int sprite, int animation);
    static void Show(HUD::Button* button, bool visible, bool enabled);
    //! Moves a button keeping its size.
    static void MoveTo(HUD::Button* button, int x, int y);
    //! The current mission of the play state's location, or null.
    static GameObjectives* PlayMission();
};
