// The community client as the game base and the view reach it: created over the window and the
// view, fed raw touches, updated and drawn once per frame until it asks to be closed.
//
// Stand-in until the community client is built: it draws nothing and asks to be closed after one
// tap (a touch going down and then up). The work that builds the client replaces this file pair.
#pragma once

class CKivra
{
public:
    //! languageIndex in the client's numbering (0 … 5, any other taken as 0); pushToken may be null.
    CKivra(void* application, void* window, void* view, int languageIndex, char* pushToken, bool canEnterLeaderboard);
    ~CKivra();

    //! The latest raw touch (view points, portrait) and whether the finger is down.
    void handleTouch(float x, float y, bool down);

    //! Records the trophy as won, whether or not a client exists.
    static void NotifyTrophy(int index);
    //! Whether NotifyTrophy recorded the trophy (false for an index outside the table).
    static bool IsTrophyRecorded(int index);

    void SetInviteToPlay(bool invite) { m_inviteToPlay = invite; }
    //! 0 for the interface orientation 3, 1 for 4.
    void SetOrientation(int orientation) { m_orientation = orientation; }

    //! One frame of the client; non-zero when it asks to be closed.
    int Update();

    int GetLanguageIndex() const { return m_languageIndex; }
    bool GetInviteToPlay() const { return m_inviteToPlay; }
    bool GetCanEnterLeaderboard() const { return m_canEnterLeaderboard; }
    int GetOrientation() const { return m_orientation; }
    float GetTouchX() const { return m_touchX; }
    float GetTouchY() const { return m_touchY; }
    bool GetTouchDown() const { return m_touchDown; }

private:
    static const int kTrophyCount = 64;
    static bool s_trophies[kTrophyCount];

    int m_languageIndex;
    bool m_canEnterLeaderboard;
    bool m_inviteToPlay;
    int m_orientation;
    float m_touchX;
    float m_touchY;
    bool m_touchDown;
    bool m_wasDown;
};
