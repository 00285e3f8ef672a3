// The text input controller and the text edit screen: the byte limit, whole characters, OK and
// back, a turn, secure entry, and the screen driven through the open client.
#include "KivraMenu.h"
#include "KivraUtil.h"
#include "KivraViewController.h"
#include "NEW_STYLE_Game/KivraStateEdit.h"

#include "host/Record.h"
#include "online/kivra_root/RootFixture.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace
{

using kivra_root::ClientRootTest;
using kivra_root::ProbeScreen;

host::PlatformEvent typed(host::EventKind kind, const std::string& text = "")
{
    host::PlatformEvent event;
    event.kind = kind;
    event.text = text;
    return event;
}

void type(const std::string& text)
{
    // Goes to whichever field is first responder at the time.
    host::TextField::sendToFirstResponder(typed(host::EventKind::Text, text));
}

class TextInputTest : public ::testing::Test
{
protected:
    // Records are cleared on both ends, so one test's records never show in another's checks.
    void SetUp() override { host::Record::clear(); }
    void TearDown() override
    {
        kvr_isLandscapeRight = 0;
        host::Record::clear();
    }
};

TEST_F(TextInputTest, ByteLimitRefusesTypingButNotDeleting)
{
    char buffer[16] = "fourteen_chars";
    // A 15-byte limit on a 16-byte buffer that already holds 14 bytes.
    KivraViewController controller(buffer, 15, false, false, 280, 240);
    controller.myInit();
    ASSERT_TRUE(controller.GetField()->isFirstResponder());
    EXPECT_EQ(controller.GetField()->text(), "fourteen_chars");
    type("x");
    // "x" makes 15 bytes, so "y" is refused.
    type("y"); // the sixteenth byte
    EXPECT_EQ(controller.GetField()->text(), "fourteen_charsx");
    // The two-byte character is refused at 15 bytes as well.
    type("\xC3\xA9"); // two bytes over the limit as well
    host::TextField::sendToFirstResponder(typed(host::EventKind::Backspace));
    // Two deletions remove "x" and "s", leaving 13 bytes. The two-byte character then fits exactly
    // at 15.
    host::TextField::sendToFirstResponder(typed(host::EventKind::Backspace));
    EXPECT_EQ(controller.GetField()->text(), "fourteen_char");
    type("\xC3\xA9");
    EXPECT_EQ(controller.GetField()->text(), "fourteen_char\xC3\xA9");
    // OK copies the field into the buffer and gives up the keyboard.
    controller.clickOK();
    EXPECT_STREQ(buffer, "fourteen_char\xC3\xA9");
    EXPECT_FALSE(controller.GetField()->isFirstResponder());
}

TEST_F(TextInputTest, OkCopiesWholeCharactersWithinTheLimitAndBackKeepsTheBuffer)
{
    struct Case
    {
        const char* what;
        const char* initial;
        const char* edited;
        bool ok;
        const char* result;
    } cases[] = {
        {"a character cut by the limit goes whole", "abc", "abcdefghijklmn\xC3\xA9", true, "abcdefghijklmn"},
        {"a three-byte character too", "", "abcdefghijklm\xE2\x82\xAC", true, "abcdefghijklm"},
        {"an empty editor empties the buffer", "keep", "", true, ""},
        {"back leaves the buffer", "keep", "other", false, "keep"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        char buffer[16] = {};
        std::strcpy(buffer, c.initial);
        KivraViewController controller(buffer, 15, false, false, 280, 240);
        controller.myInit();
        controller.GetField()->setText(c.edited); // as the platform sets it, past the delegate
        c.ok ? controller.clickOK() : controller.clickBack();
        EXPECT_STREQ(buffer, c.result);
        // The field is hidden after OK and after back alike.
        EXPECT_TRUE(controller.GetField()->isHidden());
    }
}

TEST_F(TextInputTest, EditorFollowsTheLandscapeSideAndKeepsTheKeyboard)
{
    struct Case
    {
        bool multiLine;
        float centreX, centreY, height;
        float rightCentreX, rightCentreY;
    } cases[] = {{false, 197, 240, 30, 123, 240}, {true, 200, 240, 80, 120, 240}};
    for (const Case& c : cases)
    {
        kvr_isLandscapeRight = 0;
        char buffer[128] = {};
        KivraViewController controller(buffer, 127, c.multiLine, false, 280, 240);
        // The status bar orientation is set when the controller is built, before myInit.
        EXPECT_EQ(host::Record::statusBarOrientation(), 3);
        controller.myInit();
        const host::TextField::Placement before = controller.GetField()->placement();
        EXPECT_FLOAT_EQ(before.centerX, c.centreX);
        EXPECT_FLOAT_EQ(before.centerY, c.centreY);
        EXPECT_FLOAT_EQ(before.height, c.height);
        EXPECT_GT(before.rotation, 0.0f);

        kvr_isLandscapeRight = 1;
        // Turning moves and re-rotates the field. The field keeps the keyboard and stays first
        // responder.
        controller.onRotateDevice();
        const host::TextField::Placement after = controller.GetField()->placement();
        EXPECT_FLOAT_EQ(after.centerX, c.rightCentreX);
        EXPECT_FLOAT_EQ(after.centerY, c.rightCentreY);
        EXPECT_LT(after.rotation, 0.0f);
        EXPECT_TRUE(controller.GetField()->isFirstResponder());
        EXPECT_TRUE(host::Record::keyboardVisible());
    }
}

TEST_F(TextInputTest, NoRecordHoldsAPassword)
{
    char buffer[16] = {};
    {
        KivraViewController controller(buffer, 15, false, true, 280, 240);
        controller.myInit();
        EXPECT_TRUE(controller.GetField()->isSecureTextEntry());
        type("Hunter2pw");
        controller.clickOK();
    }
    // The controller is destroyed by now, yet the buffer keeps the typed text. Afterwards no
    // record detail may contain the password.
    EXPECT_STREQ(buffer, "Hunter2pw");
    for (const host::RecordEntry& entry : host::Record::entries())
        EXPECT_EQ(entry.detail.find("Hunter2"), std::string::npos) << entry.kind << " " << entry.detail;
}

class EditScreenTest : public ClientRootTest
{
protected:
    //! The landscape screen's pixels inside the edit screen's field after a frame.
    std::vector<std::array<int, 3>> fieldPixels(KivraStateEdit* edit)
    {
        // Clears to black and runs one frame so the field is freshly drawn, then collects its
        // pixels row by row.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        root().Update();
        glFinish();
        const kivra_draw::Picture shown = screen();
        const kivra::_TouchRect r = edit->FieldRect();
        std::vector<std::array<int, 3>> pixels;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                pixels.push_back(shown.at(x, y));
        return pixels;
    }

    //! A tap at a landscape point: down for one frame, up the next, then frames for the click.
    void tap(int x, int y)
    {
        // Home button right: the view's portrait point of landscape (x, y) is (320 - y, x).
        root().handleTouch(static_cast<float>(320 - y), static_cast<float>(x), true);
        root().Update();
        root().handleTouch(static_cast<float>(320 - y), static_cast<float>(x), false);
        // Eight frames let the click run through to its result.
        for (int i = 0; i < 8; ++i)
            root().Update();
    }
};

TEST_F(EditScreenTest, OkWritesTheTypedTextAndBackLeavesIt)
{
    // A probe screen below the editor. It logs "caller.switch" each time it becomes current again.
    ProbeScreen* caller = new ProbeScreen(&root(), m_log, "caller");
    root().PushKivraState(caller);
    struct Case
    {
        int buttonX;
        const char* result;
    } cases[] = {{440, "old text!"}, {45, "old text"}};
    for (const Case& c : cases)
    {
        char title[] = "Name";
        char buffer[16] = "old text";
        root().PushKivraState(new KivraStateEdit(&root(), title, buffer, false, 15, false));
        root().Update();
        EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_EDIT);
        type("!");
        // The base's back button (12, 251) takes no part on this screen.
        tap(40, 280);
        EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_EDIT);
        tap(c.buttonX, 115);
        // Either button pops the edit screen back to the caller and releases the editor.
        EXPECT_EQ(root().GetCurState(), caller);
        EXPECT_STREQ(buffer, c.result);
        EXPECT_EQ(host::TextField::firstResponder(), nullptr) << "the editor went with the screen";
    }
    // One return per case.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "caller.switch"), 2);
}

TEST_F(EditScreenTest, ReturnKeyClosesTheOneLineEditor)
{
    char title[] = "Name";
    char buffer[16] = "";
    root().PushKivraState(new KivraStateEdit(&root(), title, buffer, false, 15, false));
    type("abc");
    // Return on the one-line editor writes the buffer at once. The screen is gone on the next
    // frame.
    host::TextField::sendToFirstResponder(typed(host::EventKind::Return));
    EXPECT_STREQ(buffer, "abc");
    root().Update();
    // With nothing else pushed, the screen below is the login screen.
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_LOGIN);
}

TEST_F(EditScreenTest, TurnMovesTheEditorOnTheNextFrame)
{
    char buffer[128] = "";
    // The chat line form of the edit screen, with no room behind it.
    KivraStateEdit* edit = new KivraStateEdit(&root(), buffer, nullptr);
    root().PushKivraState(edit);
    const float before = edit->GetController()->GetField()->placement().centerX;
    kvr_isLandscapeRight = 1;
    // The turn is only picked up on the next frame. 120 matches the multi-line editor's centre on
    // the other side.
    EXPECT_FLOAT_EQ(edit->GetController()->GetField()->placement().centerX, before);
    root().Update();
    EXPECT_FLOAT_EQ(edit->GetController()->GetField()->placement().centerX, 120.0f);
    EXPECT_NE(before, 120.0f);
}

TEST_F(EditScreenTest, TheFieldShowsWhatIsTypedAndAPasswordAsBullets)
{
    const std::array<int, 3> white = {255, 255, 255};
    auto ink = [&](const std::vector<std::array<int, 3>>& pixels)
    { return std::count_if(pixels.begin(), pixels.end(), [&](const std::array<int, 3>& p) { return p != white; }); };

    struct Case
    {
        bool password;
        const char* first;
        const char* second;
        bool same; // whether the two texts must look alike
    } cases[] = {{false, "abc", "abd", false}, {true, "Hunter2", "Hunter3", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.password ? "password" : "plain");
        char title[] = "Name";
        char buffer[16] = "";
        KivraStateEdit* edit = new KivraStateEdit(&root(), title, buffer, c.password, 15, false);
        root().PushKivraState(edit);
        const kivra::_TouchRect r = edit->FieldRect();
        EXPECT_EQ(r.x, 100);
        EXPECT_EQ(r.y, 108);
        EXPECT_EQ(r.width, 280);
        EXPECT_EQ(r.height, 30);
        EXPECT_EQ(ink(fieldPixels(edit)), 0) << "an empty field is a white box";
        type(c.first);
        const auto first = fieldPixels(edit);
        EXPECT_GT(ink(first), 0);
        host::TextField::sendToFirstResponder(typed(host::EventKind::Backspace));
        // Replaces only the last character, leaving the first part of the text as it was.
        type(std::string(c.second).substr(std::strlen(c.second) - 1));
        EXPECT_EQ(fieldPixels(edit) == first, c.same);
        // Back leaves the screen before the next case pushes a new one.
        tap(45, 115);
    }
}

TEST_F(EditScreenTest, TheTypingEndOfALongChatLineStaysInTheField)
{
    char buffer[128] = "";
    KivraStateEdit* edit = new KivraStateEdit(&root(), buffer, nullptr);
    root().PushKivraState(edit);
    const kivra::_TouchRect r = edit->FieldRect();
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 80);
    // Many lines of words; what is typed last must still change the field.
    for (int i = 0; i < 20; ++i)
        type("word ");
    const auto before = fieldPixels(edit);
    type("WWW");
    EXPECT_NE(fieldPixels(edit), before);
    // The other landscape side places the field on the same landscape points.
    kvr_isLandscapeRight = 1;
    root().Update();
    const kivra::_TouchRect turned = edit->FieldRect();
    // The field keeps its landscape position after a turn.
    EXPECT_EQ(turned.x, r.x);
    EXPECT_EQ(turned.y, r.y);
}

TEST_F(EditScreenTest, AChatLineIsWrittenOnACardThatCoversTheRoomsSideButtons)
{
    ProbeScreen* room = new ProbeScreen(&root(), m_log, "room");
    root().PushKivraState(room);
    char buffer[128] = "";
    KivraStateEdit* edit = new KivraStateEdit(&root(), buffer, room);
    root().PushKivraState(edit);
    const kivra::_TouchRect r = edit->FieldRect();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    root().Update();
    glFinish();
    const kivra_draw::Picture shown = screen();
    // The card's fill and rim colours. The test reads them at x 6 and x 3, above, beside and below
    // the field.
    const std::array<int, 3> card = {20, 62, 108}, edge = {86, 196, 188};
    // The room's side buttons stand left of the field (x 12 to 52), the back button over them.
    for (int y : {r.y - 10, r.y + r.height / 2, r.y + r.height + 10})
    {
        EXPECT_EQ(shown.at(6, y), card) << "at y " << y;
        EXPECT_EQ(shown.at(3, y), edge) << "the card's rim at y " << y;
    }
    // The field has the rim colour just left of it and white just inside it.
    EXPECT_EQ(shown.at(r.x - 1, r.y + r.height / 2), edge) << "the field's rim";
    EXPECT_EQ(shown.at(r.x + 2, r.y + r.height / 2), (std::array<int, 3>{255, 255, 255})) << "the field";
}

TEST_F(EditScreenTest, EditScreenEqualsItsComposedPicture)
{
    char title[] = "Name";
    char buffer[16] = "";
    root().PushKivraState(new KivraStateEdit(&root(), title, buffer, false, 15, false));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    root().Update();
    glFinish();
    const kivra_draw::Picture expected = composedScreen("edit 'Name'");
    // The composed picture must be the full 480-wide landscape screen, so the comparison covers
    // all of it.
    ASSERT_EQ(expected.width, 480);
    expectShows(screen(), expected, 0, 0);
}

} // namespace
