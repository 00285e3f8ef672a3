// The file-open dialog: the working directory's entries in a list, the directory's path above it,
// OK and Cancel. Entering a directory changes the program's working directory for good.
#pragma once

#include "CoreString.h"
#include "IGUIFileOpenDialog.h"
#include "gui/GUIDialogParts.h"

namespace irr
{
namespace io
{
class IFileList;
class IFileSystem;
} // namespace io

namespace gui
{
class IGUIListBox;
class IGUIStaticText;

class CGUIFileOpenDialog : public IGUIFileOpenDialog
{
public:
    //! 350 × 250, centred in the parent, listing the current working directory.
    CGUIFileOpenDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent, s32 id);
    ~CGUIFileOpenDialog() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    const wchar_t* getFileName() const override { return m_fileName.c_str(); }

    //! Rereads the working directory into the list and shows its path.
    void fillListBox();

private:
    //! A list selection: a file becomes the chosen name, a directory clears it, and a directory
    //! chosen again is entered. True when the event is taken here.
    bool onListEvent(const SEvent& event);

    SDialogDrag m_drag;
    core::stringw m_fileName;
    SDialogButtons m_buttons;
    IGUIListBox* m_fileBox;
    IGUIStaticText* m_pathText;
    io::IFileSystem* m_fileSystem;
    io::IFileList* m_fileList;
    //! A wheel event is on its way through the list.
    bool m_passingWheel;
};
} // namespace gui
} // namespace irr
