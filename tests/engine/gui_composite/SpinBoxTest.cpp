// The spin box: its text formats (as C's and Python's "%f" and "%.*f" write them), the decimal
// reader, the range, the buttons and Return, and its attributes.
#include "engine/gui_elements/ElementFixture.h"

#include "IGUIButton.h"
#include "IGUIEditBox.h"
#include "gui/CGUISpinBox.h"
#include "io/CAttributes.h"

#include <limits>

namespace elements_test
{
namespace
{
using test_support::GUIEventPlayer;

//! A spin box at (10, 10)-(110, 40); its buttons are 14 wide at the right end.
class SpinBoxTest : public ElementTest
{
protected:
    CGUISpinBox* spinBox(const wchar_t* text = L"0")
    {
        // The parent becomes the box's only owner once the creator's reference is dropped.
        auto* box = new CGUISpinBox(text, env, parent, -1, rect<s32>(10, 10, 110, 40));
        box->drop();
        return box;
    }

    // The press and the release happen at the player's current time.
    void click(s32 x, s32 y) { player.play({{player.now(), press(x, y)}, {player.now(), release(x, y)}}); }
    // The buttons take the right 14 pixels, x 96 to 110; y 15 is in the upper (up) half of 10 to
    // 40 and y 33 is in the lower half.
    void clickUp() { click(103, 15); }
    void clickDown() { click(103, 33); }

    void typeAndReturn(CGUISpinBox* box, const wchar_t* text)
    {
        // Sets the edit box text directly, then focuses it so the Return key goes to it.
        box->getEditBox()->setText(text);
        env->setFocus(box->getEditBox());
        player.post(keyDown(KEY_RETURN));
        player.post(keyUp(KEY_RETURN));
    }
};

TEST_F(SpinBoxTest, TextIsWrittenInTheFormatOfTheDecimalPlaces)
{
    CGUISpinBox* box = spinBox(L"7");
    // setText below reformats the same text with the default six places.
    EXPECT_STREQ(L"7", box->getText()) << "the first text is taken as it is";
    box->setText(L"7");
    EXPECT_STREQ(L"7.000000", box->getText());

    box->setDecimalPlaces(2);
    box->setValue(1.25f);
    EXPECT_STREQ(L"1.25", box->getText());
    box->setDecimalPlaces(0);
    // Zero places rounds 1.25 to "1", and the value reads back as 1.
    EXPECT_STREQ(L"1", box->getText());
    EXPECT_EQ(1.f, box->getValue());
    box->setDecimalPlaces(-1);
    // -1 means the default of six places.
    EXPECT_STREQ(L"1.000000", box->getText());
}

TEST_F(SpinBoxTest, TheDecimalReaderTakesAnExponentOnlyAfterAFraction)
{
    CGUISpinBox* box = spinBox();
    // "1e3" reads as 1 because an exponent counts only after a fraction; reading stops at the
    // first other character, so "-2.5x" gives -2.5 and "abc" and "" give 0.
    const std::pair<const wchar_t*, f32> cases[] = {
        {L"1e3", 1.f}, {L"1.5e2", 150.f}, {L".5", 0.5f}, {L"", 0.f}, {L"-2.5x", -2.5f}, {L"abc", 0.f},
    };
    for (const auto& [text, value] : cases)
    {
        box->getEditBox()->setText(text);
        EXPECT_EQ(value, box->getValue()) << text;
    }
}

TEST_F(SpinBoxTest, ButtonsStepWithinTheRangeAndReport)
{
    CGUISpinBox* box = spinBox(L"9");
    box->setRange(0.f, 10.f);
    box->setStepSize(3.f);
    // 9 + 3 = 12 is clamped to 10.
    clickUp();
    EXPECT_STREQ(L"10.000000", box->getText());
    EXPECT_EQ(1u, received(EGUI_EVENT_KIND_SPIN_BOX_CHANGED));
    EXPECT_EQ(0u, received(EGUI_EVENT_KIND_BUTTON_CLICKED)) << "the button's own click goes no further";
    // Going down 10, 7, 4, 1 and then clamped to 0 makes four more reports, five in all.
    for (int i = 0; i < 4; ++i)
        clickDown();
    EXPECT_STREQ(L"0.000000", box->getText());
    EXPECT_EQ(5u, received(EGUI_EVENT_KIND_SPIN_BOX_CHANGED));
}

TEST_F(SpinBoxTest, ReturnKeepsATextInRangeAndClampsOneOutside)
{
    CGUISpinBox* box = spinBox();
    box->setRange(0.f, 10.f);
    // "5abc" reads as 5, which is in range, so the text is kept as typed but a change is still
    // reported.
    typeAndReturn(box, L"5abc");
    EXPECT_STREQ(L"5abc", box->getText());
    EXPECT_EQ(1u, received(EGUI_EVENT_KIND_SPIN_BOX_CHANGED));
    // 50 is clamped to 10 and the text is rewritten.
    typeAndReturn(box, L"50");
    EXPECT_STREQ(L"10.000000", box->getText());
    EXPECT_EQ(2u, received(EGUI_EVENT_KIND_SPIN_BOX_CHANGED));
}

TEST_F(SpinBoxTest, DisabledPassesTheButtonsClicksOn)
{
    CGUISpinBox* box = spinBox(L"4");
    box->setEnabled(false);
    box->getEditBox()->setEnabled(true);
    SEvent click = {};
    click.EventType = EET_GUI_EVENT;
    click.GUIEvent.Kind = EGUI_EVENT_KIND_BUTTON_CLICKED;
    click.GUIEvent.Caller = *box->getChildren().begin(); // the down button
    // While the box is disabled, the click does not change the value and goes on to the parent as
    // a button click.
    box->OnEvent(click);
    EXPECT_STREQ(L"4", box->getText());
    EXPECT_EQ(1u, received(EGUI_EVENT_KIND_BUTTON_CLICKED));
    EXPECT_EQ(0u, received(EGUI_EVENT_KIND_SPIN_BOX_CHANGED));
}

TEST_F(SpinBoxTest, ReversedRangeIsSwapped)
{
    CGUISpinBox* box = spinBox(L"20");
    // The ends are swapped, and the value 20 is clamped to the new maximum of 10.
    box->setRange(10.f, 0.f);
    EXPECT_EQ(0.f, box->getMin());
    EXPECT_EQ(10.f, box->getMax());
    EXPECT_STREQ(L"10.000000", box->getText());
}

TEST_F(SpinBoxTest, ARangeEndThatCannotBeWrittenExactlyEndsTheCheck)
{
    // 0.3 written with no places reads back as 0, below the range: written once, not again and again.
    CGUISpinBox* box = spinBox(L"0");
    box->setDecimalPlaces(0);
    box->setRange(0.3f, 10.f);
    EXPECT_STREQ(L"0", box->getText());
    // Beyond 32 bits the reader saturates, so 5e9 reads back below itself.
    box->setRange(5e9f, 6e9f);
    // The value 0 is clamped up to the new minimum and written with no decimal places.
    EXPECT_STREQ(L"5000000000", box->getText());
}

TEST_F(SpinBoxTest, DecimalPlacesAreKeptToWhatTheTextCanHold)
{
    CGUISpinBox* box = spinBox();
    // Any count below -1 acts as -1, the default six places.
    box->setDecimalPlaces(-5);
    box->setValue(7.f);
    EXPECT_STREQ(L"7.000000", box->getText()) << "below -1 counts as the default";

    box->setDecimalPlaces(1000);
    box->setValue(std::numeric_limits<f32>::lowest());
    const std::wstring text = box->getText();
    // The places are cut so the text of the lowest float is 98 characters: 40 for the sign and
    // digits, one for the point and 57 places.
    EXPECT_EQ(98u, text.size());
    EXPECT_EQ(L"-340282346638528859811704183484516925440.", text.substr(0, 41));

    box->setDecimalPlaces(2);
    // A small count after the large one is used as given.
    box->setValue(1.5f);
    EXPECT_STREQ(L"1.50", box->getText());
}

TEST_F(SpinBoxTest, AttributesRoundTrip)
{
    CGUISpinBox* box = spinBox(L"3");
    box->setRange(-2.f, 8.f);
    box->setStepSize(0.5f);
    box->setDecimalPlaces(1);
    auto* attributes = new io::CAttributes();
    box->serializeAttributes(attributes);
    // The caption is stored in the format of one decimal place.
    EXPECT_STREQ(L"3.0", attributes->getAttributeAsStringW("Caption").c_str());

    CGUISpinBox* copy = spinBox();
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(-2.f, copy->getMin());
    EXPECT_EQ(8.f, copy->getMax());
    EXPECT_EQ(0.5f, copy->getStepSize());
    // The copy's text comes from the stored caption, keeping its one place.
    EXPECT_STREQ(L"3.0", copy->getText());
    attributes->drop();
}
} // namespace
} // namespace elements_test
