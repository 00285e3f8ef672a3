// The screen base: keep-alive failures and the disconnect overlay, room invitations and the
// invitation overlay, texts and tables, and the files screens keep in the Documents folder.
#include "CGLImage.h"
#include "NEW_STYLE_Game/KivraStateChatInvitation.h"
#include "StringManager.h"

#include "online/kivra_root/RootFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>

namespace
{

using kivra_root::ClientRootTest;
using kivra_root::ProbeScreen;

// Keep-alive failures count under this function id, and successes are reported under it too.
const int kKeepAlive = KivraState::kKeepAliveFunction;

// Screen-base tests push probe screens with chosen ids over the login screen and check which
// screen ends up on top.
class ScreenBaseTest : public ClientRootTest
{
protected:
    //! A screen of the given id on top of the login screen.
    ProbeScreen* push(int id, const char* name = "probe")
    {
        ProbeScreen* screen = new ProbeScreen(&root(), m_log, name, id);
        // A push returns 1 when the screen is accepted; once 19 screens are on the stack the next
        // push is refused.
        EXPECT_EQ(root().PushKivraState(screen), 1);
        return screen;
    }
    int topId() { return root().GetCurState()->State(); }
};

// Keep-alive failures with any code and network errors (code -2) from any function count toward
// the disconnect overlay; three in a row raise it on the next Update, a success between them
// resets the count, and other failures such as function 30 with codes 41 or 5 do not count.
TEST_F(ScreenBaseTest, ThreeFailuresInARowRaiseOneDisconnectOverlay)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> failures; //!< (function, code); function -1 is a success
        bool overlay;
    } cases[] = {
        {"three keep-alive failures", {{kKeepAlive, 0}, {kKeepAlive, 5}, {kKeepAlive, 0}}, true},
        {"network errors count", {{0, -2}, {30, -2}, {kKeepAlive, 41}}, true},
        {"a success resets the count", {{kKeepAlive, 0}, {-1, 0}, {kKeepAlive, 0}, {kKeepAlive, 0}}, false},
        {"other failures do not count", {{30, 41}, {30, 5}, {kKeepAlive, 0}, {kKeepAlive, 0}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The counter is static and shared by every screen, so each case starts it at 0.
        KivraState::m_iKeepFailedCount = 0;
        ProbeScreen* screen = push(KivraState::STATE_MENU);
        for (const auto& f : c.failures)
            f.first < 0 ? screen->OnRequestSuccess(kKeepAlive, nullptr, 0)
                        : screen->OnRequestFailure(f.first, f.second);
        // The overlay goes on the stack only during an Update.
        root().Update();
        EXPECT_EQ(topId(), c.overlay ? KivraState::STATE_DISCONNECT : KivraState::STATE_MENU);
        if (c.overlay)
        {
            // A fourth failure raises nothing more.
            screen->OnRequestFailure(kKeepAlive, 0);
            root().Update();
            // The stack holds login, probe and one overlay; a fourth failure adds no second
            // overlay.
            EXPECT_EQ(root().GetStateCount(), 3);
        }
        // Popping with false leaves the deletion to the next Update, which returns the stack to
        // the login screen alone.
        while (root().GetStateCount() > 1)
            root().PopKivraState(false);
        root().Update();
    }
}

// Network errors reported on the login screen neither count nor raise the overlay.
TEST_F(ScreenBaseTest, NoCountingOnTheLoginScreen)
{
    KivraState* login = root().GetCurState();
    for (int i = 0; i < 3; ++i)
        login->OnNetworkError();
    root().Update();
    EXPECT_EQ(KivraState::m_iKeepFailedCount, 0);
    EXPECT_EQ(topId(), KivraState::STATE_LOGIN);
}

// A chat disconnect raises the overlay at once, without three failures. An edit screen on top is
// popped and deleted first, so the stack ends as login, menu and overlay.
TEST_F(ScreenBaseTest, DisconnectOverEditScreenPopsItAndALostChatRaisesItAtOnce)
{
    push(KivraState::STATE_MENU);
    ProbeScreen* edit = push(KivraState::STATE_EDIT, "edit");
    edit->OnChatDisconnect(0);
    EXPECT_FALSE(KivraState::m_bLoginFromOtherPlace) << "no connection was ever made";
    root().Update();
    EXPECT_TRUE(std::find(m_log.begin(), m_log.end(), "edit.deleted") != m_log.end());
    EXPECT_EQ(topId(), KivraState::STATE_DISCONNECT);
    EXPECT_EQ(root().GetStateCount(), 3);
}

// With 19 screens on the stack the overlay's push is refused and the top screen stays; the refused
// overlay must then be deleted by the screen base, since a refused screen stays with its caller.
TEST_F(ScreenBaseTest, RefusedDisconnectOverlayIsNotLeaked)
{
    for (int i = 2; i <= 19; ++i)
        push(KivraState::STATE_MENU);
    KivraState* top = root().GetCurState();
    for (int i = 0; i < 3; ++i)
        top->OnNetworkError();
    root().Update();
    EXPECT_EQ(root().GetCurState(), top);
    // LeakSanitizer checks that the refused overlay went.
}

// The invitation overlay is created and held by the root at once, but it is pushed only on an
// Update where the top screen's IsProcess returns false.
TEST_F(ScreenBaseTest, InvitationIsQueuedOnOneOverlayPushedOnceTheTopIsFree)
{
    ProbeScreen* busy = push(KivraState::STATE_MENU);
    busy->busy = true;
    busy->OnChatRoomInvitation("room1@conf", "bob@chat.example/res", "join", "secret", nullptr);
    KivraStateChatInvitation* overlay = root().GetChatInvitationState();
    ASSERT_NE(overlay, nullptr);
    root().Update();
    EXPECT_EQ(topId(), KivraState::STATE_MENU) << "held back while the top screen is busy";

    busy->busy = false;
    root().Update();
    EXPECT_EQ(topId(), KivraState::STATE_CHAT_INVITATION);
    const int count = root().GetStateCount();
    // A second invitation goes to the same overlay, which is not pushed again.
    overlay->OnChatRoomInvitation("room2@conf", "carol@chat.example", "", "", "Carol C");
    root().Update();
    EXPECT_EQ(root().GetStateCount(), count);
    ASSERT_EQ(overlay->GetInvitations().size(), 2u);
    // With no display name given, the invitation shows the part of the sender's address before
    // '@'; a given display name such as "Carol C" is used as it stands.
    EXPECT_EQ(overlay->GetInvitations()[0].name, "bob");
    EXPECT_EQ(overlay->GetInvitations()[1].name, "Carol C");

    // The overlay clears the root's hold on it when it goes.
    root().PopKivraState(false);
    // Deleting the overlay on this Update also clears the root's pointer to it.
    root().Update();
    EXPECT_EQ(root().GetChatInvitationState(), nullptr);
}

TEST_F(ScreenBaseTest, InvitationPopsTheEditScreenAndIsDroppedOnTheLoginScreen)
{
    // On the login screen an invitation makes no overlay at all.
    root().GetCurState()->OnChatRoomInvitation("r@conf", "bob@x", "", "", "");
    EXPECT_EQ(root().GetChatInvitationState(), nullptr);

    push(KivraState::STATE_MENU);
    ProbeScreen* edit = push(KivraState::STATE_EDIT, "edit");
    edit->OnChatRoomInvitation("r@conf", "bob@x", "", "", "");
    ASSERT_NE(root().GetChatInvitationState(), nullptr);
    root().Update();
    EXPECT_TRUE(std::find(m_log.begin(), m_log.end(), "edit.deleted") != m_log.end());
    EXPECT_EQ(topId(), KivraState::STATE_CHAT_INVITATION);
}

// Unknown error codes fall back to string 136. Countries run from 1 to 83, so 0 and 84 give an
// empty code, and an unknown or null code maps to 1. CheckInput accepts letters, digits,
// underscores and the empty string but refuses '-'; CheckEmail refuses a space.
TEST_F(ScreenBaseTest, TextsAndTables)
{
    EXPECT_STREQ(KivraState::GetErrorString(41), kivra::GetString(137, -1));
    EXPECT_STREQ(KivraState::GetErrorString(1005), kivra::GetString(244, -1));
    EXPECT_STREQ(KivraState::GetErrorString(12345), kivra::GetString(136, -1));
    EXPECT_STREQ(KivraState::IndexToCountry(1), "US");
    EXPECT_STREQ(KivraState::IndexToCountry(83), "VE");
    EXPECT_STREQ(KivraState::IndexToCountry(0), "");
    EXPECT_STREQ(KivraState::IndexToCountry(84), "");
    EXPECT_EQ(KivraState::CountryToIndex("FR"), 19);
    EXPECT_EQ(KivraState::CountryToIndex("XX"), 1);
    EXPECT_EQ(KivraState::CountryToIndex(nullptr), 1);
    EXPECT_TRUE(KivraState::CheckInput(""));
    EXPECT_TRUE(KivraState::CheckInput("Angler_07"));
    EXPECT_FALSE(KivraState::CheckInput("an-gler"));
    EXPECT_TRUE(KivraState::CheckEmail("a@b.c"));
    EXPECT_FALSE(KivraState::CheckEmail("a b@c"));
}

TEST_F(ScreenBaseTest, FilesOfTheDocumentsFolder)
{
    // Screens keep their files in a Documents folder inside the fixture's test folder.
    const std::string documents = m_folder.path("Documents");
    ::mkdir(documents.c_str(), 0700);
    const char png[] = "\x89PNG not really";

    // SavePicToLocal lower-cases the name and adds ".png", so "ABC" is stored as abc.png; a load
    // spelled "Abc.PNG" finds the same file.
    ASSERT_TRUE(KivraState::SavePicToLocal("ABC", png, sizeof png));
    EXPECT_EQ(test_support::readBytes(documents + "/abc.png"), std::string(png, sizeof png));
    char* data = nullptr;
    int length = 0;
    ASSERT_TRUE(KivraState::LoadFileFromLocal("Abc.PNG", data, length));
    EXPECT_EQ(std::string(data, static_cast<size_t>(length)), std::string(png, sizeof png));
    delete[] data;

    // An empty or null name gives an allocated empty image that the caller owns, while a missing
    // file gives null.
    std::unique_ptr<kivra::CGLImage> empty(KivraState::LoadPicFromLocal(""));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsNull());
    std::unique_ptr<kivra::CGLImage> none(KivraState::LoadPicFromLocal(nullptr));
    EXPECT_TRUE(none && none->IsNull());
    EXPECT_EQ(KivraState::LoadPicFromLocal("missing"), nullptr);

    // Null data and zero-length data are both refused.
    EXPECT_FALSE(KivraState::SaveFileToLocal("x", nullptr, 3));
    EXPECT_FALSE(KivraState::SaveFileToLocal("x", png, 0));
    // Names from outside that would leave the folder, or make one, name nothing.
    for (const char* name : {"../a", "a/b", "..", "a..b", "", "a b"})
    {
        SCOPED_TRACE(name);
        // Names holding '/', "..", a space, or nothing at all are refused by both save and load.
        EXPECT_FALSE(KivraState::SaveFileToLocal(name, png, sizeof png));
        EXPECT_FALSE(KivraState::LoadFileFromLocal(name, data, length));
    }
    // The expected empty reads show nothing was written above Documents or in a subfolder of it.
    EXPECT_EQ(test_support::readBytes(m_folder.path("a")), "");
    EXPECT_EQ(test_support::readBytes(documents + "/a/b"), "");
    // A path that climbs out and back in is refused even though abc.png exists.
    EXPECT_EQ(KivraState::LoadPicFromLocal("../Documents/abc"), nullptr);
}

} // namespace
