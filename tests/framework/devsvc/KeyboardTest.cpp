// The on-screen keyboard over the hidden text field: the allowed-character filter, the length
// limit, the listener, showing and hiding, and the return key. The fixture plays the view: it
// notes the field's edits and runs the keyboard's OnTextChanged at the next frame.
#include "ApplicationShell.h"
#include "CKeyboard.h"

#include "host/PlatformEvents.h"
#include "host/Record.h"
#include "host/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the text at the moment of each change, so a test can check what the listener saw against
// the final text.
struct CountingListener : IKeyboardListener
{
    int changes = 0;
    int enters = 0;
    std::string textSeen;
    void OnTextChanged() override
    {
        ++changes;
        textSeen = CKeyboard::GetInstance()->GetText().c_str();
    }
    void OnEnterPressed() override { ++enters; }
};

class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Record::clear();
        // The global field must exist before the keyboard works with it. Its edit delegate only
        // raises m_textChanged and returns true. The keyboard reacts later, in frame(), the way a
        // view would at its next frame.
        g_keyboardTextField = new host::TextField();
        g_keyboardTextField->setDelegate(
            [this](const std::string&)
            {
                m_textChanged = true;
                return true;
            },
            []() { CKeyboard::GetInstance()->OnEnterPressed(); });
        keyboard = CKeyboard::GetInstance();
    }

    void TearDown() override
    {
        // The keyboard is deleted before the field it was attached to.
        delete CKeyboard::s_instance;
        delete g_keyboardTextField;
        g_keyboardTextField = nullptr;
        host::Record::clear();
    }

    void press(host::EventKind kind, const std::string& text = "")
    {
        host::PlatformEvent event;
        event.kind = kind;
        event.text = text;
        g_keyboardTextField->handle(event);
    }

    // Each key as the platform sends it, then the view's next frame.
    void type(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys)
            press(host::EventKind::Text, key);
        frame();
    }

    // However many edits arrived, OnTextChanged runs at most once per frame. That is why each case
    // expects exactly one change.
    void frame()
    {
        if (!m_textChanged)
            return;
        m_textChanged = false;
        keyboard->OnTextChanged();
    }

    std::string text() { return keyboard->GetText().c_str(); }

    CKeyboard* keyboard = nullptr;
    bool m_textChanged = false;
};

TEST_F(KeyboardTest, FiltersAndCutsTheTypedTextBeforeTheListenerSeesIt)
{
    struct Case
    {
        const char* allowed;
        int maxLength;
        std::vector<std::string> keys;
        std::string expected;
    };
    // Filtering comes before the length cut. For example, "1a2b3" with digits allowed keeps "123",
    // and the limit of 2 then leaves "12". With no limit (-1), a filtered text is still cut to
    // 1023 bytes.
    const Case cases[] = {
        {"ABC", -1, {"A", "x", "B", "y"}, "AB"},
        {"", 3, {"a", "b", "c", "d"}, "abc"},
        {"", -1, {"free ", "text"}, "free text"},
        {"0123456789", 2, {"1a2b3"}, "12"},
        {"\xC3\xA9"
         "a",
         -1,
         {"a\xC3\xA9"
          "e\xC3\xA8"},
         "a\xC3\xA9"},                                               // whole characters are tested
        {"", 2, {"\xC3\xA9\xC3\xA8\xC3\xAA"}, "\xC3\xA9\xC3\xA8"},   // and counted
        {"x", -1, {std::string(2000, 'x')}, std::string(1023, 'x')}, // a filtered text keeps 1023 bytes
    };
    for (const Case& entry : cases)
    {
        CountingListener listener;
        // The keyboard instance is shared by every case, so its text, filter, limit and listener
        // are reset each time.
        keyboard->SetText("");
        keyboard->SetAllowedCharacters(entry.allowed);
        keyboard->SetMaxLength(entry.maxLength);
        keyboard->SetListener(&listener);
        keyboard->SetEnabled(true);

        type(entry.keys);
        EXPECT_EQ(entry.expected, text()) << entry.allowed << " " << entry.maxLength;
        EXPECT_EQ(1, listener.changes) << "told once, at the frame after the edits";
        EXPECT_EQ(entry.expected, listener.textSeen);
        // The listener lives only for this iteration, so it is detached before it is destroyed.
        keyboard->SetListener(nullptr);
    }
}

TEST_F(KeyboardTest, ShowsOnceHidesAndLaysOutAgainOnlyWhenShown)
{
    // A hidden keyboard records nothing on reorientation. A shown one is hidden and shown again,
    // which adds "hidden", "shown" after the first "shown".
    keyboard->ResetOrientation();
    EXPECT_EQ(0u, host::Record::count("keyboard")) << "nothing while hidden";

    keyboard->SetEnabled(true);
    // Enabling twice records a single "shown".
    keyboard->SetEnabled(true);
    EXPECT_TRUE(keyboard->GetEnabled());
    EXPECT_TRUE(g_keyboardTextField->isFirstResponder());
    EXPECT_EQ(1u, host::Record::count("keyboard"));

    keyboard->ResetOrientation();
    std::vector<std::string> details;
    for (const host::RecordEntry& entry : host::Record::entries("keyboard"))
        details.push_back(entry.detail);
    EXPECT_EQ((std::vector<std::string>{"shown", "hidden", "shown"}), details);

    keyboard->SetEnabled(false);
    EXPECT_FALSE(host::Record::keyboardVisible());
    // Once the keyboard is hidden, typed keys never reach its text.
    type({"late"});
    EXPECT_EQ("", text()) << "a hidden keyboard types nothing";
}

TEST_F(KeyboardTest, TheReturnKeyReachesTheListenerWhenThereIsOne)
{
    keyboard->SetEnabled(true);
    type({"name"});
    press(host::EventKind::Return); // no listener: nothing happens

    CountingListener listener;
    keyboard->SetListener(&listener);
    press(host::EventKind::Return);
    EXPECT_EQ(1, listener.enters);
    EXPECT_EQ("name", text()) << "the field does not act on the return key";
}

TEST_F(KeyboardTest, WithoutATextFieldTheTextIsEmpty)
{
    // The field is removed while the keyboard lives, so every text call must cope with a null
    // field and report empty text.
    delete g_keyboardTextField;
    g_keyboardTextField = nullptr;
    keyboard->SetEnabled(true);
    keyboard->SetText("ignored");
    keyboard->SetMaxLength(1);
    keyboard->OnTextChanged();
    EXPECT_EQ("", text());
}
} // namespace
