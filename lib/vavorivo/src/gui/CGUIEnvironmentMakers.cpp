// The element makers. Each makes its element under the parent (the root for null), lets the
// parent hold the only reference and returns a borrowed pointer.
#include "gui/CGUIEnvironment.h"

#include "IGUIFont.h"
#include "ITexture.h"
#include "gui/CGUIButton.h"
#include "gui/CGUICheckBox.h"
#include "gui/CGUIColorSelectDialog.h"
#include "gui/CGUIComboBox.h"
#include "gui/CGUIContextMenu.h"
#include "gui/CGUIEditBox.h"
#include "gui/CGUIFileOpenDialog.h"
#include "gui/CGUIImage.h"
#include "gui/CGUIInOutFader.h"
#include "gui/CGUIListBox.h"
#include "gui/CGUIMenu.h"
#include "gui/CGUIMeshViewer.h"
#include "gui/CGUIMessageBox.h"
#include "gui/CGUIModalScreen.h"
#include "gui/CGUIScrollBar.h"
#include "gui/CGUISpinBox.h"
#include "gui/CGUIStaticText.h"
#include "gui/CGUITab.h"
#include "gui/CGUITabControl.h"
#include "gui/CGUITable.h"
#include "gui/CGUIToolBar.h"
#include "gui/CGUIWindow.h"

namespace irr
{
namespace gui
{
namespace
{
//! Hands the creation reference over to the parent.
template <class T> T* adopted(T* element)
{
    // The pointer is still valid after this drop only because the constructor already attached the
    // element to a parent that keeps its own reference. Callers must not drop what a maker
    // returns: the element lives exactly as long as its parent keeps it.
    element->drop();
    return element;
}
} // namespace

// With modal set, the new screen becomes a child of the given parent and is returned in its place,
// so the element made next sits inside the screen. For example, addWindow(r, true, text, nullptr)
// builds root, then modal screen, then window.
IGUIElement* CGUIEnvironment::makerParent(IGUIElement* parent, bool modal)
{
    if (!parent)
        parent = this;
    // The screen is adopted like any element, so the parent holds the only reference to it as
    // well.
    return modal ? adopted(new CGUIModalScreen(this, parent, -1)) : parent;
}

IGUIButton* CGUIEnvironment::addButton(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                       const wchar_t* text, const wchar_t* toolTipText)
{
    // Text and tool tip are set only when given, so a null leaves whatever the button's
    // constructor chose.
    IGUIButton* button = adopted(new CGUIButton(this, makerParent(parent), id, rectangle));
    if (text)
        button->setText(text);
    if (toolTipText)
        button->setToolTipText(toolTipText);
    return button;
}

IGUIWindow* CGUIEnvironment::addWindow(const core::rect<s32>& rectangle, bool modal, const wchar_t* text,
                                       IGUIElement* parent, s32 id)
{
    // When modal is false the window goes straight under the parent, or under the root for null.
    IGUIWindow* window = adopted(new CGUIWindow(this, makerParent(parent, modal), id, rectangle));
    if (text)
        window->setText(text);
    return window;
}

IGUIElement* CGUIEnvironment::addModalScreen(IGUIElement* parent)
{
    // The screen itself is returned, already owned by its parent, so it can serve as the parent of
    // later makers.
    return makerParent(parent, true);
}

IGUIWindow* CGUIEnvironment::addMessageBox(const wchar_t* caption, const wchar_t* text, bool modal, s32 flags,
                                           IGUIElement* parent, s32 id)
{
    // Both sides of the box come from the skin, so without one there is nothing to size it by.
    if (!m_currentSkin)
        return nullptr;
    if (!parent)
        parent = this;
    // Centred in the given parent, measured before a modal screen goes over it.
    const s32 w = m_currentSkin->getSize(EGUI_DEFAULT_SIZE_MESSAGE_BOX_WIDTH);
    const s32 h = m_currentSkin->getSize(EGUI_DEFAULT_SIZE_MESSAGE_BOX_HEIGHT);
    // Read from the given parent before makerParent runs, so a modal screen added afterwards does
    // not change the measurement.
    const core::rect<s32>& area = parent->getAbsoluteRect();
    // Worked example: an 800x600 parent and a 300x120 box give x = 250 and y = 240, so the
    // rectangle is (250,240)-(550,360). Integer division drops the odd pixel, so a width of 801
    // also gives 250. A box wider than the parent gets a negative x.
    const s32 x = (area.getWidth() - w) / 2;
    const s32 y = (area.getHeight() - h) / 2;
    return adopted(new CGUIMessageBox(this, caption, text, flags, makerParent(parent, modal), id,
                                      core::rect<s32>(x, y, x + w, y + h)));
}

IGUIScrollBar* CGUIEnvironment::addScrollBar(bool horizontal, const core::rect<s32>& rectangle, IGUIElement* parent,
                                             s32 id)
{
    return adopted(new CGUIScrollBar(horizontal, this, makerParent(parent), id, rectangle));
}

IGUIImage* CGUIEnvironment::addImage(video::ITexture* texture, core::position2d<s32> position, bool useAlphaChannel,
                                     IGUIElement* parent, s32 id, const wchar_t* text)
{
    // The rectangle starts with zero size at the position, and only a texture stretches it. For
    // example, position (10,20) with a 64x32 texture gives (10,20)-(74,52); without a texture the
    // image stays empty.
    core::rect<s32> rectangle(position, position);
    if (texture)
    {
        const core::dimension2d<s32>& size = texture->getOriginalSize();
        rectangle.LowerRightCorner += core::position2d<s32>(size.Width, size.Height);
    }
    // Delegates to the rectangle overload, so parent, id and text are handled in one place.
    IGUIImage* image = addImage(rectangle, parent, id, text);
    // The flag is only ever switched on here; passing false leaves the image's own default in
    // place.
    if (useAlphaChannel)
        image->setUseAlphaChannel(true);
    if (texture)
        image->setImage(texture);
    return image;
}

IGUIImage* CGUIEnvironment::addImage(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id, const wchar_t* text)
{
    IGUIImage* image = adopted(new CGUIImage(this, makerParent(parent), id, rectangle));
    if (text)
        image->setText(text);
    return image;
}

IGUICheckBox* CGUIEnvironment::addCheckBox(bool checked, const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                           const wchar_t* text)
{
    IGUICheckBox* box = adopted(new CGUICheckBox(checked, this, makerParent(parent), id, rectangle));
    if (text)
        box->setText(text);
    return box;
}

IGUIListBox* CGUIEnvironment::addListBox(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                         bool drawBackground)
{
    IGUIListBox* box = adopted(new CGUIListBox(this, makerParent(parent), id, rectangle, true, drawBackground, false));
    // The skin's bank comes first. If it has none, the built-in font's bank is used, but only when
    // that font is a bitmap font, since only those are cast to IGUIFontBitmap. With neither, the
    // list box is given null.
    IGUISpriteBank* bank = m_currentSkin ? m_currentSkin->getSpriteBank() : nullptr;
    if (!bank && m_builtInFont && m_builtInFont->getType() == EGUI_FONT_TYPE_BITMAP)
        bank = static_cast<IGUIFontBitmap*>(m_builtInFont)->getSpriteBank();
    box->setSpriteBank(bank);
    return box;
}

IGUIMeshViewer* CGUIEnvironment::addMeshViewer(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                               const wchar_t* text)
{
    IGUIMeshViewer* viewer = adopted(new CGUIMeshViewer(this, makerParent(parent), id, rectangle));
    if (text)
        viewer->setText(text);
    return viewer;
}

IGUIFileOpenDialog* CGUIEnvironment::addFileOpenDialog(const wchar_t* title, bool modal, IGUIElement* parent, s32 id)
{
    // The dialogs take no rectangle from the maker, so their size and place come from their own
    // constructors.
    return adopted(new CGUIFileOpenDialog(title, this, makerParent(parent, modal), id));
}

IGUIColorSelectDialog* CGUIEnvironment::addColorSelectDialog(const wchar_t* title, bool modal, IGUIElement* parent,
                                                             s32 id)
{
    return adopted(new CGUIColorSelectDialog(title, this, makerParent(parent, modal), id));
}

IGUIStaticText* CGUIEnvironment::addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border,
                                               bool wordWrap, IGUIElement* parent, s32 id, bool fillBackground)
{
    IGUIStaticText* label =
        adopted(new CGUIStaticText(text, border, this, makerParent(parent), id, rectangle, fillBackground));
    label->setWordWrap(wordWrap);
    return label;
}

IGUIEditBox* CGUIEnvironment::addEditBox(const wchar_t* text, const core::rect<s32>& rectangle, bool border,
                                         IGUIElement* parent, s32 id)
{
    return adopted(new CGUIEditBox(text, border, this, makerParent(parent), id, rectangle));
}

IGUISpinBox* CGUIEnvironment::addSpinBox(const wchar_t* text, const core::rect<s32>& rectangle, IGUIElement* parent,
                                         s32 id)
{
    return adopted(new CGUISpinBox(text, this, makerParent(parent), id, rectangle));
}

IGUIComboBox* CGUIEnvironment::addComboBox(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id)
{
    return adopted(new CGUIComboBox(this, makerParent(parent), id, rectangle));
}

IGUIInOutFader* CGUIEnvironment::addInOutFader(const core::rect<s32>* rectangle, IGUIElement* parent, s32 id)
{
    // Without a rectangle the fader covers the screen.
    core::rect<s32> area = rectangle ? *rectangle : screenRect(m_driver);
    return adopted(new CGUIInOutFader(this, makerParent(parent), id, area));
}

IGUITabControl* CGUIEnvironment::addTabControl(const core::rect<s32>& rectangle, IGUIElement* parent,
                                               bool fillBackground, bool border, s32 id)
{
    return adopted(new CGUITabControl(this, makerParent(parent), rectangle, fillBackground, border, id));
}

IGUITab* CGUIEnvironment::addTab(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id)
{
    return adopted(new CGUITab(-1, this, makerParent(parent), rectangle, id));
}

IGUIContextMenu* CGUIEnvironment::addContextMenu(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id)
{
    return adopted(new CGUIContextMenu(this, makerParent(parent), id, rectangle, true, true));
}

IGUIContextMenu* CGUIEnvironment::addMenu(IGUIElement* parent, s32 id)
{
    // The bar spans the parent; it fits its own height to the font.
    parent = makerParent(parent);
    const core::rect<s32>& area = parent->getAbsoluteRect();
    return adopted(new CGUIMenu(this, parent, id, core::rect<s32>(0, 0, area.getWidth(), area.getHeight())));
}

IGUIToolBar* CGUIEnvironment::addToolBar(IGUIElement* parent, s32 id)
{
    return adopted(new CGUIToolBar(this, makerParent(parent), id, core::rect<s32>(0, 0, 10, 10)));
}

IGUITable* CGUIEnvironment::addTable(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                     bool drawBackground)
{
    return adopted(new CGUITable(this, makerParent(parent), id, rectangle, true, drawBackground, false));
}
} // namespace gui
} // namespace irr
