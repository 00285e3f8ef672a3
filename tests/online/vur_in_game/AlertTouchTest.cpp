// The window's alerts under the player's fingers, through the program's own dispatch: a tap on an
// alert's button answers the alert and nothing beneath it, over the catalogue's cover flow as over
// the game; once the alert has gone the touches reach what is beneath again.
#include "CatalogueInGame.h"

#include "host/AlertView.h"
#include "host/Record.h"
#include "host/ViewPicture.h"
#include "host/ViewRoot.h"
#include "support/ShownAlert.h"

#include <string>
#include <vector>

namespace vur_in_game
{

namespace
{
using test_support::shownAlert;

// A script line pair: a finger down and up at the point, both at time t (one frame).
std::string tapAt(int t, float x, float y)
{
    const std::string at = std::to_string(int(x)) + " " + std::to_string(int(y));
    return std::to_string(t) + " touch 0 began " + at + "\n" + std::to_string(t) + " touch 0 ended " + at + "\n";
}

// The middle of the alert's button, in view points of the portrait view.
std::string tapOnAlertButton(int t)
{
    host::AlertView* alert = shownAlert();
    if (!alert)
        return "";
    const host::Rect b = alert->buttonFrame(0);
    const host::PictureTurn turn{host::Record::pictureOrientation(), 320.0f, 480.0f};
    float x = 0, y = 0;
    turn.pictureToView(b.x + b.width / 2, b.y + b.height / 2, x, y);
    return tapAt(t, x, y);
}
} // namespace

TEST_F(CatalogueInGame, TheTapCodesAlertTakesTheTapsOverTheCoverFlow)
{
    Vur* root = openCatalogue();
    ASSERT_NE(nullptr, root);
    // The code "22122212" tapped on the cover flow: 2 the lower right corner, 1 the lower left.
    std::string code;
    int t = 0;
    for (const char digit : std::string("22122212"))
        code += tapAt(t += 100, digit == '1' ? 25 : 300, digit == '1' ? 380 : 420);
    m_run.run(40, code);
    EXPECT_TRUE(root->getCheatState());
    EXPECT_EQ(8, root->GetTapCodePosition());
    ASSERT_NE(nullptr, shownAlert());
    EXPECT_EQ("Cheat enabled", host::Record::entries("alert").back().detail.substr(0, 13));

    // A tap on the dimmed cover flow beside the alert's box and one on its button: the alert takes
    // both and goes with the second; the catalogue, whose code would have started over, heard
    // neither.
    m_run.run(3, tapAt(0, 300, 420));
    ASSERT_NE(nullptr, shownAlert()) << "only a button takes the alert away";
    m_run.run(3, tapOnAlertButton(0));
    EXPECT_EQ(nullptr, shownAlert());
    EXPECT_EQ(1u, host::Record::count("alert-answer"));
    EXPECT_EQ(8, root->GetTapCodePosition());

    // With the alert gone, the next tap reaches the catalogue and starts the code over.
    m_run.run(3, tapAt(0, 300, 330));
    EXPECT_EQ(0, root->GetTapCodePosition());
}

TEST_F(CatalogueInGame, AnAlertOverTheGameTakesTheTapsMeantForIt)
{
    std::vector<int> answers;
    m_game->prepareFirstState = [&answers](device_test::TestState& main)
    {
        main.onUpdate = [&answers](IGame*, int update)
        {
            if (update == 2)
                host::Record::showAlert("", "The server cannot be reached.", "OK", {},
                                        [&answers](int button) { answers.push_back(button); });
        };
    };
    m_run.run(3);
    ASSERT_NE(nullptr, shownAlert());
    // Beside the box, then on the button (pressed and released within one frame): the game hears
    // neither, the alert answers once.
    m_run.run(3, tapAt(0, 40, 60) + tapOnAlertButton(50));
    EXPECT_EQ(std::vector<int>{0}, answers);
    EXPECT_EQ(nullptr, shownAlert());
    EXPECT_EQ(device_test::EventLog{}, gameTouches());
    // Then the game's own touches come back.
    m_run.run(3, tapAt(0, 100, 50));
    EXPECT_EQ((device_test::EventLog{"down 50 220", "up 50 220"}), gameTouches());
}

} // namespace vur_in_game
