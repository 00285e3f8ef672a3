// The engine device's GUI environment, made headless through createDeviceEx.
#include "ProbeElement.h"

#include "ISceneManager.h"
#include "Vavorivo.h"
#include "support/GUIEventPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace gui_test;

// Notes who saw each event, in order, in a shared log.
class LoggingReceiver : public IEventReceiver
{
public:
    // The receiver only writes into a log owned by the caller, so the log must outlive the
    // receiver; in the test both are locals of the same scope.
    explicit LoggingReceiver(std::string& log) : m_log(log) {}
    bool OnEvent(const SEvent& event) override
    {
        // Only the event type is logged, so the log shows the order in which the user receiver and
        // the element saw events, not their details.
        m_log += event.EventType == EET_GUI_EVENT ? "user-gui " : "user-input ";
        return false;
    }

private:
    std::string& m_log;
};

TEST(GUIDevice, DeviceMakesRoutesAndFreesTheEnvironment)
{
    std::string log;
    LoggingReceiver receiver(log);
    SVavorivoCreationParameters p;
    p.DriverType = 0;
    p.WindowSize = core::dimension2d<s32>(320, 480);
    p.EventReceiver = &receiver;
    VavorivoDevice* device = createDeviceEx(p);
    ASSERT_NE(nullptr, device);

    IGUIEnvironment* env = device->getGUIEnvironment();
    ASSERT_NE(nullptr, env);
    // The scene manager must hand out the same environment object the device does, not a second
    // one.
    EXPECT_EQ(env, device->getSceneManager()->getGUIEnvironment());
    // The root element spans the whole 320 by 480 window given in the creation parameters.
    EXPECT_EQ(core::rect<s32>(0, 0, 320, 480), env->getRootGUIElement()->getAbsoluteRect());

    bool destroyed = false;
    ProbeElement* e = ProbeElement::add(env, env->getRootGUIElement(), core::rect<s32>(0, 0, 100, 100));
    // The flag is set by the grandchild's destructor, so it shows that freeing the environment
    // reaches the whole element tree.
    ProbeElement::add(env, e, core::rect<s32>(0, 0, 10, 10))->destroyed = &destroyed;
    e->onEvent = [&log](const SEvent& event) { log += event.EventType == EET_GUI_EVENT ? "gui " : "input "; };
    e->takesInput = true;

    // (50, 50) lies inside e's 100 by 100 rectangle; because e takes input it consumes the move,
    // so the post reports true.
    EXPECT_TRUE(device->postEventFromUser(test_support::GUIEventPlayer::mouse(EMIE_MOUSE_MOVED, 50, 50)));
    EXPECT_EQ("user-input gui input ", log); // the user receiver first, then hover and the move
    // The click from e reaches the user receiver but not e's own handler, and nothing consumes it,
    // so the result is false.
    EXPECT_FALSE(e->sendGUIEvent(EGUI_EVENT_KIND_BUTTON_CLICKED));
    EXPECT_EQ("user-input gui input user-gui ", log);

    device->drop();
    EXPECT_TRUE(destroyed);
}
} // namespace
