// A dialog that lists the working directory and lets the user pick a file.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIFileOpenDialog : public IGUIElement
{
public:
    IGUIFileOpenDialog(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_FILE_OPEN_DIALOG, environment, parent, id, rectangle)
    {
    }

    //! The chosen file's full path; empty while no file is chosen.
    virtual const wchar_t* getFileName() const = 0;
};
} // namespace gui
} // namespace irr
