// The GUI root: element tree, focus and hovering, event routing, drawing, the skin, the font and
// sprite-bank caches, the element makers and factories, and GUI files.
#pragma once

#include "IAttributeExchangingObject.h"
#include "IGUISkin.h"
#include "Rect.h"

namespace irr
{
class IEventReceiver;
class IOSOperator;
struct SEvent;

namespace io
{
class IFileSystem;
class IReadFile;
class IWriteFile;
class IXMLWriter;
template <class char_type, class super_class> class IIrrXMLReader;
typedef IIrrXMLReader<wchar_t, IReferenceCounted> IXMLReader;
} // namespace io

namespace scene
{
class IAnimatedMesh;
} // namespace scene

namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video

namespace gui
{
class IGUIButton;
class IGUICheckBox;
class IGUIColorSelectDialog;
class IGUIComboBox;
class IGUIContextMenu;
class IGUIEditBox;
class IGUIElement;
class IGUIElementFactory;
class IGUIFileOpenDialog;
class IGUIFont;
class IGUIImage;
class IGUIInOutFader;
class IGUIListBox;
class IGUIMeshViewer;
class IGUIScrollBar;
class IGUISpinBox;
class IGUISpriteBank;
class IGUIStaticText;
class IGUITab;
class IGUITabControl;
class IGUITable;
class IGUIToolBar;
class IGUIWindow;

//! Makers return borrowed pointers: the parent (the root when null) owns the new element.
class IGUIEnvironment : public virtual io::IAttributeExchangingObject
{
public:
    //! Fits the root to the screen, draws the tree and lets it post-render.
    virtual void drawAll() = 0;

    //! Moves the keyboard focus; false when it already has it or an element vetoes. The root
    //! stands for no focus.
    virtual bool setFocus(IGUIElement* element) = 0;
    virtual IGUIElement* getFocus() const = 0;

    //! Clears the focus; false only when the focused element vetoes.
    virtual bool removeFocus(IGUIElement* element) = 0;
    virtual bool hasFocus(IGUIElement* element) const = 0;

    virtual video::IVideoDriver* getVideoDriver() const = 0;
    virtual io::IFileSystem* getFileSystem() const = 0;
    virtual IOSOperator* getOSOperator() const = 0;

    //! Removes every element; fonts, banks, skin and factories stay.
    virtual void clear() = 0;

    //! Routes mouse and key input to the elements; true when one took it.
    virtual bool postEventFromUser(const SEvent& event) = 0;

    //! The receiver of GUI events that reach the root; no reference is taken.
    virtual void setUserEventReceiver(IEventReceiver* receiver) = 0;

    virtual IGUISkin* getSkin() const = 0;
    virtual void setSkin(IGUISkin* skin) = 0;

    //! A new skin of the type with the built-in font (one reference for the caller); not installed.
    virtual IGUISkin* createSkin(EGUI_SKIN_TYPE type) = 0;

    //! Depth-first search from start (the root when null), start included.
    virtual IGUIElement* getElementById(s32 id, IGUIElement* start = nullptr) = 0;
    virtual IGUIElement* getElementByName(const c8* name, IGUIElement* start = nullptr) = 0;

    //! The font of the file, loaded on first use; null when it cannot be loaded.
    virtual IGUIFont* getFont(const c8* filename) = 0;
    virtual IGUIFont* getTTFont(const c8* filename, u32 fontSize) = 0;
    virtual IGUIFont* getTTFont(io::IReadFile* file, u32 fontSize) = 0;
    virtual bool removeTTFont(const c8* filename, u32 fontSize) = 0;
    virtual bool removeTTFont(io::IReadFile* file, u32 fontSize) = 0;
    virtual bool removeTTFontFace(const c8* filename) = 0;
    virtual bool removeTTFontFace(io::IReadFile* file) = 0;
    virtual IGUIFont* getBuiltInFont() const = 0;
    virtual IGUISpriteBank* getSpriteBank(const c8* filename) = 0;
    virtual IGUISpriteBank* addEmptySpriteBank(const c8* name) = 0;

    virtual IGUIElement* getRootGUIElement() = 0;

    virtual IGUIButton* addButton(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                  const wchar_t* text = nullptr, const wchar_t* toolTipText = nullptr) = 0;
    virtual IGUIWindow* addWindow(const core::rect<s32>& rectangle, bool modal = false, const wchar_t* text = nullptr,
                                  IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIElement* addModalScreen(IGUIElement* parent) = 0;
    virtual IGUIWindow* addMessageBox(const wchar_t* caption, const wchar_t* text = nullptr, bool modal = true,
                                      s32 flags = 0, IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIScrollBar* addScrollBar(bool horizontal, const core::rect<s32>& rectangle,
                                        IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIImage* addImage(video::ITexture* texture, core::position2d<s32> position, bool useAlphaChannel = true,
                                IGUIElement* parent = nullptr, s32 id = -1, const wchar_t* text = nullptr) = 0;
    virtual IGUIImage* addImage(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                const wchar_t* text = nullptr) = 0;
    virtual IGUICheckBox* addCheckBox(bool checked, const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                      s32 id = -1, const wchar_t* text = nullptr) = 0;
    virtual IGUIListBox* addListBox(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                    bool drawBackground = false) = 0;
    virtual IGUIMeshViewer* addMeshViewer(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                          const wchar_t* text = nullptr) = 0;
    virtual IGUIFileOpenDialog* addFileOpenDialog(const wchar_t* title = nullptr, bool modal = true,
                                                  IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIColorSelectDialog* addColorSelectDialog(const wchar_t* title = nullptr, bool modal = true,
                                                        IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIStaticText* addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border = false,
                                          bool wordWrap = true, IGUIElement* parent = nullptr, s32 id = -1,
                                          bool fillBackground = false) = 0;
    virtual IGUIEditBox* addEditBox(const wchar_t* text, const core::rect<s32>& rectangle, bool border = true,
                                    IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUISpinBox* addSpinBox(const wchar_t* text, const core::rect<s32>& rectangle,
                                    IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! Covers the screen when no rectangle is given.
    virtual IGUIInOutFader* addInOutFader(const core::rect<s32>* rectangle = nullptr, IGUIElement* parent = nullptr,
                                          s32 id = -1) = 0;
    virtual IGUITabControl* addTabControl(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                          bool fillBackground = false, bool border = true, s32 id = -1) = 0;
    virtual IGUITab* addTab(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIContextMenu* addContextMenu(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                            s32 id = -1) = 0;
    virtual IGUIContextMenu* addMenu(IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIToolBar* addToolBar(IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIComboBox* addComboBox(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUITable* addTable(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                bool drawBackground = false) = 0;

    virtual IGUIElementFactory* getDefaultGUIElementFactory() const = 0;
    //! Null is ignored; the list takes a reference.
    virtual void registerGUIElementFactory(IGUIElementFactory* factory) = 0;
    virtual u32 getRegisteredGUIElementFactoryCount() const = 0;
    virtual IGUIElementFactory* getGUIElementFactory(u32 index) const = 0;
    //! The first element a registered factory makes for the type name, or null.
    virtual IGUIElement* addGUIElement(const c8* typeName, IGUIElement* parent = nullptr) = 0;

    virtual bool saveGUI(const c8* filename, IGUIElement* start = nullptr) = 0;
    virtual bool saveGUI(io::IWriteFile* file, IGUIElement* start = nullptr) = 0;
    virtual bool loadGUI(const c8* filename, IGUIElement* parent = nullptr) = 0;
    virtual bool loadGUI(io::IReadFile* file, IGUIElement* parent = nullptr) = 0;

    //! The skin's kind and attributes.
    void serializeAttributes(io::IAttributes* out,
                             io::SAttributeReadWriteOptions* options = nullptr) const override = 0;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override = 0;

    virtual void writeGUIElement(io::IXMLWriter* writer, IGUIElement* node) = 0;
    virtual void readGUIElement(io::IXMLReader* reader, IGUIElement* node) = 0;

    ~IGUIEnvironment() override {}
};
} // namespace gui
} // namespace irr
