/*
 * Checks the environment's GUI element factories on the DialogTest fixture. The default factory
 * should know twenty-two kinds by index and by name, and should make each kind by name under a
 * parent, with the file-open and colour-select dialogs placed over a modal screen. A second
 * registered factory should be asked only for names the default one does not make. The tests also
 * check how a message box is centred and that it needs a skin, and they drive every kind with
 * clicks and keys both with and without a skin.
 */
#include "DialogFixture.h"

#include "IGUIColorSelectDialog.h"
#include "IGUIElementFactory.h"
#include "IGUIFileOpenDialog.h"
#include "IGUIWindow.h"

#include <cstring>

namespace dialogs_test
{
namespace
{
//! A second factory: it knows "button", as the default one does, and a name of its own.
class ExtraFactory : public IGUIElementFactory
{
public:
    // Makes a 5 x 5 probe with id 77 under the given parent, or the root, for the names "probe"
    // and "button". Every call by name is counted in asked; creation by type returns null.
    explicit ExtraFactory(IGUIEnvironment* environment) : m_environment(environment) {}
    IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE, IGUIElement*) override { return nullptr; }
    IGUIElement* addGUIElement(const c8* typeName, IGUIElement* parent) override
    {
        ++asked;
        if (std::strcmp(typeName, "probe") != 0 && std::strcmp(typeName, "button") != 0)
            return nullptr;
        return gui_test::ProbeElement::add(m_environment, parent ? parent : m_environment->getRootGUIElement(),
                                           {0, 0, 5, 5}, 77);
    }
    // It reports a single creatable kind, named "probe", with the root type.
    s32 getCreatableGUIElementTypeCount() const override { return 1; }
    EGUI_ELEMENT_TYPE getCreateableGUIElementType(s32) const override { return EGUI_ELEMENT_TYPE_ROOT; }
    const c8* getCreateableGUIElementTypeName(s32) const override { return "probe"; }
    const c8* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE) const override { return nullptr; }

    int asked = 0;

private:
    IGUIEnvironment* m_environment;
};

using FactoryTest = DialogTest;

TEST_F(FactoryTest, TheDefaultFactoryKnowsTheTwentyTwoKinds)
{
    // Only the default factory is registered, so index 1 gives null.
    ASSERT_EQ(env->getRegisteredGUIElementFactoryCount(), 1u);
    IGUIElementFactory* factory = env->getDefaultGUIElementFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(env->getGUIElementFactory(1), nullptr);
    ASSERT_EQ(factory->getCreatableGUIElementTypeCount(), 22);
    for (s32 i = 0; i < 22; ++i)
    {
        // Index i gives type i and the name GUIElementTypeNames[i], whether asked by index or by
        // type.
        EXPECT_EQ(factory->getCreateableGUIElementType(i), i);
        EXPECT_STREQ(factory->getCreateableGUIElementTypeName(i), GUIElementTypeNames[i]);
        EXPECT_STREQ(factory->getCreateableGUIElementTypeName(static_cast<EGUI_ELEMENT_TYPE>(i)),
                     GUIElementTypeNames[i]);
    }
    // Indices outside 0 to 21 give the root type and no name.
    for (s32 outside : {-1, 22, 23, 1000})
    {
        EXPECT_EQ(factory->getCreateableGUIElementType(outside), EGUI_ELEMENT_TYPE_ROOT) << outside;
        EXPECT_EQ(factory->getCreateableGUIElementTypeName(outside), nullptr) << outside;
    }
    EXPECT_EQ(factory->addGUIElement(EGUI_ELEMENT_TYPE_ROOT, screen), nullptr);
    EXPECT_EQ(factory->addGUIElement(static_cast<EGUI_ELEMENT_TYPE>(-1), screen), nullptr);
    // Names must match exactly, in case and without spaces. Unknown or empty names make nothing
    // and leave the screen without children.
    for (const char* name : {"Button", "button ", "", "gadget"})
        EXPECT_EQ(env->addGUIElement(name, screen), nullptr) << name;
    EXPECT_TRUE(screen->getChildren().empty());
}

TEST_F(FactoryTest, EveryNameMakesItsKindUnderTheParentAndModalOnesOverAModalScreen)
{
    for (s32 i = 0; i < 22; ++i)
    {
        const char* name = GUIElementTypeNames[i];
        IGUIElement* element = env->addGUIElement(name, screen);
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(element->getType(), i) << name;
        // The file-open and colour-select dialogs made by name get a modal screen between the
        // probe and themselves.
        const bool modal = i == EGUI_ELEMENT_TYPE_FILE_OPEN_DIALOG || i == EGUI_ELEMENT_TYPE_COLOR_SELECT_DIALOG;
        IGUIElement* holder = element->getParent();
        if (modal)
        {
            ASSERT_EQ(holder->getType(), EGUI_ELEMENT_TYPE_MODAL_SCREEN) << name;
            holder = holder->getParent();
        }
        EXPECT_EQ(holder, screen) << name;
    }
    // Without a parent they go to the root.
    EXPECT_EQ(env->addGUIElement("window")->getParent(), env->getRootGUIElement());
    // The clock moves on 20 ms before the created elements are inspected.
    player.advance(20);

    // The fader covers the screen; the image has no size; the spin box starts at 0.0.
    EXPECT_EQ(childOfType(screen, EGUI_ELEMENT_TYPE_IN_OUT_FADER)->getRelativeRect(), (rect<s32>(0, 0, 480, 320)));
    EXPECT_EQ(childOfType(screen, EGUI_ELEMENT_TYPE_IMAGE)->getRelativeRect(), (rect<s32>(0, 0, 0, 0)));
    EXPECT_STREQ(childOfType(screen, EGUI_ELEMENT_TYPE_SPIN_BOX)->getText(), L"0.0");
    // A button made by name gets a 100 x 100 rect.
    EXPECT_EQ(childOfType(screen, EGUI_ELEMENT_TYPE_BUTTON)->getRelativeRect(), (rect<s32>(0, 0, 100, 100)));
}

TEST_F(FactoryTest, ModalMakersPutAModalScreenBetweenParentAndElement)
{
    // With no parent given, the modal dialog's screen hangs from the root.
    IGUIElement* dialog = env->addFileOpenDialog(nullptr, true);
    IGUIElement* modal = dialog->getParent();
    ASSERT_EQ(modal->getType(), EGUI_ELEMENT_TYPE_MODAL_SCREEN);
    EXPECT_EQ(modal->getParent(), env->getRootGUIElement());
    // Closing the modal dialog takes its modal screen along.
    click(childOfType(dialog, EGUI_ELEMENT_TYPE_BUTTON, 2));
    EXPECT_FALSE(isChildOf(env->getRootGUIElement(), modal));

    // A modal window and a modal colour dialog each get a modal screen under the probe. Without
    // the modal flag, the dialog sits on the probe directly.
    IGUIWindow* window = env->addWindow({10, 10, 100, 100}, true, L"modal", screen);
    ASSERT_EQ(window->getParent()->getType(), EGUI_ELEMENT_TYPE_MODAL_SCREEN);
    EXPECT_EQ(window->getParent()->getParent(), screen);
    EXPECT_EQ(env->addColorSelectDialog(nullptr, true, screen)->getParent()->getType(),
              EGUI_ELEMENT_TYPE_MODAL_SCREEN);
    EXPECT_EQ(env->addColorSelectDialog(nullptr, false, screen)->getParent(), screen);
}

TEST_F(FactoryTest, ASecondFactoryOnlyAddsNames)
{
    auto* extra = new ExtraFactory(env);
    env->registerGUIElementFactory(extra);
    // Registering null changes nothing, so the count is 2, with the extra factory at index 1.
    env->registerGUIElementFactory(nullptr);
    EXPECT_EQ(env->getRegisteredGUIElementFactoryCount(), 2u);
    EXPECT_EQ(env->getGUIElementFactory(1), extra);

    // The default factory knows "button" and is asked first, so the element is not the extra's
    // id-77 probe and the extra is not called.
    IGUIElement* button = env->addGUIElement("button", screen);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getID(), 77) << "the default factory answers first";
    EXPECT_EQ(extra->asked, 0);

    // Only a name the default factory does not know reaches the extra factory, which is asked
    // once.
    IGUIElement* probe = env->addGUIElement("probe", screen);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->getID(), 77);
    EXPECT_EQ(extra->asked, 1);
    extra->drop();
}

TEST_F(FactoryTest, TheMessageBoxIsCentredOnTheGivenParentAndNeedsASkin)
{
    // With the box 200 wide, its x is half the spare width: 300 gives 50, 199 and 200 give 0, and
    // 202 gives 1.
    env->getSkin()->setSize(EGUI_DEFAULT_SIZE_MESSAGE_BOX_WIDTH, 200);
    const struct
    {
        s32 width;
        s32 x;
    } cases[] = {{300, 50}, {199, 0}, {200, 0}, {202, 1}};
    for (const auto& c : cases)
    {
        IGUIElement* holder = gui_test::ProbeElement::add(env, env->getRootGUIElement(), {0, 0, c.width, 300});
        IGUIWindow* box = env->addMessageBox(L"caption", L"text", true, 0, holder);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getRelativeRect().UpperLeftCorner.X, c.x) << c.width;
    }
    // Without a skin, neither addMessageBox nor the name "messageBox" makes a box.
    env->setSkin(nullptr);
    EXPECT_EQ(env->addMessageBox(L"caption", L"text", false, 0, screen), nullptr);
    EXPECT_EQ(env->addGUIElement("messageBox", screen), nullptr);
}

TEST_F(FactoryTest, EveryKindStillWorksWithoutASkin)
{
    // Made with a skin, then used without one; and made without one.
    for (s32 i = 0; i < 22; ++i)
        env->addGUIElement(GUIElementTypeNames[i], screen);
    env->setSkin(nullptr);
    for (s32 i = 0; i < 22; ++i)
        env->addGUIElement(GUIElementTypeNames[i], screen);
    player.advance(20);

    // Click the middle of every element and press a few keys at it.
    std::vector<IGUIElement*> all;
    // The children are copied first, because the input below may change the child list.
    for (IGUIElement* child : screen->getChildren())
        all.push_back(child);
    for (IGUIElement* element : all)
    {
        // Each element is grabbed for the length of its input, so it stays valid even if a click
        // or key removes it from the screen.
        element->grab();
        const core::position2d<s32> at = element->getAbsoluteRect().getCenter();
        player.post(press(at.X, at.Y));
        player.post(release(at.X, at.Y));
        player.post(keyDown(KEY_RETURN));
        player.post(keyUp(KEY_RETURN));
        element->drop();
    }
    player.advance(20);
    // Clearing the environment and playing more time afterwards must run without failing; the test
    // has no other checks.
    env->clear();
    player.advance(20);
}
} // namespace
} // namespace dialogs_test
