// The community client's root: made by the game base when the player opens the client, updated
// once per frame in place of the game, fed raw touches and turns, deleted once Update returns
// non-zero. It owns what the client draws with (drawing layer, resource packs, fonts, sprites,
// texts, the named picture cache) and the screen stack; g_pKivraInstance reaches it while it is
// open. The saved account and the trophy table are its static operations, usable without a client.
#pragma once

#include "CKivraDisplay.h"
#include "CKivraGL3DCamera.h"
#include "CKivraGlRenderer.h"
#include "CKivraImageCache.h"
#include "KivraStateHandler.h"

#include <deque>
#include <vector>

class CKivraFont;
class CKivraASprite;
class KivraStateChatInvitation;
class KivraStateDisconnect;
namespace kivra
{
class CGLImage;
class CKivraGraphicsGL;
class CKivraTouchpad;
class CKivraResFile;
class CKivraResourceManager;
class StringManager;
} // namespace kivra

//! What the login screen learns of the advertisement and the menu screen shows.
struct KivraAdvertisement
{
    char title[128] = {};
    char description[128] = {};
    char link[128] = {};
    char fileType[10] = {};
    int attachmentId = 0;
    int fileSize = 0;
    int width = 0;
    int height = 0;
    int times = 0;
    kivra::CGLImage* picture = nullptr; //!< owned by the root
};

class CKivra final : public KivraStateHandler
{
public:
    static constexpr int kFonts = 14;
    static constexpr int kSprites = 2;
    static constexpr int kSlots = 20;
    static constexpr int kScreenWidth = 480;
    static constexpr int kScreenHeight = 320;

    //! languageIndex 0 … 5 (any other taken as 0); pushToken may be null and is borrowed.
    CKivra(void* application, void* window, void* view, int languageIndex, char* pushToken, bool hasLeaderboard);
    ~CKivra();
    CKivra(const CKivra&) = delete;
    CKivra& operator=(const CKivra&) = delete;

    void SetInviteToPlay(bool invite) { m_inviteToPlay = invite ? 1 : 0; }
    //! Non-zero: landscape right (status-bar orientation 4); zero: orientation 3.
    void SetOrientation(int landscapeRight);
    //! Stores the latest raw touch (view points, portrait); the next Update reads it. A press or a
    //! release that the frames have not seen yet is kept for them: a tap whose press and release
    //! both come between two frames is seen as a press in the one frame and a release in the next.
    void handleTouch(float x, float y, bool down);
    //! One frame of the client; non-zero asks the framework to delete it.
    int Update();

    int PushKivraState(KivraState* state) override;
    int PopKivraState(bool switchState) override;
    KivraState* GetCurState() override;
    //! Whether a tap is still being read: a press or release no frame has sampled, the finger
    //! down, or a press recent enough that a menu may still report its click.
    bool IsReadingTap() const;
    void TerminateGame() override { m_terminate = 1; }
    void ClearScreen() override;
    CKivraFont* GetFont(int index) override { return m_fonts[index]; }
    kivra::CKivraGraphics* GetGraphics() override;
    CKivraASprite* GetASprite(int index) override { return m_sprites[index]; }
    void DrawButton(kivra::_TouchRect rect) override;
    void DrawImage(kivra::CKivraImage* image, int x, int y, int anchor) override;

    //! The first screen on the stack (popped ones included) that is the chat screen, or null.
    KivraState* GetChatState();
    //! The invitation overlay, from the first invitation until it goes (it clears this itself).
    KivraStateChatInvitation* GetChatInvitationState() const { return m_chatInvitation; }
    void SetChatInvitationState(KivraStateChatInvitation* overlay) { m_chatInvitation = overlay; }
    //! Takes the disconnect overlay, pushed at the next frame unless one is on top already.
    void SetDisconnectState(KivraStateDisconnect* overlay);

    //! The cached picture named exactly name, or null.
    kivra::CKivraImage* GetImageByName(const char* name) const { return m_imageCache.GetImageByName(name); }

    int GetLanguageIndex() const { return m_languageIndex; }
    const char* GetPushToken() const { return m_pushToken; }
    const char* GetDeviceId() const { return m_deviceId; }
    bool GetCanEnterLeaderboard() const { return m_hasLeaderboard != 0; }
    bool GetInviteToPlay() const { return m_inviteToPlay != 0; }
    //! 1 in landscape right, else 0.
    int GetOrientation() const;
    KivraAdvertisement& GetAdvertisement() { return m_advertisement; }
    void* GetWindow() const { return m_window; }
    void* GetView() const { return m_view; }
    int GetStateCount() const { return m_count; }

    // The latest raw touch as stored; the screens see only the frame's event.
    float GetTouchX() const { return m_touchX; }
    float GetTouchY() const { return m_touchY; }
    bool GetTouchDown() const { return m_touchDown != 0; }

    // The saved account ("profile.sav") and the trophy table ("trophy.sav") in the Documents folder.
    //! The header of "profile.sav" (stored with its terminating zero).
    static constexpr const char* kProfileHeader = "_Kivra_Profile_Head_V_0.0.0.1";
    //! The header of "trophy.sav" (stored without a terminating zero).
    static constexpr const char* kTrophyHeader = "_Trophy_Header_";
    static constexpr int kTrophyFileSize = 1024;
    static constexpr int kTrophyCount = 1005;
    //! Offset of the first trophy byte, after the header and the bound account.
    static constexpr int kTrophyOffset = 19;

    //! Writes the account: at most 15 characters of each text, zero-padded to 16 bytes, and value
    //! only when it is above 0. The password is written only when flag (remember me) is set; the
    //! field is empty otherwise. The file is replaced only once it is written whole.
    static bool SaveUserInfo(bool flag, const char* user, const char* password, int value);
    //! Reads the account into the caller's buffers, each cut to its size and terminated. value may
    //! be null; it reads 0 when the file holds none.
    static bool ReadUserInfo(char* user, int userSize, char* password, int passwordSize, int* value, bool* flag);
    //! The account the trophy table is bound to; -1 when there is no table.
    static int ReadTrophyAccount();
    //! Binds the table to account. A table bound before (to any account) loses its trophies; an
    //! unbound one hands its trophies to the account.
    static bool BindTrophyAccount(int account);
    //! A new copy of the 1005 trophy bytes (free with delete[]) when the table is bound to exactly
    //! account; otherwise null.
    static char* LoadTrophyData(int account);
    //! Marks trophy index (0 … 1004) as won, creating an unbound table when there is none.
    static bool NotifyTrophy(int index);

    //! The game's way into its online leaderboard, which the game registers at start-up; the menu's
    //! leaderboard item calls it. Null (the default) does nothing.
    using LeaderboardEntry = void (*)();
    static void SetLeaderboardEntry(LeaderboardEntry entry) { s_leaderboardEntry = entry; }
    static void EnterLeaderBoard()
    {
        if (s_leaderboardEntry)
            s_leaderboardEntry();
    }

    //! The game's way to start a game with a friend (mode 1 or 3 with the friend's user name, 2
    //! with the inviter's), registered at start-up; the friends screen calls it after logging out.
    //! Null (the default) does nothing.
    using AutoStartEntry = void (*)(int mode, const char* name);
    static void SetAutoStartEntry(AutoStartEntry entry) { s_autoStartEntry = entry; }
    static void AutoStartGame(int mode, const char* name)
    {
        if (s_autoStartEntry)
            s_autoStartEntry(mode, name);
    }

private:
    static inline LeaderboardEntry s_leaderboardEntry = nullptr;
    static inline AutoStartEntry s_autoStartEntry = nullptr;

    //! The first frame: folders, drawing layer, packs, fonts, sprites, texts and the login screen.
    void Initialize();
    void InitFont();
    void SetupScreen();
    //! Deletes the screens popped since the last frame.
    void PopKivraStateAction();
    //! Deletes a screen taken off the stack unless a live slot still holds it.
    void deleteScreen(KivraState* state);
    //! Pushes an overlay, makes it observe the components; false when the stack is full.
    bool pushOverlay(KivraState* overlay);
    void Paint();

    kivra::StringManager* m_stringManager = nullptr;
    CKivraASprite* m_sprites[kSprites] = {};
    KivraStateChatInvitation* m_chatInvitation = nullptr;
    KivraStateDisconnect* m_disconnect = nullptr;
    unsigned char m_popPending = 0;
    unsigned char m_terminate = 0;
    kivra::CKivraResFile* m_resFile = nullptr;
    kivra::CKivraResourceManager* m_resourceManager = nullptr;
    kivra::CKivraDisplay* m_display = nullptr;
    CKivraGlRenderer m_renderer;
    CKivraGL3DCamera m_camera{false};
    int m_width = kScreenWidth;
    int m_height = kScreenHeight;
    kivra::CKivraGraphicsGL* m_graphics = nullptr;
    CKivraFont* m_fonts[kFonts] = {};
    kivra::CKivraTouchpad* m_touchpad = nullptr;
    KivraState* m_states[kSlots] = {};
    //! Popped screens whose slot a later push took, deleted with the next frame's popped screens.
    std::vector<KivraState*> m_displaced;
    int m_count = 0;
    void* m_application;
    void* m_window;
    void* m_view;
    int m_languageIndex;
    char* m_pushToken;
    char m_deviceId[64] = {};
    unsigned char m_hasLeaderboard;
    unsigned char m_inviteToPlay = 1;
    KivraAdvertisement m_advertisement;
    float m_touchX = 0.0f;
    float m_touchY = 0.0f;
    unsigned char m_touchDown = 0;
    //! A finger going down or up, where it happened.
    struct TouchSample
    {
        float x;
        float y;
        bool down;
    };
    //! The presses and releases no frame has sampled yet, oldest first; each frame takes one.
    std::deque<TouchSample> m_unseenTouches;
    //! Whether the finger was down in the last frame's sample.
    bool m_sampledDown = false;
    //! The touch the frame samples: the oldest unseen press or release, else the latest touch.
    TouchSample nextTouchSample();
    kivra::CKivraImageCache m_imageCache;
};

//! The open client, or null.
extern CKivra* g_pKivraInstance;
//! The logged-in player's picture: made by the screens, deleted with the root.
extern kivra::CGLImage* g_pAvatarImage;
