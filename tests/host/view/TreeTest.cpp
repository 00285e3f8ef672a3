// The view tree: its JSON dump, the hit test that decides which touches it takes, touch-up-inside
// actions, and the page stack's appearance calls.
#include "host/Button.h"
#include "host/GLViewPlace.h"
#include "host/ImageView.h"
#include "host/Label.h"
#include "host/NavigationStack.h"
#include "host/Record.h"
#include "host/TabBar.h"
#include "host/ViewRoot.h"

#include "ViewTouches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using test_support::viewTouch;

// Tests add their views to the one shared window, so tearing down resets the root and clears the
// record; the next test then starts with an empty window and none of the views or orientation this
// one left.
class ViewTreeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        host::ViewRoot::reset();
        host::Record::clear();
    }
};

// A finger down at one point, moved to another and lifted there.
struct TouchCase
{
    const char* what;
    float downX, downY, upX, upY;
    bool taken;  //!< whether the tree takes each of the three phases
    int presses; //!< the presses counted meanwhile
};

// Runs each case as finger 0: Began at the down point, Moved to the up point with the down point
// as previous, Ended at the up point. Every phase must return the case's taken value. The function
// zeroes pressed before each case and then compares it, so the caller's button action must count
// into that same variable.
template <size_t N> void expectTouches(const TouchCase (&cases)[N], int& pressed)
{
    for (const TouchCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        pressed = 0;
        EXPECT_EQ(c.taken,
                  host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Began, c.downX, c.downY, c.downX, c.downY)));
        EXPECT_EQ(c.taken,
                  host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Moved, c.upX, c.upY, c.downX, c.downY)));
        EXPECT_EQ(c.taken, host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Ended, c.upX, c.upY, c.upX, c.upY)));
        EXPECT_EQ(c.presses, pressed);
    }
}

} // namespace

TEST_F(ViewTreeTest, DumpsItselfAsJson)
{
    auto page = std::make_shared<host::View>(host::Rect{0, 40, 320, 370});
    auto picture = std::make_shared<host::Picture>(4, 2);
    picture->name = "line";
    auto image = std::make_shared<host::ImageView>(picture);
    image->setTag(7);
    image->setMirror(true);
    auto label = std::make_shared<host::Label>(host::Rect{1.5f, 2, 30, 20});
    label->setText("Say \"hi\"");
    label->setFont(host::Font::boldSystem(16));
    label->setTextColor({135.0f / 255.0f, 0, 0, 1});
    label->setHidden(true);
    auto button = std::make_shared<host::Button>(host::Rect{10, 5, 62, 61});
    // The one target shows in the dump as actions 1; nothing taps the button here.
    button->addTarget([] {});
    button->setAlpha(0.5f);
    page->addSubview(image);
    page->addSubview(label);
    page->addSubview(button);
    // The image view takes its frame from the picture's 4 × 2 size, placed at the origin. Keys
    // such as tag, hidden, mirrored and alpha appear only on the views here that set them, while
    // the label also lists its alignment and lines. The colour 135/255 prints as 0.529412, and the
    // quote in the text stays escaped.
    EXPECT_EQ(R"({
  "kind": "view",
  "frame": [0, 40, 320, 370],
  "subviews": [
    {
      "kind": "image",
      "frame": [0, 0, 4, 2],
      "tag": 7,
      "mirrored": true,
      "image": "line"
    },
    {
      "kind": "label",
      "frame": [1.5, 2, 30, 20],
      "hidden": true,
      "text": "Say \"hi\"",
      "font": "bold 16",
      "color": [0.529412, 0, 0, 1],
      "alignment": "left",
      "lines": 1
    },
    {
      "kind": "button",
      "frame": [10, 5, 62, 61],
      "alpha": 0.5,
      "actions": 1
    }
  ]
})",
              page->dumpJson());
}

TEST_F(ViewTreeTest, TakesTouchesThatBeginOnItsViews)
{
    // A page with a button under a label (labels take no touches) and a hidden button on top.
    auto page = std::make_shared<host::View>(host::Rect{0, 40, 320, 200});
    // In window points the page's offset of 40 puts this button at x 10 to 110 and y 50 to 100.
    auto button = std::make_shared<host::Button>(host::Rect{10, 10, 100, 50});
    int pressed = 0;
    button->addTarget([&] { ++pressed; });
    // This label covers window x 20 to 70 and y 60 to 80, inside the button.
    auto caption = std::make_shared<host::Label>(host::Rect{20, 20, 50, 20});
    auto hidden = std::make_shared<host::Button>(host::Rect{200, 10, 100, 50});
    int hiddenPressed = 0;
    hidden->addTarget([&] { ++hiddenPressed; });
    hidden->setHidden(true);
    page->addSubview(button);
    page->addSubview(caption);
    page->addSubview(hidden);
    host::ViewRoot::window()->addSubview(page);

    // Touches at (15, 55) and (30, 65) both reach the button, since the label passes its touch to
    // the button beneath it. Ending at y 120 leaves the button, so no press. At (250, 60) the
    // hidden button is skipped and the page takes the touch. The page ends at y 240, so y 300 is
    // refused. The edges are exclusive: 109.9 is the last point inside, and (110, 100) falls to
    // the page.
    const TouchCase cases[] = {
        {"on the button", 15, 55, 100, 95, true, 1},
        {"on the label over the button", 30, 65, 30, 65, true, 1},
        {"up outside the button", 15, 55, 15, 120, true, 0},
        {"on the page beside the button", 150, 100, 150, 100, true, 0},
        {"on the hidden button", 250, 60, 250, 60, true, 0},
        {"below the page", 15, 300, 15, 300, false, 0},
        {"the button's last pixel", 109.9f, 99.9f, 109.9f, 99.9f, true, 1},
        {"just past the button", 110, 100, 110, 100, true, 0},
    };
    expectTouches(cases, pressed);
    // The hidden button's action never runs, even when a touch lands inside its frame.
    EXPECT_EQ(0, hiddenPressed);

    // A cancelled touch sends nothing; a second finger is told apart from the first.
    pressed = 0;
    host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Began, 15, 55, 15, 55, 0));
    // Finger 1 begins below the page, so it is refused. Its end is refused too while finger 0
    // stays down on the button.
    EXPECT_FALSE(host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Began, 15, 300, 15, 300, 1)));
    EXPECT_FALSE(host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Ended, 15, 300, 15, 300, 1)));
    // Cancelling finger 0 is still taken but fires no action, so pressed stays 0.
    EXPECT_TRUE(host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Cancelled, 15, 55, 15, 55, 0)));
    EXPECT_EQ(0, pressed);
}

TEST_F(ViewTreeTest, TouchesOnTheGLViewsPlaceGoOnToTheGLView)
{
    // A page holding the GL view's place over its upper part; in the place a button, a label and a
    // plain view of the overlay.
    auto page = std::make_shared<host::View>(host::Rect{0, 0, 320, 480});
    auto place = std::make_shared<host::GLViewPlace>(host::Rect{0, 0, 320, 431});
    auto button = std::make_shared<host::Button>(host::Rect{180, 276, 100, 30});
    int pressed = 0;
    button->addTarget([&] { ++pressed; });
    auto caption = std::make_shared<host::Label>(host::Rect{48, 238, 224, 28});
    auto line = std::make_shared<host::View>(host::Rect{0, 268, 320, 2});
    place->addSubview(button);
    place->addSubview(caption);
    place->addSubview(line);
    page->addSubview(place);
    host::ViewRoot::window()->addSubview(page);

    // The place ends at y 431. A touch that begins on the place, on its label or on its plain line
    // view is refused, so it goes on to the GL view, even when it ends on the button. Only a touch
    // that begins on the button is taken and presses it. Below y 431 the page takes the touch
    // itself.
    const TouchCase cases[] = {
        {"on the place", 160, 380, 130, 380, false, 0},
        {"on a label in the place", 100, 250, 100, 250, false, 0},
        {"on a plain view in the place", 100, 269, 100, 269, false, 0},
        {"begun on the place, ended on the button", 160, 380, 200, 290, false, 0},
        {"on the button in the place", 200, 290, 200, 290, true, 1},
        {"on the page below the place", 160, 450, 160, 450, true, 0},
    };
    expectTouches(cases, pressed);

    // Moved out of sight, the place passes nothing on: the page under it keeps the touch.
    place->setHidden(true);
    // Hidden, the place is skipped in the hit test, and the page under (160, 380) takes the tap.
    EXPECT_TRUE(test_support::tapView(160, 380));
}

TEST_F(ViewTreeTest, AnActionMayTakeItsButtonOutOfTheTree)
{
    auto page = std::make_shared<host::View>(host::Rect{0, 0, 320, 480});
    auto button = std::make_shared<host::Button>(host::Rect{0, 0, 50, 50});
    // Watches the button once the test's own strong pointer is dropped.
    std::weak_ptr<host::Button> weak = button;
    int pressed = 0;
    button->addTarget(
        [&]
        {
            ++pressed;
            // The button is the page's only subview, so this takes it out of the tree during its
            // own action. The second target still runs, which gives 2 presses, and afterwards the
            // weak pointer has expired.
            page->subviews().front()->removeFromSuperview();
        });
    button->addTarget([&] { ++pressed; });
    page->addSubview(button);
    // From here the test holds the button only through the weak pointer.
    button.reset();
    host::ViewRoot::window()->addSubview(page);
    test_support::tapView(5, 5);
    EXPECT_EQ(2, pressed);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(page->subviews().empty());
}

TEST_F(ViewTreeTest, TheTabBarSelectsEnabledItems)
{
    host::ViewController a, b, c;
    b.tabBarItem().enabled = false;
    c.tabBarItem().badge = "2";
    auto bar = std::make_shared<host::TabBar>();
    bar->setViewControllers({&a, &b, &c});
    std::vector<int> selected;
    bar->setOnSelect([&](int i) { selected.push_back(i); });
    host::ViewRoot::window()->addSubview(bar);
    // At y 460 the x values 10, 160 and 310 land on items a, b and c in turn, as the expected
    // indices show. Item b is disabled, so only 0 and 2 reach the callback, and 2 stays selected.
    for (float x : {10.0f, 160.0f, 310.0f})
        test_support::tapView(x, 460);
    EXPECT_EQ((std::vector<int>{0, 2}), selected);
    EXPECT_EQ(2, bar->selectedIndex());
    // The badge set on c's item shows in the bar's dump.
    EXPECT_NE(std::string::npos, bar->dumpJson().find("\"badge\": \"2\""));
}

namespace
{

// A page that notes its appearance calls.
class NotingPage : public host::ViewController
{
public:
    // Keeps the log by reference, so the log must outlive the page. Each appearance call appends
    // the page's name followed by the call.
    NotingPage(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void viewWillAppear(bool) override { m_log.push_back(m_name + " will appear"); }
    void viewDidAppear(bool) override { m_log.push_back(m_name + " did appear"); }
    void viewWillDisappear(bool) override { m_log.push_back(m_name + " will disappear"); }
    void viewDidDisappear(bool) override { m_log.push_back(m_name + " did disappear"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

} // namespace

TEST_F(ViewTreeTest, TheStackShowsItsTopPageAndTellsThePages)
{
    std::vector<std::string> log;
    host::NavigationStack stack;
    auto list = std::make_shared<NotingPage>("list", log);
    auto info = std::make_shared<NotingPage>("info", log);
    stack.push(list, true);
    stack.push(info, true);
    // After two pushes the stack's view holds only the top page's view, and that page points back
    // at the stack.
    EXPECT_EQ(info->view().get(), stack.view()->subviews().at(0).get());
    EXPECT_EQ(1u, stack.view()->subviews().size());
    EXPECT_EQ(&stack, info->navigationStack());
    // Drops the calls made by the pushes, so only the pop's calls are compared.
    log.clear();
    EXPECT_EQ(info, stack.pop(true));
    // Both will calls come before both did calls: the leaving page hears first in each pair.
    EXPECT_EQ(
        (std::vector<std::string>{"info will disappear", "list will appear", "info did disappear", "list did appear"}),
        log);
    EXPECT_EQ(list->view().get(), stack.view()->subviews().at(0).get());
    // A popped page no longer points at the stack.
    EXPECT_EQ(nullptr, info->navigationStack());
    // The root page stays.
    EXPECT_EQ(nullptr, stack.pop(false));
    stack.push(info, false);
    stack.push(std::make_shared<NotingPage>("third", log), false);
    // Drops info and the third page together and leaves list as the top.
    stack.popToRoot(false);
    EXPECT_EQ(1u, stack.depth());
    EXPECT_EQ(list.get(), stack.top());
}

TEST_F(ViewTreeTest, ALandscapeWindowTakesTouchesAtThePointsOfItsPicture)
{
    // A button at (100, 50) of the landscape picture, 40 × 20; the host hands portrait view points.
    auto button = std::make_shared<host::Button>(host::Rect{100, 50, 40, 20});
    int pressed = 0;
    button->addTarget([&] { ++pressed; });
    host::ViewRoot::window()->addSubview(button);
    // Portrait uses view points as they are. Landscape right maps view (260, 120) to picture (120,
    // 320 - 260) = (120, 60), and landscape left maps (60, 360) to (480 - 360, 60). Both land on
    // the button's centre.
    const struct
    {
        int orientation;
        host::Rect bounds;
        float onX, onY;   //!< portrait view point of the button's centre (120, 60)
        float offX, offY; //!< the same numbers read unturned
    } cases[] = {
        {host::kOrientationPortrait, {0, 0, 320, 480}, 120, 60, 60, 120},
        {host::kOrientationLandscapeRight, {0, 0, 480, 320}, 260, 120, 120, 60},
        {host::kOrientationLandscapeLeft, {0, 0, 480, 320}, 60, 360, 120, 60},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        // The orientation sets the root's bounds: both landscapes swap them to 480 × 320.
        host::Record::setStatusBarOrientation(c.orientation);
        const host::Rect bounds = host::ViewRoot::bounds();
        EXPECT_EQ(c.bounds.width, bounds.width);
        EXPECT_EQ(c.bounds.height, bounds.height);
        pressed = 0;
        EXPECT_TRUE(test_support::tapView(c.onX, c.onY));
        EXPECT_EQ(1, pressed);
        // The same numbers read without turning miss. For example, landscape right maps view (120,
        // 60) to picture (60, 200), which is outside the button.
        EXPECT_FALSE(test_support::tapView(c.offX, c.offY));
        EXPECT_EQ(1, pressed);
    }
}
