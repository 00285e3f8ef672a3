/*
 * Shows the working directory's entries in a list box, with the directory's path above it, and
 * lets the user pick a file or walk into a directory. The constructor builds the buttons, list and
 * path text, grabs each of them and the file system, then fills the list; the destructor drops
 * them all. List events go through onListEvent, which keeps m_fileName in step with the selection:
 * a file sets it to the entry's full name, a directory clears it, and selecting a directory a
 * second time changes the working directory and refills the list.
 */
#include "gui/CGUIFileOpenDialog.h"

#include "IFileList.h"
#include "IFileSystem.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIListBox.h"
#include "IGUISkin.h"
#include "IGUIStaticText.h"

namespace irr
{
namespace gui
{
namespace
{
const s32 DIALOG_WIDTH = 350;
const s32 DIALOG_HEIGHT = 250;
} // namespace

CGUIFileOpenDialog::CGUIFileOpenDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent,
                                       s32 id)
    : IGUIFileOpenDialog(environment, parent, id, centredDialogRect(parent, DIALOG_WIDTH, DIALOG_HEIGHT)),
      m_fileBox(nullptr), m_pathText(nullptr), m_fileSystem(nullptr), m_fileList(nullptr),
      m_passingWheel(false)
{
    setText(title);

    const s32 W = DIALOG_WIDTH;
    m_buttons.add(environment, this, W);

    // The list spans x 10 to 260 (W - 90) and y 55 to 230. Its right and bottom edges follow the
    // dialog's lower-right, so it stretches when the dialog is resized.
    m_fileBox = environment->addListBox(core::rect<s32>(10, 55, W - 90, 230), this, -1, true);
    m_fileBox->setSubElement(true);
    m_fileBox->setAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                            EGUI_ALIGNMENT_LOWER_RIGHT);
    // The extra reference keeps the list alive until the destructor drops it, even if it is
    // removed from the dialog earlier.
    m_fileBox->grab();

    m_pathText = environment->addStaticText(nullptr, core::rect<s32>(10, 30, W - 90, 50), true, false, this, -1, false);
    m_pathText->setSubElement(true);
    // The path line stretches with the dialog's width but keeps its fixed top and bottom.
    m_pathText->setAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                             EGUI_ALIGNMENT_UPPER_LEFT);
    m_pathText->grab();

    // Without a file system the list stays empty: fillListBox returns early and onListEvent takes
    // no list event.
    m_fileSystem = environment->getFileSystem();
    if (m_fileSystem)
        m_fileSystem->grab();

    m_isTabGroup = true;
    // This must come last, because fillListBox needs the list, the path text and the file system
    // set.
    fillListBox();
}

CGUIFileOpenDialog::~CGUIFileOpenDialog()
{
    m_buttons.drop();
    if (m_fileBox)
        m_fileBox->drop();
    if (m_pathText)
        m_pathText->drop();
    if (m_fileSystem)
        m_fileSystem->drop();
    if (m_fileList)
        m_fileList->drop();
}

void CGUIFileOpenDialog::fillListBox()
{
    IGUISkin* skin = m_environment->getSkin();
    if (!m_fileSystem || !skin || !m_fileBox)
        return;

    // The old listing is released before the new one replaces it. Items are added in listing
    // order, so a list-box index is also a listing index, and onListEvent relies on that.
    if (m_fileList)
        m_fileList->drop();
    m_fileBox->clear();

    m_fileList = m_fileSystem->createFileList();
    if (m_fileList)
    {
        const s32 directoryIcon = static_cast<s32>(skin->getIcon(EGUI_DEFAULT_ICON_DIRECTORY));
        const s32 fileIcon = static_cast<s32>(skin->getIcon(EGUI_DEFAULT_ICON_FILE));
        for (u32 i = 0; i < m_fileList->getFileCount(); ++i)
        {
            const core::stringw name(m_fileList->getFileName(i));
            m_fileBox->addItem(name.c_str(), m_fileList->isDirectory(i) ? directoryIcon : fileIcon);
        }
    }

    if (m_pathText)
    {
        const core::stringw path(m_fileSystem->getWorkingDirectory());
        m_pathText->setText(path.c_str());
    }
}

bool CGUIFileOpenDialog::onListEvent(const SEvent& event)
{
    if (!m_fileList || !m_fileSystem)
        return false;

    // The index is -1 when there is no list box or nothing is selected. The range check also
    // covers a selection beyond the current listing.
    const s32 selected = m_fileBox ? m_fileBox->getSelected() : -1;
    const bool inList = selected >= 0 && static_cast<u32>(selected) < m_fileList->getFileCount();
    const bool directory = inList && m_fileList->isDirectory(static_cast<u32>(selected));
    const bool again = event.GUIEvent.Kind == EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN;

    if (directory)
    {
        if (again)
        {
            // The name is copied: refilling the list releases the listing it lives in.
            const core::stringc entry(m_fileList->getFileName(static_cast<u32>(selected)));
            m_fileSystem->changeWorkingDirectoryTo(entry.c_str());
            fillListBox();
        }
        // A directory selection never leaves a chosen file, so OK then has no name to accept.
        m_fileName = L"";
        // Returning false lets the event go on to IGUIElement::OnEvent.
        return false;
    }

    const c8* full = inList ? m_fileList->getFullFileName(static_cast<u32>(selected)) : nullptr;
    m_fileName = full ? core::stringw(full) : core::stringw();
    // A first selection of a file passes the event on. A repeated selection of the same file is
    // reported as taken.
    return again;
}

bool CGUIFileOpenDialog::OnEvent(const SEvent& event)
{
    // A disabled dialog handles nothing itself.
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    if (event.EventType == EET_GUI_EVENT)
    {
        switch (event.GUIEvent.Kind)
        {
        case EGUI_EVENT_KIND_FOCUS_LOST:
            // A drag stops once the dialog loses focus.
            m_drag.dragging = false;
            break;
        case EGUI_EVENT_KIND_BUTTON_CLICKED:
            // OK needs a chosen file.
            if (m_buttons.onClick(this, event.GUIEvent.Caller, !m_fileName.empty()))
                return true;
            break;
        case EGUI_EVENT_KIND_LIST_BOX_CHANGED:
        case EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN:
            if (onListEvent(event))
                return true;
            break;
        default:
            break;
        }
    }
    else if (event.EventType == EET_MOUSE_INPUT_EVENT)
    {
        // The drag handler gets the mouse first; only events it does not take reach the wheel
        // handling.
        if (m_drag.onMouse(this, m_environment, event.MouseInput, false))
            return true;
        if (event.MouseInput.Kind == EMIE_MOUSE_WHEEL && m_fileBox && !m_passingWheel)
        {
            // A list that does not take the wheel (a disabled one) hands it back up to here:
            // then it goes on to the parent instead of round again.
            m_passingWheel = true;
            const bool taken = m_fileBox->OnEvent(event);
            m_passingWheel = false;
            return taken;
        }
    }
    return IGUIElement::OnEvent(event);
}

void CGUIFileOpenDialog::draw()
{
    drawDialog(this, m_environment);
}
} // namespace gui
} // namespace irr
