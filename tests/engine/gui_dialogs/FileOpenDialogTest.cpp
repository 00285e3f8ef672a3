/*
 * Exercises the file open dialog against a temporary folder that holds a.txt and sub/inner.txt and
 * is the working directory for the whole fixture. Each test opens the dialog under the screen
 * element, finds its list box and drives it by clicking rows at computed positions. The event
 * player's clock decides whether two selections are separate or count as choosing an entry again.
 * The screen's handler records the name the dialog reports on confirmation, so tests can compare
 * it with the file system's own full path for the entry. Further cases cover cancelling, removal
 * during a report, wheel routing, widening of name bytes and an environment built without a file
 * system.
 */
#include "DialogFixture.h"

#include "IFileList.h"
#include "IGUIButton.h"
#include "IGUIFileOpenDialog.h"
#include "IGUIListBox.h"
#include "IGUIStaticText.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TempFolder.h"

#include <sys/stat.h>

#include <map>

namespace dialogs_test
{
namespace
{
class FileOpenDialogTest : public DialogTest
{
protected:
    FileOpenDialogTest()
    {
        test_support::writeBytes(folder.path("a.txt"), "text");
        test_support::writeBytes(folder.path("sub/inner.txt"), "inner");
        // Reads the name from the dialog given as the event's caller, while the confirmation
        // report is being delivered.
        screen->onEvent = [this](const SEvent& event) {
            if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Kind == EGUI_EVENT_KIND_DIALOG_CONFIRMED)
                confirmedName = static_cast<IGUIFileOpenDialog*>(event.GUIEvent.Caller)->getFileName();
        };
    }

    IGUIFileOpenDialog* open()
    {
        IGUIFileOpenDialog* dialog = env->addFileOpenDialog(L"Open", false, screen);
        // list is null when the dialog has no list-box child.
        list = childOfType<IGUIListBox>(dialog, EGUI_ELEMENT_TYPE_LIST_BOX);
        return dialog;
    }

    //! Entry name → icon, as the list shows them.
    std::map<std::wstring, s32> entries() const
    {
        // A map keeps one icon per distinct text, so repeated names would collapse into one entry.
        std::map<std::wstring, s32> shown;
        for (u32 i = 0; i < list->getItemCount(); ++i)
            shown[list->getListItem(i)] = list->getIcon(i);
        return shown;
    }

    //! Clicks the list's entry of that name; false when it is not listed.
    bool clickEntry(const wchar_t* name)
    {
        const s32 itemHeight = 10 + 4; // the test font's line height plus the list's spacing
        for (u32 i = 0; i < list->getItemCount(); ++i)
            if (std::wstring(list->getListItem(i)) == name)
            {
                const rect<s32>& area = list->getAbsoluteRect();
                // Row i is hit at its vertical middle, top + 1 + i × 14 + 7: row 2 of a list whose
                // top is 100 gets y = 136.
                const s32 y = area.UpperLeftCorner.Y + 1 + static_cast<s32>(i) * itemHeight + itemHeight / 2;
                // Press and release at the same point, 20 pixels in from the left edge, so the row
                // gets a completed click.
                player.post(press(area.UpperLeftCorner.X + 20, y));
                player.post(release(area.UpperLeftCorner.X + 20, y));
                return true;
            }
        return false;
    }

    std::string workingDirectory() const { return fs->getWorkingDirectory(); }

    //! The full path the file system's listing gives for the entry.
    std::wstring listedFullName(const char* name) const
    {
        // The listing is of the current working directory and is dropped before returning. When
        // several entries match, the last one wins, and no match leaves the result empty.
        io::IFileList* files = fs->createFileList();
        std::wstring full;
        for (u32 i = 0; i < files->getFileCount(); ++i)
            if (std::string(files->getFileName(i)) == name)
                full = core::stringw(files->getFullFileName(i)).c_str();
        files->drop();
        return full;
    }

    test_support::TempFolder folder;
    // folder is declared before inFolder, so the folder exists before the working directory moves
    // into it. On destruction the directory is restored before the folder goes away.
    test_support::ScopedWorkingDirectory inFolder{folder.root()};
    IGUIListBox* list = nullptr;
    // A marker distinct from an empty name, so a confirmation carrying an empty name still shows
    // as a change.
    std::wstring confirmedName = L"(none)";
};

TEST_F(FileOpenDialogTest, ListsTheWorkingDirectoryWithIconsAndShowsItsPath)
{
    // The dialog lists whatever directory is current when it opens, so each test points the file
    // system at the folder first.
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(folder.root().c_str()));
    IGUIFileOpenDialog* dialog = open();
    ASSERT_NE(list, nullptr);

    const s32 directoryIcon = static_cast<s32>(env->getSkin()->getIcon(EGUI_DEFAULT_ICON_DIRECTORY));
    const s32 fileIcon = static_cast<s32>(env->getSkin()->getIcon(EGUI_DEFAULT_ICON_FILE));
    const auto shown = entries();
    io::IFileList* files = fs->createFileList();
    // The number of rows equals the count of the file system's own listing.
    EXPECT_EQ(list->getItemCount(), files->getFileCount());
    files->drop();
    ASSERT_EQ(shown.count(L".."), 1u);
    EXPECT_EQ(shown.at(L".."), directoryIcon);
    EXPECT_EQ(shown.at(L"sub"), directoryIcon);
    EXPECT_EQ(shown.at(L"a.txt"), fileIcon);
    // Two equal skin icons would let the icon checks above pass trivially.
    EXPECT_NE(directoryIcon, fileIcon);

    const IGUIStaticText* path = childOfType<IGUIStaticText>(dialog, EGUI_ELEMENT_TYPE_STATIC_TEXT);
    ASSERT_NE(path, nullptr);
    // The static text shows the working directory, widened to wide characters.
    EXPECT_EQ(std::wstring(path->getText()), std::wstring(core::stringw(workingDirectory().c_str()).c_str()));
    EXPECT_STREQ(dialog->getFileName(), L"");
}

TEST_F(FileOpenDialogTest, OkReportsTheChosenFileWhileTheParentHandlesIt)
{
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(folder.root().c_str()));
    IGUIFileOpenDialog* dialog = open();
    // Button index 1 is OK; the cancel test uses 0 for close and 2 for Cancel.
    IGUIButton* ok = childOfType<IGUIButton>(dialog, EGUI_ELEMENT_TYPE_BUTTON, 1);

    // OK without a chosen file stays open and passes the click on.
    click(ok);
    EXPECT_EQ(screenReceived(EGUI_EVENT_KIND_DIALOG_CONFIRMED), 0u);
    EXPECT_TRUE(isChildOf(screen, dialog));

    ASSERT_TRUE(clickEntry(L"a.txt"));
    const std::wstring expected = listedFullName("a.txt");
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(std::wstring(dialog->getFileName()), expected);

    click(ok);
    EXPECT_EQ(screenReceived(EGUI_EVENT_KIND_DIALOG_CONFIRMED), 1u);
    EXPECT_EQ(confirmedName, expected);
    // Confirming removes the dialog from the screen after the handler has read its name.
    EXPECT_FALSE(isChildOf(screen, dialog));
}

TEST_F(FileOpenDialogTest, ChoosingADirectoryAgainEntersItAndDotDotGoesBack)
{
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(folder.root().c_str()));
    const std::string top = workingDirectory();
    IGUIFileOpenDialog* dialog = open();

    ASSERT_TRUE(clickEntry(L"a.txt"));
    // Selecting a directory once only clears any chosen file.
    ASSERT_TRUE(clickEntry(L"sub"));
    EXPECT_STREQ(dialog->getFileName(), L"") << "a directory clears the chosen file";
    EXPECT_EQ(workingDirectory(), top) << "one selection does not enter";

    // 100 ms later, a second selection of the same entry counts as choosing it again and enters
    // the directory.
    player.advance(100);
    ASSERT_TRUE(clickEntry(L"sub"));
    EXPECT_NE(workingDirectory(), top);
    EXPECT_EQ(entries().count(L"inner.txt"), 1u);
    EXPECT_EQ(entries().count(L"a.txt"), 0u);
    EXPECT_STREQ(dialog->getFileName(), L"");

    // Going up repeats the same two-selection pattern on "..", which lists the top folder again.
    ASSERT_TRUE(clickEntry(L".."));
    player.advance(100);
    ASSERT_TRUE(clickEntry(L".."));
    EXPECT_EQ(workingDirectory(), top);
    EXPECT_EQ(entries().count(L"a.txt"), 1u);
}

TEST_F(FileOpenDialogTest, ASecondSelectionAfterHalfASecondDoesNotEnter)
{
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(folder.root().c_str()));
    const std::string top = workingDirectory();
    open();
    ASSERT_TRUE(clickEntry(L"sub"));
    // With 600 ms between them the two selections stay separate and nothing is entered, whereas
    // 100 ms in the previous test does enter.
    player.advance(600);
    ASSERT_TRUE(clickEntry(L"sub"));
    EXPECT_EQ(workingDirectory(), top);
}

TEST_F(FileOpenDialogTest, CancelAndCloseReportACancelAndRemoveTheDialog)
{
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(folder.root().c_str()));
    for (u32 button : {0u, 2u}) // close, Cancel
    {
        SCOPED_TRACE(button);
        // Clearing the screen's record keeps the counts of each button separate.
        screen->events.clear();
        IGUIFileOpenDialog* dialog = open();
        ASSERT_TRUE(clickEntry(L"a.txt"));
        // The extra reference keeps the dialog object alive after it removes itself, so its parent
        // can still be read; the drop below releases it.
        dialog->grab();
        click(childOfType<IGUIButton>(dialog, EGUI_ELEMENT_TYPE_BUTTON, button));
        EXPECT_EQ(screenReceived(EGUI_EVENT_KIND_DIALOG_CANCELLED), 1u);
        EXPECT_EQ(screenReceived(EGUI_EVENT_KIND_DIALOG_CONFIRMED), 0u);
        EXPECT_FALSE(isChildOf(screen, dialog));
        EXPECT_EQ(dialog->getParent(), nullptr);
        dialog->drop();
    }
}

TEST_F(FileOpenDialogTest, TheParentMayDropTheDialogWhileHandlingItsReport)
{
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(folder.root().c_str()));
    IGUIFileOpenDialog* dialog = open();
    // The replacement handler removes the dialog while it is still reporting the cancel. The test
    // passes when that returns and leaves the screen with no children.
    screen->onEvent = [](const SEvent& event) {
        if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Kind == EGUI_EVENT_KIND_DIALOG_CANCELLED)
            event.GUIEvent.Caller->remove();
    };
    click(childOfType<IGUIButton>(dialog, EGUI_ELEMENT_TYPE_BUTTON, 2));
    EXPECT_EQ(screen->getChildren().size(), 0u);
}

TEST_F(FileOpenDialogTest, AWheelGoesToTheListWhereverThePointerIs)
{
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(folder.root().c_str()));
    IGUIFileOpenDialog* dialog = open();
    const rect<s32>& area = dialog->getAbsoluteRect();
    // The title bar, far from the list.
    const SEvent wheel = test_support::GUIEventPlayer::mouse(EMIE_MOUSE_WHEEL, area.UpperLeftCorner.X + 5,
                                                             area.UpperLeftCorner.Y + 5, -1.f);
    // A wheel over the title bar is taken by the dialog and never reaches the screen.
    EXPECT_TRUE(dialog->OnEvent(wheel));
    EXPECT_EQ(screen->inputCount(), 0u);

    // A disabled list hands the wheel back: it goes on to the parent once, not round and round.
    list->setEnabled(false);
    EXPECT_FALSE(dialog->OnEvent(wheel));
    EXPECT_EQ(screen->inputCount(), 1u);
}

TEST_F(FileOpenDialogTest, NamesAreWidenedAsUnsignedBytes)
{
    // The byte 0xE9 must become code point U+00E9; widening it as a signed char would give a
    // negative value instead.
    const std::string name = "caf\xE9.txt";
    test_support::writeBytes(folder.path(name), "x");
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(folder.root().c_str()));
    open();
    EXPECT_EQ(entries().count(L"caf\u00E9.txt"), 1u);
}
} // namespace
} // namespace dialogs_test

namespace dialogs_test
{
namespace
{
TEST_F(DialogTest, WithoutAFileSystemTheFileListStaysEmpty)
{
    // Built with no file system, so the dialog has nothing to list.
    auto* bare = new CGUIEnvironment(nullptr, driver, nullptr);
    bare->getSkin()->setFont(font);
    IGUIFileOpenDialog* dialog = bare->addFileOpenDialog(L"Open", false);
    auto* list = childOfType<IGUIListBox>(dialog, EGUI_ELEMENT_TYPE_LIST_BOX);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemCount(), 0u);
    EXPECT_STREQ(childOfType(dialog, EGUI_ELEMENT_TYPE_STATIC_TEXT)->getText(), L"");

    // A hand-built selected-again report from the list; with no file system it is not handled and
    // leaves the chosen name empty.
    SEvent changed = {};
    changed.EventType = EET_GUI_EVENT;
    changed.GUIEvent.Caller = list;
    changed.GUIEvent.Kind = EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN;
    EXPECT_FALSE(dialog->OnEvent(changed));
    EXPECT_STREQ(dialog->getFileName(), L"");
    // Only this local environment is dropped; the fixture's own environment is untouched.
    bare->drop();
}
} // namespace
} // namespace dialogs_test
