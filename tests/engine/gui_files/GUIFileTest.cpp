/*
 * Saves GUI element trees to XML files through CGUIEnvironment, loads them back, and checks the
 * files with outside tools. iconv turns the UTF-32LE output into UTF-8 for xmllint and a Python
 * outline script, and cmp compares saved bytes. The fixture owns one file system and one recording
 * null driver, which every environment it makes shares. Each environment is listed so the
 * destructor can drop it before the driver and file system. The tests run with a temporary folder
 * as the working directory, and the outline helper builds from the live tree the nesting a file
 * should show.
 */
#include "IGUIButton.h"
#include "IGUIContextMenu.h"
#include "IGUIListBox.h"
#include "IGUISpinBox.h"
#include "IGUITab.h"
#include "IGUITabControl.h"
#include "IGUIWindow.h"
#include "IReadFile.h"
#include "gui/CGUIEnvironment.h"
#include "io/CFileSystem.h"
#include "support/LogCapture.h"
#include "support/NullDriverScene.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace irr;
using namespace irr::gui;
using core::rect;

class GUIFileTest : public ::testing::Test
{
protected:
    ~GUIFileTest() override
    {
        for (CGUIEnvironment* e : made)
            e->drop();
        driver->drop();
        fs->drop();
    }

    // Every environment made here shares the fixture's file system and driver, and the destructor
    // drops it.
    CGUIEnvironment* makeEnvironment()
    {
        made.push_back(new CGUIEnvironment(fs, driver, nullptr));
        return made.back();
    }

    //! One element of every kind, some nested in a window, a tab control and a modal screen.
    void buildEveryKind()
    {
        IGUIElement* root = env->getRootGUIElement();
        IGUIWindow* window = env->addWindow({10, 10, 300, 200}, false, L"Window <&> \"quoted\"", nullptr, 5);
        env->addButton({10, 30, 80, 50}, window, 6, L"OK", L"press me");
        // Each type but a tab gets one element with ID 100 plus its type number, odd numbers in
        // the window and even ones in the root. The tab is added through the tab control below.
        for (s32 i = 0; i < EGUI_ELEMENT_TYPE_COUNT; ++i)
            if (i != EGUI_ELEMENT_TYPE_TAB)
                env->addGUIElement(GUIElementTypeNames[i], i % 2 ? window : root)->setID(100 + i);
        // The IDs come from the loop above, so these casts hold only while type numbers 18, 15 and
        // 10 are the tab control, spin box and list box.
        auto* tabs = static_cast<IGUITabControl*>(root->getElementFromId(100 + 18, true));
        IGUIElement* tab = tabs->addTab(L"page", 9);
        env->addStaticText(L"on a tab", {1, 1, 50, 20}, false, true, tab, 7);
        // A spin box keeps its text through a load once its decimal places are set: loading formats
        // the value anew.
        static_cast<IGUISpinBox*>(root->getElementFromId(100 + 15, true))->setDecimalPlaces(1);
        // This modal window is what brings a modal screen into the tree.
        env->addWindow({20, 20, 120, 120}, true, L"modal", nullptr, 8);
        auto* list = static_cast<IGUIListBox*>(root->getElementFromId(100 + 10, true));
        list->addItem(L"first");
        list->addItem(L"second");
    }

    //! The tree as a GUI file nests it: sub-elements left out, a modal screen's children in its
    //! place, one line per element, indented two spaces per level.
    static void outline(const IGUIElement* element, int depth, std::string& out)
    {
        // The root prints as irr_gui, the tag a file uses for it. A modal screen prints nothing,
        // and its children stay at its depth.
        const bool tagged = element->getType() != EGUI_ELEMENT_TYPE_MODAL_SCREEN;
        if (tagged)
            out += std::string(static_cast<size_t>(depth) * 2, ' ') +
                   (element->getType() == EGUI_ELEMENT_TYPE_ROOT ? "irr_gui" : element->getTypeName()) + "\n";
        for (const IGUIElement* child : element->getChildren())
            if (!child->isSubElement())
                outline(child, tagged ? depth + 1 : depth, out);
    }

    std::string utf8Copy(const std::string& saved)
    {
        const std::string utf8 = saved + ".utf8";
        // A failed conversion is recorded as a test failure, but the path is still returned so
        // later checks run and fail on their own.
        EXPECT_EQ(test_support::runCommand("iconv -f UTF-32LE -t UTF-8 '" + saved + "' > '" + utf8 + "'"), 0);
        return utf8;
    }

    // Members initialise in declaration order: the file system before the driver, and both before
    // makeEnvironment uses them and the list, so this order must stay.
    io::IFileSystem* fs = io::createFileSystem();
    test_support::RecordingNullDriver* driver = new test_support::RecordingNullDriver(fs);
    std::vector<CGUIEnvironment*> made;
    CGUIEnvironment* env = makeEnvironment();
    test_support::TempFolder folder;
    // The saved files are written into the temporary folder while it is the working directory.
    test_support::ScopedWorkingDirectory inFolder{folder.root()};
};

TEST_F(GUIFileTest, ATreeOfEveryKindSavesAsWellFormedXmlOfTheSameNesting)
{
    buildEveryKind();
    const std::string saved = folder.path("every.xml");
    ASSERT_TRUE(env->saveGUI(saved.c_str()));

    const std::string utf8 = utf8Copy(saved);
    EXPECT_EQ(test_support::runCommand("xmllint --noout '" + utf8 + "'"), 0);

    std::string expected;
    // The environment is itself the root element, so its outline begins with irr_gui.
    outline(env, 0, expected);
    const std::string found =
        test_support::commandOutput("/usr/bin/python3 '" + std::string(ANGLECREST_SOURCE_DIR) +
                                    "/tests/engine/gui_files/outline.py' '" + utf8 + "'");
    EXPECT_EQ(found, expected);
    EXPECT_EQ(found.find("modalScreen"), std::string::npos);
    // Four spaces put the button two levels down, under irr_gui and the window.
    EXPECT_NE(found.find("    button\n"), std::string::npos) << "the button inside the window";
}

TEST_F(GUIFileTest, ReloadingAndSavingAgainGivesTheSameBytes)
{
    buildEveryKind();
    const std::string first = folder.path("first.xml");
    ASSERT_TRUE(env->saveGUI(first.c_str()));

    CGUIEnvironment* again = makeEnvironment();
    ASSERT_TRUE(again->loadGUI(first.c_str()));
    const std::string second = folder.path("second.xml");
    ASSERT_TRUE(again->saveGUI(second.c_str()));
    // On a byte mismatch, the message shows the first 40 lines of a diff between UTF-8 copies.
    // Carriage returns are turned into line feeds so diff can compare line by line.
    EXPECT_EQ(test_support::runCommand("cmp -s '" + first + "' '" + second + "'"), 0)
        << test_support::commandOutput("tr '\\r' '\\n' < '" + utf8Copy(first) + "' > '" + first + ".lf'; tr '\\r' '\\n' < '" +
                                       utf8Copy(second) + "' > '" + second + ".lf'; diff '" + first + ".lf' '" + second +
                                       ".lf' | head -40");

    std::string before, after;
    outline(env, 0, before);
    outline(again, 0, after);
    EXPECT_EQ(after, before);
    const IGUIElement* window = again->getRootGUIElement()->getElementFromId(5, true);
    ASSERT_NE(window, nullptr);
    // The title holds XML-special characters and quotes, so it must come back unchanged through
    // escaping.
    EXPECT_STREQ(window->getText(), L"Window <&> \"quoted\"");
    EXPECT_EQ(window->getRelativeRect(), (rect<s32>(10, 10, 300, 200)));
}

TEST_F(GUIFileTest, ASavedSubtreeLoadsUnderTheGivenParent)
{
    buildEveryKind();
    IGUIElement* window = env->getRootGUIElement()->getElementFromId(5, true);
    const std::string saved = folder.path("window.xml");
    // Passing the window saves only its subtree.
    ASSERT_TRUE(env->saveGUI(saved.c_str(), window));
    // The outline starting at position 0 with "window" shows the subtree is written with no
    // irr_gui line above it.
    EXPECT_EQ(test_support::commandOutput("/usr/bin/python3 '" + std::string(ANGLECREST_SOURCE_DIR) +
                                          "/tests/engine/gui_files/outline.py' '" + utf8Copy(saved) + "'")
                  .rfind("window\n", 0),
              0u);

    CGUIEnvironment* other = makeEnvironment();
    IGUIWindow* holder = other->addWindow({0, 0, 400, 300}, false, L"holder");
    ASSERT_TRUE(other->loadGUI(saved.c_str(), holder));
    // A false flag searches only direct children, so the window must have landed right under
    // holder.
    const IGUIElement* loaded = holder->getElementFromId(5, false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getType(), EGUI_ELEMENT_TYPE_WINDOW);
    EXPECT_NE(loaded->getElementFromId(6, false), nullptr) << "the button came along";
}

//! A GUI file written by hand, in UTF-8.
std::string guiFile(const std::string& body)
{
    // A UTF-8 XML declaration followed by the body.
    return "<?xml version=\"1.0\"?>\n" + body;
}

TEST_F(GUIFileTest, AnUnknownTypeIsLoggedAndItsChildrenGoToTheRoot)
{
    const std::string path = folder.path("unknown.xml");
    test_support::writeBytes(
        path, guiFile("<irr_gui><element type=\"gadget\"><attributes><int name=\"Id\" value=\"3\"/></attributes>"
                      "<element type=\"button\"><attributes><int name=\"Id\" value=\"4\"/></attributes></element>"
                      "<shape/></element></irr_gui>\n"));
    test_support::LogCapture log;
    ASSERT_TRUE(env->loadGUI(path.c_str()));
    bool reported = false;
    for (const auto& line : log.lines)
        reported |= line.text == "Could not create GUI element of unknown type" && line.hint == "gadget" &&
                    line.level == ELL_INFORMATION;
    EXPECT_TRUE(reported);
    EXPECT_TRUE(log.contains("Found unknown element in vavorivo GUI file", ELL_INFORMATION));
    // The unknown element makes nothing, so ID 3 exists nowhere. The button is looked for among
    // the root's direct children only.
    EXPECT_EQ(env->getRootGUIElement()->getElementFromId(3, true), nullptr);
    const IGUIElement* button = env->getRootGUIElement()->getElementFromId(4, false);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getType(), EGUI_ELEMENT_TYPE_BUTTON);
}

TEST_F(GUIFileTest, AGuiTopElementIsNotReportedAndLoadingTwiceMakesEverythingTwice)
{
    const std::string path = folder.path("gui.xml");
    // An attribute list outside any element is read and dropped; a "gui" element makes nothing.
    test_support::writeBytes(path, guiFile("<attributes><int name=\"Id\" value=\"9\"/></attributes>"
                                           "<gui><element type=\"checkBox\"><attributes><int name=\"Id\" "
                                           "value=\"4\"/></attributes></element></gui>\n"));
    test_support::LogCapture log;
    ASSERT_TRUE(env->loadGUI(path.c_str()));
    // Loading twice appends a second copy rather than replacing the first, hence the two children.
    ASSERT_TRUE(env->loadGUI(path.c_str()));
    // Any log line at all fails the test, so neither the gui tag nor the stray attribute list may
    // be reported.
    for (const auto& line : log.lines)
        ADD_FAILURE() << "logged: " << line.text << " " << line.hint;
    EXPECT_EQ(env->getRootGUIElement()->getChildren().size(), 2u);
    for (const IGUIElement* child : env->getRootGUIElement()->getChildren())
        EXPECT_EQ(child->getID(), 4);
    // The stray attribute list's Id of 9 must not reach the root.
    EXPECT_NE(env->getRootGUIElement()->getID(), 9);
}

TEST_F(GUIFileTest, ASelfClosedElementHoldsNothing)
{
    const std::string path = folder.path("flat.xml");
    std::string body = "<irr_gui>";
    // Each self-closed tag must close its own element; if one were taken as open, later ones would
    // nest, and the root would hold fewer than 301 children.
    for (int i = 0; i < 300; ++i)
        body += "<element type=\"button\"/>";
    test_support::writeBytes(path, guiFile(body + "<element type=\"checkBox\"><attributes/></element></irr_gui>\n"));
    ASSERT_TRUE(env->loadGUI(path.c_str()));
    EXPECT_EQ(env->getRootGUIElement()->getChildren().size(), 301u);
    EXPECT_EQ((*env->getRootGUIElement()->getChildren().getLast())->getType(), EGUI_ELEMENT_TYPE_CHECK_BOX);
}

TEST_F(GUIFileTest, NestingIsFollowedTo256LevelsAndRefusedBeyond)
{
    for (int levels : {256, 257})
    {
        SCOPED_TRACE(levels);
        std::string body;
        for (int i = 0; i < levels; ++i)
            body += "<element type=\"staticText\"><attributes/>";
        for (int i = 0; i < levels; ++i)
            body += "</element>";
        const std::string path = folder.path("deep.xml");
        test_support::writeBytes(path, guiFile(body));
        CGUIEnvironment* fresh = makeEnvironment();
        test_support::LogCapture log;
        // 256 levels load successfully; at 257 the load reports failure.
        EXPECT_EQ(fresh->loadGUI(path.c_str()), levels == 256);
        // Count the chain that was made.
        int depth = 0;
        // Following the first child down counts the chain built. Both cases stop at 256, so the
        // refused level makes no element while the levels above it stay.
        for (const IGUIElement* e = fresh->getRootGUIElement(); !e->getChildren().empty();
             e = *e->getChildren().begin())
            ++depth;
        EXPECT_EQ(depth, 256);
    }
}

TEST_F(GUIFileTest, FilesThatCannotBeReadOrWrittenFailWithAMessage)
{
    test_support::LogCapture log;
    EXPECT_FALSE(env->loadGUI(folder.path("missing.xml").c_str()));
    // The path and stream overloads log differently worded messages, both at error level.
    EXPECT_TRUE(log.contains("Unable to open gui file", ELL_ERROR));
    EXPECT_FALSE(env->loadGUI(static_cast<io::IReadFile*>(nullptr)));
    EXPECT_TRUE(log.contains("Unable to open GUI file", ELL_ERROR));

    EXPECT_FALSE(env->saveGUI(folder.path("no/such/folder/gui.xml").c_str()));
    EXPECT_FALSE(env->saveGUI(static_cast<io::IWriteFile*>(nullptr)));
    // An empty file name fails as well.
    EXPECT_FALSE(env->saveGUI(""));

    // A save that cannot take the place of what is there reports its failure.
    env->addButton({0, 0, 10, 10});
    test_support::writeBytes(folder.path("taken/inside.txt"), "x");
    // taken is a folder with a file in it, so a save under that name fails and leaves the folder's
    // content as it was.
    EXPECT_FALSE(env->saveGUI(folder.path("taken").c_str()));
    EXPECT_EQ(test_support::readBytes(folder.path("taken/inside.txt")), "x");
    // clear empties the root, including the button added above.
    env->clear();
    EXPECT_TRUE(env->getRootGUIElement()->getChildren().empty());
}

TEST_F(GUIFileTest, AnEmptyRootWritesOnlyItsChildren)
{
    // Without a skin the root has no attributes and so no tag of its own.
    env->setSkin(nullptr);
    // A null parent puts the button straight under the root.
    env->addButton({0, 0, 10, 10}, nullptr, 1, L"b");
    const std::string saved = folder.path("bare.xml");
    ASSERT_TRUE(env->saveGUI(saved.c_str()));
    const std::string text = test_support::readBytes(utf8Copy(saved));
    EXPECT_EQ(text.find("irr_gui"), std::string::npos);
    EXPECT_NE(text.find("<element type=\"button\">"), std::string::npos);
}
} // namespace
