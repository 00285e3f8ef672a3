// The element makers. Stand-ins until the element kinds exist: each maker makes nothing and
// answers null; each kind's work replaces its maker here.
#include "gui/CGUIEnvironment.h"

namespace irr
{
namespace gui
{
IGUIButton* CGUIEnvironment::addButton(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/, s32 /*id*/,
                                       const wchar_t* /*text*/, const wchar_t* /*toolTipText*/)
{
    return nullptr;
}

IGUIWindow* CGUIEnvironment::addWindow(const core::rect<s32>& /*rectangle*/, bool /*modal*/, const wchar_t* /*text*/,
                                       IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIElement* CGUIEnvironment::addModalScreen(IGUIElement* /*parent*/)
{
    return nullptr;
}

IGUIWindow* CGUIEnvironment::addMessageBox(const wchar_t* /*caption*/, const wchar_t* /*text*/, bool /*modal*/,
                                           s32 /*flags*/, IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIScrollBar* CGUIEnvironment::addScrollBar(bool /*horizontal*/, const core::rect<s32>& /*rectangle*/,
                                             IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIImage* CGUIEnvironment::addImage(video::ITexture* /*texture*/, core::position2d<s32> /*position*/,
                                     bool /*useAlphaChannel*/, IGUIElement* /*parent*/, s32 /*id*/,
                                     const wchar_t* /*text*/)
{
    return nullptr;
}

IGUIImage* CGUIEnvironment::addImage(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/, s32 /*id*/,
                                     const wchar_t* /*text*/)
{
    return nullptr;
}

IGUICheckBox* CGUIEnvironment::addCheckBox(bool /*checked*/, const core::rect<s32>& /*rectangle*/,
                                           IGUIElement* /*parent*/, s32 /*id*/, const wchar_t* /*text*/)
{
    return nullptr;
}

IGUIListBox* CGUIEnvironment::addListBox(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/, s32 /*id*/,
                                         bool /*drawBackground*/)
{
    return nullptr;
}

IGUIMeshViewer* CGUIEnvironment::addMeshViewer(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/,
                                               s32 /*id*/, const wchar_t* /*text*/)
{
    return nullptr;
}

IGUIFileOpenDialog* CGUIEnvironment::addFileOpenDialog(const wchar_t* /*title*/, bool /*modal*/,
                                                       IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIColorSelectDialog* CGUIEnvironment::addColorSelectDialog(const wchar_t* /*title*/, bool /*modal*/,
                                                             IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIStaticText* CGUIEnvironment::addStaticText(const wchar_t* /*text*/, const core::rect<s32>& /*rectangle*/,
                                               bool /*border*/, bool /*wordWrap*/, IGUIElement* /*parent*/, s32 /*id*/,
                                               bool /*fillBackground*/)
{
    return nullptr;
}

IGUIEditBox* CGUIEnvironment::addEditBox(const wchar_t* /*text*/, const core::rect<s32>& /*rectangle*/, bool /*border*/,
                                         IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUISpinBox* CGUIEnvironment::addSpinBox(const wchar_t* /*text*/, const core::rect<s32>& /*rectangle*/,
                                         IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIInOutFader* CGUIEnvironment::addInOutFader(const core::rect<s32>* /*rectangle*/, IGUIElement* /*parent*/,
                                               s32 /*id*/)
{
    return nullptr;
}

IGUITabControl* CGUIEnvironment::addTabControl(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/,
                                               bool /*fillBackground*/, bool /*border*/, s32 /*id*/)
{
    return nullptr;
}

IGUITab* CGUIEnvironment::addTab(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIContextMenu* CGUIEnvironment::addContextMenu(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/,
                                                 s32 /*id*/)
{
    return nullptr;
}

IGUIContextMenu* CGUIEnvironment::addMenu(IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIToolBar* CGUIEnvironment::addToolBar(IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUIComboBox* CGUIEnvironment::addComboBox(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/, s32 /*id*/)
{
    return nullptr;
}

IGUITable* CGUIEnvironment::addTable(const core::rect<s32>& /*rectangle*/, IGUIElement* /*parent*/, s32 /*id*/,
                                     bool /*drawBackground*/)
{
    return nullptr;
}

} // namespace gui
} // namespace irr
