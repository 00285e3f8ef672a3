// The client's clock, folders and platform services over the host's recorded services.
#include "KivraUtil.h"
#include "KvrPaths.h"
#include "PictureCodec.h"

#include "host/Clock.h"
#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "host/PhotoLibrary.h"
#include "host/Record.h"
#include "support/PngFile.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

namespace
{

using test_support::TempFolder;

class ClientPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bundle and Documents folders live inside the fixture's temp folder, so tests can
        // compare the paths the client builds with m_folder.path(...).
        host::Folders::setBundle(m_folder.path("bundle"));
        host::Folders::setDocuments(m_folder.path("Documents"));
        // Both global path buffers are emptied so that a path left by an earlier test cannot
        // satisfy this test's checks.
        g_kvrResourcePath[0] = 0;
        g_kvrSavePath[0] = 0;
        // The recorded entries, the photo library and the device facts are reset, so checks on
        // last entries and counts see only this test's calls.
        host::Record::clear();
        host::PhotoLibrary::reset();
        host::DeviceFacts::reset();
    }
    void TearDown() override
    {
        // The clock goes back to monotonic time, because tests that switch to virtual time would
        // otherwise leave it frozen for the next test.
        host::Clock::useMonotonic();
        host::Folders::setBundle("");
        host::Folders::setDocuments("");
        host::Record::clear();
        host::PhotoLibrary::reset();
        host::DeviceFacts::reset();
        // g_kvrWindow may point at a ClientPhotoTest member, which is destroyed with the fixture,
        // so it is cleared here.
        g_kvrWindow = nullptr;
    }

    TempFolder m_folder;
};

TEST_F(ClientPlatformTest, SavePathFillsBothPaths)
{
    char path[512];
    // A single save-path call is expected to fill g_kvrSavePath with the Documents folder and
    // g_kvrResourcePath with the bundle folder, each ending in a slash.
    KvrGetSaveFilePath(path, "profile.sav");
    EXPECT_EQ(std::string(path), m_folder.path("Documents") + "/profile.sav");
    EXPECT_EQ(std::string(g_kvrSavePath), m_folder.path("Documents") + "/");
    EXPECT_EQ(std::string(g_kvrResourcePath), m_folder.path("bundle") + "/");
    // Config files are expected to come from the bundle folder, not from Documents.
    KvrGetConfigFilePath(path, "oconf.bar");
    EXPECT_EQ(std::string(path), m_folder.path("bundle") + "/oconf.bar");

    // An 8-byte buffer holds at most 7 characters plus the terminator, so a length of 7 shows the
    // path is cut to the buffer's size.
    char small[8];
    KvrGetConfigFilePath(small, "oconf.bar");
    EXPECT_EQ(std::strlen(small), 7u);
}

TEST_F(ClientPlatformTest, ClockCountsMillisecondsWithoutFallingBack)
{
    // Virtual time starts at 0 µs, so the millisecond clock reads 0.
    host::Clock::useVirtual(0);
    EXPECT_EQ(KvrGetMSTime(), 0u);
    // 65,535,900,000 µs is 65,535,900 ms, and the next 200,000 µs crosses 65,536,000 ms. The
    // difference must still be exactly 200, so the count does not fall back at that point.
    host::Clock::advanceMicros(65535900000ull); // just before 65,536 s
    const uint32_t before = KvrGetMSTime();
    host::Clock::advanceMicros(200000);
    EXPECT_EQ(KvrGetMSTime() - before, 200u);
    // 24 days is 2,073,600,000 ms, below 2^31 = 2,147,483,648, so the value must stay under 2^31
    // and be positive when read as a signed 32-bit number.
    host::Clock::useVirtual(24ull * 24 * 3600 * 1000000); // 24 days
    EXPECT_LT(KvrGetMSTime(), 1u << 31);
    EXPECT_GT(static_cast<int32_t>(KvrGetMSTime()), 0);

    // The monotonic clock must also stay under 2^31, and a 2 ms sleep must move it forward by at
    // least 2.
    host::Clock::useMonotonic();
    const uint32_t a = KvrGetMSTime();
    EXPECT_LT(a, 1u << 31);
    host::Clock::sleepMillis(2);
    EXPECT_GE(KvrGetMSTime(), a + 2);
}

TEST_F(ClientPlatformTest, CountryAndIdentity)
{
    struct Case
    {
        const char* country;
        const char* expected;
    };
    // "FR" is kept as it is, an empty country gives "US", and "419" is cut to its first two
    // characters, "41".
    for (const Case& c : {Case{"FR", "FR"}, Case{"", "US"}, Case{"419", "41"}})
    {
        host::DeviceFacts::setCountry(c.country);
        // kvr_country is preset to "XX" so that a result left from the previous case cannot pass.
        std::strcpy(kvr_country, "XX");
        checkLocal();
        EXPECT_STREQ(kvr_country, c.expected) << c.country;
    }

    char id[64];
    // The identifier must equal the device's 40-character identifier. With an 8-byte buffer and
    // its size, only the first 7 characters and the terminator are written.
    KvrGetUDID(id);
    EXPECT_EQ(std::string(id), host::DeviceFacts::uniqueIdentifier());
    EXPECT_EQ(std::strlen(id), 40u);
    char shortId[8];
    KvrGetUDID(shortId, sizeof(shortId));
    EXPECT_EQ(std::string(shortId), std::string(id, 7));

    // isFW3 is expected false for "2.2.1" and true for "3.0" and for "6.1.0-18-amd64", so any
    // major version from 3 up counts, and text after the numbers is accepted.
    host::DeviceFacts::setOSVersion("2.2.1");
    EXPECT_FALSE(isFW3());
    host::DeviceFacts::setOSVersion("3.0");
    EXPECT_TRUE(isFW3());
    host::DeviceFacts::setOSVersion("6.1.0-18-amd64");
    EXPECT_TRUE(isFW3());
}

TEST_F(ClientPlatformTest, OrientationsFollowTheClient)
{
    // The host starts at 1 and setStatusBarOrientation makes it 3. kvrSetOrientation(1) sets
    // kvr_isLandscapeRight and gives 4, kvrSetOrientation(0) gives 3 again, and
    // resetStatusBarOrientation brings back 1.
    host::Record::setStatusBarOrientation(1);
    setStatusBarOrientation();
    EXPECT_EQ(host::Record::statusBarOrientation(), 3);
    kvrSetOrientation(1);
    EXPECT_EQ(kvr_isLandscapeRight, 1);
    EXPECT_EQ(host::Record::statusBarOrientation(), 4);
    kvrSetOrientation(0);
    EXPECT_EQ(kvr_isLandscapeRight, 0);
    EXPECT_EQ(host::Record::statusBarOrientation(), 3);
    resetStatusBarOrientation();
    EXPECT_EQ(host::Record::statusBarOrientation(), 1);
}

TEST_F(ClientPlatformTest, IndicatorIsShownOverTheViewAndRemoved)
{
    int view = 0;
    // Showing the indicator must create an animating 40×40 indicator at (140, 220) and turn off
    // user interaction. Hiding it must remove the indicator and turn interaction back on.
    DisplayIndicator(&view, true);
    host::ActivityIndicatorState state = host::Record::activityIndicator();
    EXPECT_TRUE(state.exists);
    EXPECT_TRUE(state.animating);
    EXPECT_EQ((std::array<float, 4>{state.x, state.y, state.width, state.height}),
              (std::array<float, 4>{140, 220, 40, 40}));
    EXPECT_FALSE(host::Record::userInteractionEnabled());
    DisplayIndicator(&view, false);
    EXPECT_FALSE(host::Record::activityIndicator().exists);
    EXPECT_TRUE(host::Record::userInteractionEnabled());
    // changeIconBadgeNumber is expected to return the number it was given.
    EXPECT_EQ(changeIconBadgeNumber(7), 7);
}

TEST_F(ClientPlatformTest, OnlyWebLinksAreOpenedAndNothingRuns)
{
    // The working directory is the temp folder, so if the "; touch x" link were run as a shell
    // command, the file x would appear there, and the last check looks for it.
    test_support::ScopedWorkingDirectory inFolder(m_folder.root());
    struct Case
    {
        const char* url;
        bool opened;
    };
    // Only http and https links may open; ftp, javascript and a link containing "; " are refused.
    // Each answer is recorded under "open-url" or "refused-url" with the link as its detail.
    const Case cases[] = {
        {"https://example.com/help", true}, {"http://example.com/a?b=c", true},       {"ftp://example.com/file", false},
        {"javascript:alert(1)", false},     {"http://example.com/a; touch x", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KvrGoToLink(c.url), c.opened) << c.url;
        const auto entries = host::Record::entries(c.opened ? "open-url" : "refused-url");
        // ASSERT ends the test before back() could be called on an empty list.
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back().detail, c.url);
    }
    // access returns nonzero when x does not exist, which shows that no refused link ran anything.
    EXPECT_NE(access(m_folder.path("x").c_str(), F_OK), 0);
}

// ShowPhotoLibrary receives the addresses of these globals, and they outlive each fixture, so
// ClientPhotoTest resets them in SetUp.
unsigned char* g_picture = nullptr;
int g_pictureLength = 0;
int g_callbacks = 0;

// pictureArrived only counts calls, which lets tests check how many pictures were delivered.
void pictureArrived()
{
    ++g_callbacks;
}

class ClientPhotoTest : public ClientPlatformTest
{
protected:
    void SetUp() override
    {
        ClientPlatformTest::SetUp();
        g_picture = nullptr;
        g_pictureLength = 0;
        g_callbacks = 0;
        // The picker needs a window to show over; the base TearDown clears this pointer again.
        g_kvrWindow = &m_window;
        // OS "3.1" counts as version 3 or later for isFW3. Orientation 3 is the value every picker
        // test expects to find again once the picker closes.
        host::DeviceFacts::setOSVersion("3.1");
        host::Record::setStatusBarOrientation(3);
    }
    void TearDown() override
    {
        // delete[] on nullptr does nothing, so this also works when no picture arrived.
        delete[] g_picture;
        ClientPlatformTest::TearDown();
    }

    //! A picture file made by ImageMagick.
    std::string makePhoto(const std::string& magick, const std::string& name)
    {
        const std::string path = m_folder.path(name);
        // The path is quoted for the shell, and convert chooses the output format from the file's
        // extension, so "photo.jpg" gives a JPEG.
        EXPECT_EQ(test_support::runCommand("convert " + magick + " '" + path + "'"), 0);
        return path;
    }

    int m_window = 0;
};

TEST_F(ClientPhotoTest, PickedPhotoArrivesAs64By64Png)
{
    // A PNG source and a JPEG source must both arrive as a 64×64 PNG.
    for (const char* name : {"photo.png", "photo.jpg"})
    {
        SCOPED_TRACE(name);
        // The previous format's picture is freed and the count is cleared, so each format is
        // checked from scratch.
        delete[] g_picture;
        g_picture = nullptr;
        g_callbacks = 0;
        host::PhotoLibrary::setPicture(makePhoto("-size 200x100 gradient:red-blue", name));
        // While the picker shows, the status bar is at 1 and the game view is hidden. A single
        // answerPending must deliver one callback, restore orientation 3, show the game view and
        // drop the picker.
        ShowPhotoLibrary(&g_picture, &g_pictureLength, pictureArrived);
        EXPECT_EQ(host::Record::statusBarOrientation(), 1);
        EXPECT_TRUE(KivraUtil::IsGameViewHidden());
        EXPECT_EQ(g_callbacks, 0); // the answer comes at the next frame
        EXPECT_EQ(host::PhotoLibrary::answerPending(), 1);
        EXPECT_EQ(g_callbacks, 1);
        EXPECT_EQ(host::Record::statusBarOrientation(), 3);
        EXPECT_FALSE(KivraUtil::IsGameViewHidden());
        EXPECT_FALSE(KivraUtil::HasPicker());
        ASSERT_NE(g_picture, nullptr);

        // The bytes are written to a file so that pngcheck and ReadPngRgb can check them as a real
        // PNG.
        const std::string avatar = m_folder.path("avatar.png");
        test_support::writeBytes(avatar, std::string(reinterpret_cast<char*>(g_picture), size_t(g_pictureLength)));
        EXPECT_EQ(test_support::runCommand("pngcheck -q '" + avatar + "'"), 0);
        EXPECT_NE(test_support::commandOutput("pngcheck '" + avatar + "'").find("64x64"), std::string::npos);
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(test_support::ReadPngRgb(avatar, width, height, rgb));
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 64);
        // Upright: the gradient runs from red at the top to blue at the bottom.
        EXPECT_GT(rgb[0], 200);
        EXPECT_LT(rgb[2], 50);
        // Rows are 64 pixels of 3 bytes each, so 63 * 64 * 3 = 12,096 is the red byte of the
        // bottom row's first pixel, and +2 is its blue byte.
        EXPECT_GT(rgb[63 * 64 * 3 + 2], 200);
        EXPECT_LT(rgb[63 * 64 * 3], 50);
    }
    // The library's last entry names the last file picked, which is the JPEG.
    EXPECT_EQ(host::PhotoLibrary::entries().back(), "picked " + m_folder.path("photo.jpg"));
}

TEST_F(ClientPhotoTest, CancelledPickerCallsNothing)
{
    host::PhotoLibrary::setPicture(makePhoto("-size 20x20 xc:red", "photo.png"));
    // With setPicks(false) the first answerPending handles the cancellation. The second finds
    // nothing pending, no callback runs, and g_picture stays null.
    host::PhotoLibrary::setPicks(false);
    ShowPhotoLibrary(&g_picture, &g_pictureLength, pictureArrived);
    EXPECT_EQ(host::Record::statusBarOrientation(), 1);
    EXPECT_EQ(host::PhotoLibrary::answerPending(), 1);
    EXPECT_EQ(host::PhotoLibrary::answerPending(), 0);
    EXPECT_EQ(g_callbacks, 0);
    EXPECT_EQ(g_picture, nullptr);
    EXPECT_EQ(host::Record::statusBarOrientation(), 3);
    EXPECT_FALSE(KivraUtil::IsGameViewHidden());
    EXPECT_EQ(host::PhotoLibrary::entries(), (std::vector<std::string>{"shown", "cancelled"}));
}

TEST_F(ClientPhotoTest, UnavailableLibraryOrUnusablePictureCallsNothing)
{
    // No library: the picker answers no and the landscape status bar comes back at once.
    ShowPhotoLibrary(&g_picture, &g_pictureLength, pictureArrived);
    // No picture was set, so nothing is showing and orientation 3 is unchanged, and starting the
    // picker directly with a window also fails.
    EXPECT_FALSE(host::PhotoLibrary::isShowing());
    EXPECT_EQ(host::Record::statusBarOrientation(), 3);
    EXPECT_FALSE(KivraUtil::startPhotoLibraryPiker(&m_window));

    // No window.
    host::PhotoLibrary::setPicture(makePhoto("-size 20x20 xc:red", "photo.png"));
    // Even with a picture set, a null window must be refused.
    EXPECT_FALSE(KivraUtil::startPhotoLibraryPiker(nullptr));

    // A picked file that is missing or not a picture.
    test_support::writeBytes(m_folder.path("text.png"), "not a picture");
    // A missing file and a text file named .png are each answered once and bring orientation 3
    // back, but neither may reach the callback or fill g_picture.
    for (const char* name : {"missing.png", "text.png"})
    {
        host::PhotoLibrary::setPicture(m_folder.path(name));
        ShowPhotoLibrary(&g_picture, &g_pictureLength, pictureArrived);
        EXPECT_EQ(host::PhotoLibrary::answerPending(), 1);
        EXPECT_EQ(host::Record::statusBarOrientation(), 3);
    }
    EXPECT_EQ(g_callbacks, 0);
    EXPECT_EQ(g_picture, nullptr);
}

TEST_F(ClientPhotoTest, PicturesAsPngAndJpegBytes)
{
    const std::string bytes = test_support::readBytes(makePhoto("-size 30x20 xc:lime", "photo.png"));
    // Decode hands over an image reference, which drop() releases after the conversion.
    irr::video::IImage* picture = kivra::picture::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_NE(picture, nullptr);
    // UIImageToJPEGBuffer is expected to replace *buffer with a new array and set length; that
    // array is freed with delete[] below.
    unsigned char* buffer = new unsigned char[4]; // freed by the JPEG form
    int length = 0;
    EXPECT_TRUE(KivraUtil::UIImageToJPEGBuffer(picture, &buffer, &length));
    picture->drop();
    ASSERT_NE(buffer, nullptr);
    const std::string jpeg = m_folder.path("out.jpg");
    test_support::writeBytes(jpeg, std::string(reinterpret_cast<char*>(buffer), size_t(length)));
    delete[] buffer;
    // identify prints the format and size, so the JPEG must keep the source's 30×20 size.
    EXPECT_EQ(test_support::commandOutput("identify -format '%m %wx%h' '" + jpeg + "'"), "JPEG 30x20");
}

} // namespace
