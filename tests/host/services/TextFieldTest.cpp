// The keyboard's text field: input only while it has the keyboard, the delegate's say over edits,
// and the return key only with text.
#include "host/Record.h"
#include "host/TextField.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace host;

PlatformEvent key(EventKind kind, const std::string& text = "")
{
    PlatformEvent event;
    event.kind = kind;
    event.text = text;
    return event;
}

class TextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Record::clear();
        field.setDelegate(
            [this](const std::string& replacement)
            {
                ++edits;
                replacements.push_back(replacement);
                return allowEdits;
            },
            [this] { ++returns; });
    }
    void TearDown() override { Record::clear(); }

    TextField field;
    int edits = 0;
    std::vector<std::string> replacements;
    int returns = 0;
    bool allowEdits = true;
};

TEST_F(TextFieldTest, TakesInputOnlyWithTheKeyboard)
{
    EXPECT_FALSE(field.handle(key(EventKind::Text, "A")));
    EXPECT_EQ(field.text(), "");
    field.becomeFirstResponder();
    field.becomeFirstResponder();
    EXPECT_TRUE(Record::keyboardVisible());
    EXPECT_TRUE(field.handle(key(EventKind::Text, "Ax")));
    EXPECT_TRUE(field.handle(key(EventKind::Text, "B\xC3\xA9")));
    EXPECT_FALSE(field.handle(key(EventKind::ResignActive)));
    EXPECT_EQ(field.text(), "AxB\xC3\xA9");
    EXPECT_EQ(edits, 2);

    // Backspace removes a whole character, however many bytes it has.
    field.handle(key(EventKind::Backspace));
    EXPECT_EQ(field.text(), "AxB");
    field.resignFirstResponder();
    EXPECT_FALSE(Record::keyboardVisible());
    EXPECT_FALSE(field.handle(key(EventKind::Text, "C")));
    EXPECT_EQ(field.text(), "AxB");
    EXPECT_EQ(Record::count("keyboard"), 2u);
}

TEST_F(TextFieldTest, DelegateMayRefuseEdits)
{
    field.becomeFirstResponder();
    field.setText("AB");
    EXPECT_EQ(edits, 0); // setting the text is not an edit
    allowEdits = false;
    field.handle(key(EventKind::Text, "C"));
    field.handle(key(EventKind::Backspace));
    EXPECT_EQ(field.text(), "AB");
    EXPECT_EQ(edits, 2);
    // The delegate sees what an edit adds; a deletion adds nothing.
    EXPECT_EQ(replacements, (std::vector<std::string>{"C", ""}));
}

TEST_F(TextFieldTest, TypedEventsGoToTheFieldWithTheKeyboard)
{
    TextField other;
    EXPECT_FALSE(TextField::sendToFirstResponder(key(EventKind::Text, "a")));
    field.becomeFirstResponder();
    other.becomeFirstResponder();
    EXPECT_FALSE(field.isFirstResponder());
    EXPECT_TRUE(Record::keyboardVisible()) << "the keyboard changed hands and stayed up";
    EXPECT_EQ(Record::count("keyboard"), 1u);
    EXPECT_TRUE(TextField::sendToFirstResponder(key(EventKind::Text, "b")));
    EXPECT_EQ(other.text(), "b");
    EXPECT_EQ(field.text(), "");

    // A field of several lines takes return as a line break; a field that goes lets the keyboard go.
    other.setMultiLine(true);
    TextField::sendToFirstResponder(key(EventKind::Return));
    EXPECT_EQ(other.text(), "b\n");
    {
        TextField last;
        last.becomeFirstResponder();
    }
    EXPECT_EQ(TextField::firstResponder(), nullptr);
    EXPECT_FALSE(Record::keyboardVisible());
}

TEST_F(TextFieldTest, ReturnKeyNeedsText)
{
    field.becomeFirstResponder();
    field.handle(key(EventKind::Return));
    field.handle(key(EventKind::Backspace)); // nothing to delete: no edit
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(edits, 0);
    field.handle(key(EventKind::Text, "x"));
    field.handle(key(EventKind::Return));
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(field.text(), "x"); // the field does not act on return itself
}

} // namespace
