// Touches on the launched game's main menu sent as the window sends them, through the program's own
// dispatch: the view tree over the game takes the touches that begin on one of its views, every
// other touch goes on to the game, and a tap whose press and release arrive before the same frame
// works as a longer one does.
#include "Menus/GSMainMenu.h"

#include "host/View.h"
#include "host/ViewRoot.h"

#include "support/Gestures.h"
#include "support/MenuRun.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using test_support::MenuGame;

// A view of the window's tree that notes the touches it takes.
class NotingView : public host::View
{
public:
    using host::View::View;
    bool handlesTouches() const override { return true; }
    void touchBegan(float, float) override { touches.push_back("began"); }
    void touchEnded(float, float, bool cancelled) override { touches.push_back(cancelled ? "cancelled" : "ended"); }
    std::vector<std::string> touches;
};

class DispatchedTouchTest : public test_support::MenuRun
{
protected:
    GSMainMenu* Menu() { return dynamic_cast<GSMainMenu*>(m_game->Top()); }

    //! The main menu with all its buttons in.
    MenuGame& EnterMenu()
    {
        MenuGame& game = LaunchTo(GS_MAIN_MENU, "GSMainMenu");
        FramesUntil([this] { return Menu() && Menu()->m_buttons[GSMainMenu::BUTTON_OPTIONS]->m_enabled; }, 200);
        return game;
    }

    irr::core::position2di Centre(int button) { return Menu()->m_buttons[button]->m_rect.getCenter(); }

    //! A tap of finger 0 at a landscape point, through the host's events: its release comes
    //! heldMs after its press (0: both before the same frame), then frames for the game.
    void TapThroughWindow(const irr::core::position2di& at, int heldMs)
    {
        m_run->run(3 + heldMs / 30, test_support::TapLines(0, at.X, at.Y, static_cast<uint64_t>(heldMs)));
    }
};

TEST_F(DispatchedTouchTest, ButtonsTakeTapsShorterThanAFrameAsLongerOnes)
{
    const struct
    {
        int button;
        int heldMs;
        const char* pushed;
    } cases[] = {{GSMainMenu::BUTTON_OPTIONS, 0, "GSOptionsMenu"},
                 {GSMainMenu::BUTTON_INFO, 0, "GSInfoMenu"},
                 {GSMainMenu::BUTTON_OPTIONS, 150, "GSOptionsMenu"}};
    MenuGame& game = EnterMenu();
    for (const auto& c : cases)
    {
        SCOPED_TRACE("button " + std::to_string(c.button) + ", held " + std::to_string(c.heldMs) + " ms");
        TapThroughWindow(Centre(c.button), c.heldMs);
        EXPECT_EQ((std::vector<std::string>{"GSMainMenu", c.pushed}), game.Stack());
        game.PopState();
        FramesUntil([this] { return Menu() && Menu()->m_buttons[GSMainMenu::BUTTON_OPTIONS]->m_enabled; }, 200);
    }
}

TEST_F(DispatchedTouchTest, AViewOfTheTreeTakesTheTouchesThatBeginOnItBeforeTheGame)
{
    MenuGame& game = EnterMenu();
    // A view over the options button, in the tree's landscape points.
    const irr::core::rect<int> under = Menu()->m_buttons[GSMainMenu::BUTTON_OPTIONS]->m_rect;
    auto view = std::make_shared<NotingView>(host::Rect{float(under.UpperLeftCorner.X), float(under.UpperLeftCorner.Y),
                                                        float(under.getWidth()), float(under.getHeight())});
    host::ViewRoot::window()->addSubview(view);

    TapThroughWindow(Centre(GSMainMenu::BUTTON_OPTIONS), 0);
    EXPECT_EQ((std::vector<std::string>{"began", "ended"}), view->touches);
    EXPECT_EQ(std::vector<std::string>{"GSMainMenu"}, game.Stack()) << "the button under the view was tapped";

    // A tap beside the view goes on to the game.
    TapThroughWindow(Centre(GSMainMenu::BUTTON_INFO), 0);
    EXPECT_EQ(2u, view->touches.size());
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSInfoMenu"}), game.Stack());
    view->removeFromSuperview();
}

} // namespace
