/*
 * Creates GUI elements by type or by type name, each through the environment's matching add method
 * with fixed default arguments, and reports the range of creatable types. The name form looks the
 * name up in GUIElementTypeNames and passes the found index to the type form. Both paths therefore
 * create identical elements, and an unknown type or name yields null. The factory keeps a raw
 * pointer to the environment and calls through it on every creation, so the environment must
 * outlive it.
 */
#include "gui/CDefaultGUIElementFactory.h"

#include "IGUIButton.h"
#include "IGUICheckBox.h"
#include "IGUIColorSelectDialog.h"
#include "IGUIComboBox.h"
#include "IGUIContextMenu.h"
#include "IGUIEditBox.h"
#include "IGUIEnvironment.h"
#include "IGUIFileOpenDialog.h"
#include "IGUIImage.h"
#include "IGUIInOutFader.h"
#include "IGUIListBox.h"
#include "IGUIMeshViewer.h"
#include "IGUIScrollBar.h"
#include "IGUISpinBox.h"
#include "IGUIStaticText.h"
#include "IGUITab.h"
#include "IGUITabControl.h"
#include "IGUITable.h"
#include "IGUIToolBar.h"
#include "IGUIWindow.h"

#include <cstring>

namespace irr
{
namespace gui
{
namespace
{
// The cast to unsigned turns negative indices into huge values, so one comparison rejects both
// indices below 0 and those at or past EGUI_ELEMENT_TYPE_COUNT. For example, -1 becomes
// 0xFFFFFFFF.
bool creatable(s32 index)
{
    return static_cast<u32>(index) < static_cast<u32>(EGUI_ELEMENT_TYPE_COUNT);
}
} // namespace

IGUIElement* CDefaultGUIElementFactory::addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent)
{
    IGUIEnvironment* env = m_environment;
    // Every element that takes a rectangle starts as 100 × 100 at the origin. Ids are -1, and
    // texts, captions and textures are null.
    const core::rect<s32> R(0, 0, 100, 100);
    switch (type)
    {
    case EGUI_ELEMENT_TYPE_BUTTON:
        return env->addButton(R, parent, -1, nullptr, nullptr);
    case EGUI_ELEMENT_TYPE_CHECK_BOX:
        return env->addCheckBox(false, R, parent, -1, nullptr);
    case EGUI_ELEMENT_TYPE_COMBO_BOX:
        return env->addComboBox(R, parent, -1);
    case EGUI_ELEMENT_TYPE_CONTEXT_MENU:
        return env->addContextMenu(R, parent, -1);
    case EGUI_ELEMENT_TYPE_MENU:
        return env->addMenu(parent, -1);
    case EGUI_ELEMENT_TYPE_EDIT_BOX:
        return env->addEditBox(nullptr, R, true, parent, -1);
    case EGUI_ELEMENT_TYPE_FILE_OPEN_DIALOG:
        return env->addFileOpenDialog(nullptr, true, parent, -1);
    case EGUI_ELEMENT_TYPE_COLOR_SELECT_DIALOG:
        return env->addColorSelectDialog(nullptr, true, parent, -1);
    case EGUI_ELEMENT_TYPE_IN_OUT_FADER:
        return env->addInOutFader(nullptr, parent, -1);
    case EGUI_ELEMENT_TYPE_IMAGE:
        return env->addImage(nullptr, core::position2d<s32>(0, 0), true, parent, -1, nullptr);
    case EGUI_ELEMENT_TYPE_LIST_BOX:
        return env->addListBox(R, parent, -1, false);
    case EGUI_ELEMENT_TYPE_MESH_VIEWER:
        return env->addMeshViewer(R, parent, -1, nullptr);
    case EGUI_ELEMENT_TYPE_MESSAGE_BOX:
        return env->addMessageBox(nullptr, nullptr, false, 0, parent, -1);
    case EGUI_ELEMENT_TYPE_MODAL_SCREEN:
        return env->addModalScreen(parent);
    case EGUI_ELEMENT_TYPE_SCROLL_BAR:
        return env->addScrollBar(false, R, parent, -1);
    case EGUI_ELEMENT_TYPE_SPIN_BOX:
        // The spin box is the only element given a starting text, "0.0".
        return env->addSpinBox(L"0.0", R, parent, -1);
    case EGUI_ELEMENT_TYPE_STATIC_TEXT:
        return env->addStaticText(nullptr, R, false, true, parent, -1, false);
    case EGUI_ELEMENT_TYPE_TAB:
        return env->addTab(R, parent, -1);
    case EGUI_ELEMENT_TYPE_TAB_CONTROL:
        return env->addTabControl(R, parent, false, true, -1);
    case EGUI_ELEMENT_TYPE_TABLE:
        return env->addTable(R, parent, -1, false);
    case EGUI_ELEMENT_TYPE_TOOL_BAR:
        return env->addToolBar(parent, -1);
    case EGUI_ELEMENT_TYPE_WINDOW:
        return env->addWindow(R, false, nullptr, parent, -1);
    // EGUI_ELEMENT_TYPE_ROOT and any other unlisted type create nothing.
    default:
        return nullptr;
    }
}

IGUIElement* CDefaultGUIElementFactory::addGUIElement(const c8* typeName, IGUIElement* parent)
{
    // ROOT is the fallback. A null name or a name matching no entry reaches the default case and
    // returns null.
    s32 type = EGUI_ELEMENT_TYPE_ROOT;
    // The first matching entry wins, so names are compared in table order.
    for (s32 i = 0; typeName && i < EGUI_ELEMENT_TYPE_COUNT; ++i)
        if (std::strcmp(GUIElementTypeNames[i], typeName) == 0)
        {
            type = i;
            break;
        }
    return addGUIElement(static_cast<EGUI_ELEMENT_TYPE>(type), parent);
}

EGUI_ELEMENT_TYPE CDefaultGUIElementFactory::getCreateableGUIElementType(s32 index) const
{
    // An index in range is returned as its type even if addGUIElement has no case for it.
    return creatable(index) ? static_cast<EGUI_ELEMENT_TYPE>(index) : EGUI_ELEMENT_TYPE_ROOT;
}

const c8* CDefaultGUIElementFactory::getCreateableGUIElementTypeName(s32 index) const
{
    // An out-of-range index gives null instead of reading past the name table.
    return creatable(index) ? GUIElementTypeNames[index] : nullptr;
}

const c8* CDefaultGUIElementFactory::getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const
{
    // The enum goes through the same bounds check as an index.
    return getCreateableGUIElementTypeName(static_cast<s32>(type));
}
} // namespace gui
} // namespace irr
