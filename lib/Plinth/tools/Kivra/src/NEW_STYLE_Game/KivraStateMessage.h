// The messages screen: the received and the sent message lists, the reading page with its web link,
// the writing page, and the message box for errors, the delete question, friend requests and
// notices. Pushed by the menu with no recipient (the received list, fetched by the menu) or by the
// friends screen with a friend's name (the writing page, closing back to the friends screen once the
// message went out).
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <string>
#include <vector>

class CKivraFont;

class KivraStateMessage : public KivraState
{
public:
    //! Pages (m_subState).
    enum
    {
        SUB_RECEIVED = 0,
        SUB_READ = 1,
        SUB_WRITE = 2,
        SUB_SENT = 3,
        SUB_WAIT = 4,
        SUB_BOX = 5
    };
    static constexpr int kWriteId = 2048;
    static constexpr int kDeleteId = 2049;
    static constexpr int kRefreshId = 2052;
    static constexpr int kSentListId = 2053;
    static constexpr int kReplyId = 2304;
    static constexpr int kReadDeleteId = 2305;
    static constexpr int kAddFriendId = 2306;
    static constexpr int kChooseFriendId = 2817;

    //! recipient: the player to write to at once (borrowed; it outlives the screen), or null for the
    //! received list.
    KivraStateMessage(KivraStateHandler* handler, const char* recipient);
    ~KivraStateMessage() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int function, char* reply, int length) override;
    void OnRequestFailure(int function, int code) override;
    bool HandleEvent(const kivra::_event& event) override;
    void SwitchState() override {}
    void Paint() override;
    int UpdateAnimation() override;
    int State() override { return STATE_MESSAGE; }
    bool IsProcess() override { return m_subState == SUB_WAIT; }

    //! Rows of the current list whose read flag is 0.
    int GetNewMsgCount() const;
    //! The list's offset clamped to its rows (list pages), or the text's (reading and writing).
    void ChangeOffset(int offset);
    void ChangeMsgBoxOffset(int offset, int lines, int visibleLines, CKivraFont* font, int trackLength);
    bool IsTouchInLinkArea(int x, int y) const;
    //! Writes the time text ("year-month-day hour:minute:second") in the language's order into
    //! buffer (size bytes, always terminated); language -1 is the client's.
    static void GetDateTimeStrByLang(const char* time, char* buffer, int size, int language);
    //! The first "http://" (any case) of text and the end of the link after it; both -1 for none.
    static void checkHttpLink(const char* text, int& start, int& end);

    int GetSubState() const { return m_subState; }
    int GetPrevSubState() const { return m_prevSubState; }
    int GetSelected() const { return m_selected; }
    int GetScrollOffset() const { return m_scrollOffset; }
    int GetScrollSpeed() const { return m_scrollSpeed; }
    void SetScrollSpeed(int speed) { m_scrollSpeed = speed; }
    const char* GetTo() const { return m_to; }
    char* GetBody() { return m_body; }
    const char* GetBodyWithCaret() const { return m_bodyWithCaret; }
    const char* GetLinkText() const { return m_linkText.c_str(); }
    int GetLinkStart() const { return m_linkStart; }
    int GetLinkEnd() const { return m_linkEnd; }
    const int* GetLinkArea() const { return m_linkArea; }
    //! The title of row i of the current list as shown (decoded).
    const char* GetTitle(int i) const;
    //! The body of the message read last as shown (decoded).
    const char* GetReadBody() const { return m_readBody.c_str(); }
    KivraMenu* GetReadMenu() const { return m_readMenu; }
    CKivraMessageBox* GetMessageBox() const { return m_messageBox; }
    bool IsConfirm() const { return m_confirm; }

private:
    // Pages, buttons and replies (KivraStateMessage.cpp).
    void requestReceived();
    void requestSent();
    void showBox(int title, const char* text, int returnTo);
    void startWriting(const char* to);
    void send();
    void answer(int accept);
    void onReceivedList();
    void onMessageRead(bool sent);
    void onFriendList();
    //! Decodes the titles of the rows of type 2 (all: of every row) into m_titles.
    void decodeTitles(bool all);
    void findLink();
    const char* readSender() const;
    int readType() const;

    // Drawing, touch and scrolling (KivraStateMessagePaint.cpp).
    void PaintPage(int page);
    void PaintList(bool sent);
    void PaintMessageBox() { PaintList(false); }
    void PaintMessageSendBox() { PaintList(true); }
    void PaintMessageRead();
    void PaintMessageWrite();
    void PaintHScoreBar();
    void PaintTop(int title);
    void underlineLink(CKivraFont* font);
    bool HandleEventList(const kivra::_event& event, bool sent);
    bool HandleEventText(const kivra::_event& event, bool reading);
    void openRow(int row, bool sent);
    void closeBox();
    int rowCount() const;

    int m_subState = SUB_RECEIVED;
    int m_prevSubState = SUB_RECEIVED;
    int m_selected = -1;
    char m_to[16] = {};
    const char* m_initialTo = nullptr;
    char m_subject[32] = {};
    char m_body[180] = {};
    char m_bodyWithCaret[184] = {};
    int m_rowHeight = 46;
    int m_listTop = 50;
    int m_listHeight = 184;
    int m_thumbPos = 0;
    int m_scrollOffset = 0;
    int m_prevOffset = 0;
    int m_lastTouchY = 0;
    bool m_dragText = false;
    bool m_dragMoved = false;
    int m_scrollSpeed = 0;
    bool m_dragThumb = false;
    bool m_confirm = false;
    KivraMenu* m_listMenu = nullptr;
    KivraMenu* m_readMenu = nullptr;
    KivraMenu* m_writeMenu = nullptr;
    KivraMenu* m_confirmMenu = nullptr;
    KivraMenu* m_sentMenu = nullptr;
    bool m_deletePending = false;
    bool m_sentNotice = false;
    bool m_readAfterRefresh = false;
    bool m_readingSent = false;
    int m_lineCount = 0;
    int m_linkStart = -1;
    int m_linkEnd = -1;
    std::string m_linkText;
    int m_linkArea[4] = {};
    bool m_linkPressed = false;

    //! The lists' titles and the body read, decoded from Base64 where they travel so; the messages
    //! component keeps the texts as received.
    std::vector<std::string> m_titles;
    std::string m_readBody;
};
