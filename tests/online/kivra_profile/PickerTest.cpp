// The profile screen's pickers: the country page's paging, arrows and chosen flag; the avatar
// page's downloads (cached pictures, a server error, a time-out), the delete mode, the own photo
// and its upload, and the replace page with ten own avatars.
#include "CGLImage.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "KivraUtil.h"
#include "StringManager.h"

#include "host/Clock.h"
#include "host/PhotoLibrary.h"
#include "online/kivra_profile/ProfileFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using kivra_profile::Profile;

class PickerTest : public kivra_profile::ProfileScreenTest
{
protected:
    void TearDown() override
    {
        host::PhotoLibrary::reset();
        delete[] pPicBuf;
        pPicBuf = nullptr;
        iPicLength = 0;
        isAvatarChanged = false;
        ProfileScreenTest::TearDown();
    }
    //! The avatar list the server gives for these ids (a stock avatar's "s1-a" travels as "s1"
    //! and its suffix "a"); the player's avatar is ids[current].
    void avatarList(const std::vector<std::string>& ids, int current = 0)
    {
        m_avatarReply.clear();
        for (const std::string& id : ids)
        {
            const size_t dash = id[0] == 's' ? id.find('-') : std::string::npos;
            m_avatarReply += (m_avatarReply.empty() ? "" : "|") + id.substr(0, dash) + "^" +
                             (dash == std::string::npos ? "" : id.substr(dash + 1)) + "^0";
        }
        KivraState::m_gl_user->avatarId = ids[static_cast<size_t>(current)];
    }
    //! Caches the picture of avatar id as the device keeps it.
    void cache(const std::string& id)
    {
        ASSERT_TRUE(KivraState::SavePicToLocal(id.c_str(), png().data(), int(png().size())));
    }
    const std::string& png()
    {
        if (m_png.empty())
        {
            EXPECT_EQ(test_support::runCommand("convert -size 64x64 xc:'#2080a0' '" + m_work.path("a.png") + "'"), 0);
            m_png = test_support::readBytes(m_work.path("a.png"));
        }
        return m_png;
    }
    //! Opens the avatar page with the list reply avatarList made.
    void openAvatars()
    {
        // A window for the photo library's picker to show over.
        g_kvrWindow = &m_window;
        m_profile->OnMenuItemClicked(Profile::kAvatarId);
        reply(103, m_avatarReply);
        ASSERT_EQ(m_profile->GetSubState(), Profile::SUB_AVATAR);
    }

    test_support::TempFolder m_work;
    std::string m_avatarReply;
    std::string m_png;
    int m_window = 0;
};

TEST_F(PickerTest, CountryPageSnapsBackFlicksAndStepsOnlyAtRest)
{
    Profile& profile = openProfile();
    profile.OnMenuItemClicked(Profile::kCountryId);
    ASSERT_EQ(profile.GetSubState(), Profile::SUB_COUNTRY);

    // Less than half the visible width (366), resting before the release: back to page 0.
    press(300, 150);
    hold(200, 150);
    frames(1);
    hold(200, 150);
    frames(1);
    release(200, 150);
    settlePicker();
    EXPECT_EQ(profile.GetPage(), 0);
    EXPECT_EQ(profile.GetScrollOffset(), 0);

    // A short flick to the left turns the page.
    press(300, 150);
    frames(1);
    hold(260, 150);
    frames(1);
    release(260, 150);
    EXPECT_EQ(profile.GetPage(), 1);
    // The arrows react only at rest.
    frames(1);
    ASSERT_NE(profile.GetScrollOffset() % 438, 0);
    press(30, 160);
    release(30, 160);
    EXPECT_EQ(profile.GetPage(), 1) << "moving: the left arrow does nothing";
    settlePicker();
    EXPECT_EQ(profile.GetScrollOffset(), -438);
    press(30, 160);
    release(30, 160);
    EXPECT_EQ(profile.GetPage(), 0);
}

TEST_F(PickerTest, ChosenCountryFliesPulsesAndOnlyGoKeepsIt)
{
    Profile& profile = openProfile();
    const int france = profile.GetCountryIndex();
    for (bool go : {false, true})
    {
        SCOPED_TRACE(go ? "go" : "back");
        profile.OnMenuItemClicked(Profile::kCountryId);
        press(57 + 96 + 20, 101 + 78 + 20); // cell 3: country 4
        release(57 + 96 + 20, 101 + 78 + 20);
        EXPECT_TRUE(profile.IsFlying());
        EXPECT_EQ(profile.GetTarget(), 3);
        int flightFrames = 0;
        while (profile.IsFlying() && flightFrames < 50)
        {
            frames(1);
            ++flightFrames;
        }
        EXPECT_LT(flightFrames, 5) << "a third of the way a frame";
        EXPECT_TRUE(profile.IsPulsing());
        EXPECT_EQ(profile.GetSelected(), 4);
        settlePicker();
        EXPECT_EQ(profile.GetTarget(), -1);
        profile.OnMenuItemClicked(go ? KivraState::kGoId : KivraState::kBackId);
        EXPECT_EQ(profile.GetSubState(), Profile::SUB_MAIN);
        EXPECT_EQ(profile.GetCountryIndex(), go ? 4 : france);
    }
}

TEST_F(PickerTest, CachedPicturesNeedNoDownloadAndFailedDownloadsFollowTheirRules)
{
    Profile& profile = openProfile();
    avatarList({"s1-a", "own7", "own8"});
    for (const char* id : {"s1-a", "own7", "own8"})
        cache(id);
    openAvatars();
    settle();
    EXPECT_EQ(sent(), std::vector<int>{103}) << "every picture cached";

    // Nothing cached: a server error gives the empty picture and the next download starts.
    m_root.reset();
    for (const char* id : {"s1-a.png", "own7.png", "own8.png"})
        std::remove(m_folder.path(std::string("Documents/") + id).c_str());
    Profile& again = openProfile();
    avatarList({"s1-a", "own7", "own8"});
    openAvatars();
    settle();
    EXPECT_EQ(sent(), (std::vector<int>{103, 101}));
    fail(101, 5);
    ASSERT_NE(again.GetAvatarPicture(0), nullptr);
    EXPECT_TRUE(again.GetAvatarPicture(0)->IsNull());
    EXPECT_EQ(sent(), (std::vector<int>{103, 101, 101}));
    EXPECT_EQ(again.GetDownloadIndex(), 1);

    // The kit's time-out: the same picture is asked again 18 s later, not before. A picture asked
    // again at once would replace the one given up, which settling alone cannot tell apart from
    // it: wait until the service saw the kit hang up.
    advanceMs(vantor::kRequestTimeoutMs + 1);
    ASSERT_TRUE(pumpUntil([&] { return nothingWaiting(); }));
    settle();
    EXPECT_EQ(sent().size(), 3u);
    closeMessage();
    settle();
    advanceMs(Profile::kDownloadRetryMs - 1);
    settle();
    EXPECT_EQ(sent().size(), 3u);
    advanceMs(1);
    settle();
    EXPECT_EQ(sent().size(), 4u);
    EXPECT_EQ(again.GetDownloadIndex(), 1);
    (void)profile;
}

TEST_F(PickerTest, TwentyOneStillFramesEnterDeleteMode)
{
    Profile& profile = openProfile();
    avatarList({"s1-a", "own7", "own8"}, 1);
    for (const char* id : {"s1-a", "own7", "own8"})
        cache(id);
    openAvatars();
    press(60 + 76 + 20, 101 + 20); // cell 2: avatar "own7"
    for (int i = 0; i < 20; ++i)
    {
        hold(60 + 76 + 20, 101 + 20);
        frames(1);
    }
    EXPECT_FALSE(profile.IsDeleteMode()) << "20 frames";
    hold(60 + 76 + 20, 101 + 20);
    frames(1);
    EXPECT_TRUE(profile.IsDeleteMode());
    release(60 + 76 + 20, 101 + 20);

    // The player's own current avatar (cell 2) and the stock avatar (cell 1) cannot go; own8 can.
    press(60 + 20, 101 + 66 + 20);
    release(60 + 20, 101 + 66 + 20);
    EXPECT_EQ(profile.GetSubState(), Profile::SUB_AVATAR) << "stock avatar";
    press(60 + 76 + 20, 101 + 20);
    release(60 + 76 + 20, 101 + 20);
    EXPECT_EQ(profile.GetSubState(), Profile::SUB_AVATAR) << "current avatar";
    press(60 + 76 + 20, 101 + 66 + 20);
    release(60 + 76 + 20, 101 + 66 + 20);
    ASSERT_EQ(profile.GetSubState(), Profile::SUB_CONFIRM);
    profile.OnMenuItemClicked(CKivraMessageBox::kYesId);
    settle();
    EXPECT_EQ(sent().back(), 102);
    EXPECT_NE(request(102).find("own8"), std::string::npos) << request(102);
}

TEST_F(PickerTest, PickedPhotoIsUploadedAsA64PixelPng)
{
    ASSERT_EQ(test_support::runCommand("convert -size 200x120 xc:'#60a020' '" + m_work.path("photo.png") + "'"), 0);
    host::PhotoLibrary::setPicture(m_work.path("photo.png"));
    Profile& profile = openProfile();
    avatarList({"s1-a"});
    cache("s1-a");
    openAvatars();
    press(60 + 20, 101 + 20); // cell 0: the photo library
    release(60 + 20, 101 + 20);
    frames(2);
    ASSERT_EQ(profile.GetSubState(), Profile::SUB_MESSAGE);
    closeMessage();
    settle();
    EXPECT_EQ(sent().back(), 71);
    const std::string upload = request(71);
    for (const auto& r : s_service->requests())
    {
        if (r.decoded.rfind("f|71|", 0) == 0)
        {
            EXPECT_EQ(r.raw.rfind("POST ", 0), 0u) << "the photo goes by POST";
        }
    }
    const size_t quote = upload.find('"');
    ASSERT_NE(quote, std::string::npos) << upload;
    std::string encoded = upload.substr(quote + 1);
    encoded = encoded.substr(0, encoded.find('|'));
    test_support::writeBytes(m_work.path("upload.b64"), encoded);
    ASSERT_EQ(test_support::runCommand("python3 -c \"import base64,sys; open(sys.argv[2],'wb').write(base64.b64decode("
                                       "open(sys.argv[1]).read(), validate=True))\" '" +
                                       m_work.path("upload.b64") + "' '" + m_work.path("upload.png") + "'"),
              0);
    EXPECT_EQ(test_support::runCommand("pngcheck -q '" + m_work.path("upload.png") + "'"), 0);
    EXPECT_EQ(
        test_support::runCommand("test \"$(identify -format %wx%h '" + m_work.path("upload.png") + "')\" = 64x64"), 0);
    reply(71, "");
    EXPECT_EQ(sent().back(), 103) << "the list is read again";
}

TEST_F(PickerTest, TenOwnAvatarsAskToReplaceOneFirst)
{
    ASSERT_EQ(test_support::runCommand("convert -size 64x64 xc:'#60a020' '" + m_work.path("photo.png") + "'"), 0);
    host::PhotoLibrary::setPicture(m_work.path("photo.png"));
    Profile& profile = openProfile();
    std::vector<std::string> ids = {"s1-a"};
    for (int i = 0; i < 10; ++i)
        ids.push_back("own" + std::to_string(i));
    avatarList(ids, 1); // the player's avatar is own0, shown in the preview
    for (const std::string& id : ids)
        cache(id);
    openAvatars();
    press(60 + 20, 101 + 20);
    release(60 + 20, 101 + 20);
    frames(2);
    ASSERT_EQ(profile.GetSubState(), Profile::SUB_CONFIRM);
    EXPECT_STREQ(profile.GetMessageBox()->GetText(), kivra::GetString(215, -1));
    profile.OnMenuItemClicked(CKivraMessageBox::kYesId);
    ASSERT_EQ(profile.GetSubState(), Profile::SUB_REPLACE);
    // The back button's corner does nothing here; slot 3 (second column, lower row) shows own4.
    press(30, 290);
    release(30, 290);
    EXPECT_EQ(profile.GetSubState(), Profile::SUB_REPLACE);
    press(60 + 78 + 10, 100 + 66 + 10);
    release(60 + 78 + 10, 100 + 66 + 10);
    settle();
    EXPECT_NE(request(102).find("own4"), std::string::npos) << request(102);
    reply(102, "");
    EXPECT_EQ(sent().back(), 71) << "the photo goes after the deletion";
    reply(71, "");
    EXPECT_EQ(sent(), (std::vector<int>{103, 102, 71, 103}));
}

} // namespace
