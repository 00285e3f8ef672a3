// The alert view's box: however long its title and message, the box, its texts and its buttons stay
// on the screen the window presents, a landscape one too.
#include "host/AlertView.h"
#include "host/Record.h"
#include "host/ViewPicture.h"
#include "host/ViewRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

class AlertViewTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        host::ViewRoot::reset();
        host::Record::clear();
    }
};

std::string longText(const std::string& word, int words)
{
    std::string text;
    for (int i = 0; i < words; ++i)
        text += (i ? " " : "") + word;
    return text;
}

void expectOnScreen(const host::Rect& frame, const host::Rect& screen, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_GE(frame.y, screen.y);
    EXPECT_LE(frame.y + frame.height, screen.y + screen.height);
    EXPECT_GE(frame.x, screen.x);
    EXPECT_LE(frame.x + frame.width, screen.x + screen.width);
}

} // namespace

TEST_F(AlertViewTest, ALongAlertStaysOnALandscapeScreen)
{
    // The game's alerts have one button; two sit side by side and more are stacked.
    const std::vector<std::vector<std::string>> buttonSets = {{"OK"}, {"Cancel", "OK"}, {"Cancel", "Retry", "OK"}};
    for (const int orientation : {host::kOrientationLandscapeRight, host::kOrientationPortrait})
    {
        host::Record::setStatusBarOrientation(orientation);
        for (const auto& buttons : buttonSets)
        {
            SCOPED_TRACE(std::to_string(orientation) + " with " + std::to_string(buttons.size()) + " buttons");
            const auto alertView =
                std::make_shared<host::AlertView>(longText("Heading", 60), longText("message", 300), buttons, nullptr);
            const host::AlertView& alert = *alertView;
            const host::Rect screen = host::ViewRoot::bounds();
            ASSERT_EQ(screen.width, alert.frame().width);
            for (const auto& view : alert.subviews())
                expectOnScreen(view->frame(), screen, view->kind());
            for (size_t i = 0; i < buttons.size(); ++i)
                expectOnScreen(alert.buttonFrame(int(i)), screen, "button");
        }
    }
}
