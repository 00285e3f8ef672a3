// The GUI environment: the root of the element tree, keeper of the focus, the hovered element and
// the skin, router of input events, and the place every element kind is made.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IGUIElement.h"
#include "IGUIEnvironment.h"

namespace irr
{
namespace gui
{
class CGUIEnvironment : public IGUIEnvironment, public IGUIElement
{
public:
    //! Takes a reference on each service given; the root covers the driver's screen.
    CGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* op);
    ~CGUIEnvironment() override;

    void drawAll() override;

    bool setFocus(IGUIElement* element) override;
    IGUIElement* getFocus() const override { return m_focus; }
    bool removeFocus(IGUIElement* element) override;
    bool hasFocus(IGUIElement* element) const override { return element == m_focus; }

    video::IVideoDriver* getVideoDriver() const override { return m_driver; }
    io::IFileSystem* getFileSystem() const override { return m_fileSystem; }
    IOSOperator* getOSOperator() const override { return m_operator; }

    void clear() override;
    bool postEventFromUser(const SEvent& event) override;
    void setUserEventReceiver(IEventReceiver* receiver) override { m_userReceiver = receiver; }

    IGUISkin* getSkin() const override { return m_currentSkin; }
    void setSkin(IGUISkin* skin) override;
    IGUISkin* createSkin(EGUI_SKIN_TYPE type) override;

    IGUIElement* getElementById(s32 id, IGUIElement* start = nullptr) override;
    IGUIElement* getElementByName(const c8* name, IGUIElement* start = nullptr) override;

    IGUIFont* getFont(const c8* filename) override;
    IGUIFont* getTTFont(const c8* filename, u32 fontSize) override;
    IGUIFont* getTTFont(io::IReadFile* file, u32 fontSize) override;
    bool removeTTFont(const c8* filename, u32 fontSize) override;
    bool removeTTFont(io::IReadFile* file, u32 fontSize) override;
    bool removeTTFontFace(const c8* filename) override;
    bool removeTTFontFace(io::IReadFile* file) override;
    IGUIFont* getBuiltInFont() const override;
    IGUISpriteBank* getSpriteBank(const c8* filename) override;
    IGUISpriteBank* addEmptySpriteBank(const c8* name) override;

    IGUIElement* getRootGUIElement() override { return this; }

    IGUIButton* addButton(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                          const wchar_t* text = nullptr, const wchar_t* toolTipText = nullptr) override;
    IGUIWindow* addWindow(const core::rect<s32>& rectangle, bool modal = false, const wchar_t* text = nullptr,
                          IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIElement* addModalScreen(IGUIElement* parent) override;
    IGUIWindow* addMessageBox(const wchar_t* caption, const wchar_t* text = nullptr, bool modal = true, s32 flags = 0,
                              IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIScrollBar* addScrollBar(bool horizontal, const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                s32 id = -1) override;
    IGUIImage* addImage(video::ITexture* texture, core::position2d<s32> position, bool useAlphaChannel = true,
                        IGUIElement* parent = nullptr, s32 id = -1, const wchar_t* text = nullptr) override;
    IGUIImage* addImage(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                        const wchar_t* text = nullptr) override;
    IGUICheckBox* addCheckBox(bool checked, const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                              s32 id = -1, const wchar_t* text = nullptr) override;
    IGUIListBox* addListBox(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                            bool drawBackground = false) override;
    IGUIMeshViewer* addMeshViewer(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                  const wchar_t* text = nullptr) override;
    IGUIFileOpenDialog* addFileOpenDialog(const wchar_t* title = nullptr, bool modal = true,
                                          IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIColorSelectDialog* addColorSelectDialog(const wchar_t* title = nullptr, bool modal = true,
                                                IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIStaticText* addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border = false,
                                  bool wordWrap = true, IGUIElement* parent = nullptr, s32 id = -1,
                                  bool fillBackground = false) override;
    IGUIEditBox* addEditBox(const wchar_t* text, const core::rect<s32>& rectangle, bool border = true,
                            IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUISpinBox* addSpinBox(const wchar_t* text, const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                            s32 id = -1) override;
    IGUIInOutFader* addInOutFader(const core::rect<s32>* rectangle = nullptr, IGUIElement* parent = nullptr,
                                  s32 id = -1) override;
    IGUITabControl* addTabControl(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                  bool fillBackground = false, bool border = true, s32 id = -1) override;
    IGUITab* addTab(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIContextMenu* addContextMenu(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                    s32 id = -1) override;
    IGUIContextMenu* addMenu(IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIToolBar* addToolBar(IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIComboBox* addComboBox(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUITable* addTable(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                        bool drawBackground = false) override;

    IGUIElementFactory* getDefaultGUIElementFactory() const override { return getGUIElementFactory(0); }
    void registerGUIElementFactory(IGUIElementFactory* factory) override;
    u32 getRegisteredGUIElementFactoryCount() const override { return m_factories.size(); }
    IGUIElementFactory* getGUIElementFactory(u32 index) const override;
    IGUIElement* addGUIElement(const c8* typeName, IGUIElement* parent = nullptr) override;

    bool saveGUI(const c8* filename, IGUIElement* start = nullptr) override;
    bool saveGUI(io::IWriteFile* file, IGUIElement* start = nullptr) override;
    bool loadGUI(const c8* filename, IGUIElement* parent = nullptr) override;
    bool loadGUI(io::IReadFile* file, IGUIElement* parent = nullptr) override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void writeGUIElement(io::IXMLWriter* writer, IGUIElement* node) override;
    void readGUIElement(io::IXMLReader* reader, IGUIElement* node) override;

    //! The root's answer: GUI events that reach it, apart from its own, go to the user receiver.
    bool OnEvent(const SEvent& event) override;

    //! Shows a due tool tip, then lets the tree post-render.
    void OnPostRender(u32 timeMs) override;

private:
    //! readGUIElement that follows at most MAX_GUI_FILE_DEPTH levels of nesting; false beyond,
    //! which ends the load.
    bool readGUIElement(io::IXMLReader* reader, IGUIElement* node, u32 depth);
    //! Reads the attribute list the reader stands on and gives it to the element (when any).
    void readAttributes(io::IXMLReader* reader, IGUIElement* element);

    //! The parent a maker attaches to: the root for null, and a new modal screen over it when asked.
    IGUIElement* makerParent(IGUIElement* parent, bool modal = false);

    //! Makes the hovered element's tool tip when it is due and none is shown.
    void showToolTip(u32 timeMs);

    //! Finds the element under the pointer and tells the old and new ones about the change.
    void updateHoveredElement(core::position2d<s32> mousePos);

    //! The element Tab (reverse with Shift, among groups with Control) moves the focus to, or null.
    IGUIElement* getNextTabElement(bool reverse, bool group);

    //! The root's rectangle: the driver's screen, or nothing without a driver.
    static core::rect<s32> screenRect(const video::IVideoDriver* driver);

    //! Loads the embedded font as "#DefaultFont", the first font of the cache.
    void loadBuiltInFont();
    //! Loads a font from an XML description; null when the file is none or the load fails.
    IGUIFont* loadXMLFont(const c8* filename, const core::stringc& lowerName);

    struct SFontCacheEntry
    {
        core::stringc name;
        IGUIFont* font;
        bool operator<(const SFontCacheEntry& other) const { return name < other.name; }
        bool operator==(const SFontCacheEntry& other) const { return name == other.name; }
    };
    struct SSpriteBankCacheEntry
    {
        core::stringc name;
        IGUISpriteBank* bank;
        bool operator<(const SSpriteBankCacheEntry& other) const { return name < other.name; }
        bool operator==(const SSpriteBankCacheEntry& other) const { return name == other.name; }
    };

    u32 m_toolTipLastTime;
    u32 m_toolTipDelay;
    IGUIElement* m_toolTipElement;
    core::array<IGUIElementFactory*> m_factories;
    core::array<SFontCacheEntry> m_fonts;
    core::array<SSpriteBankCacheEntry> m_banks;
    //! The built-in font, with a reference of its own: not whatever sorts first in m_fonts.
    IGUIFont* m_builtInFont;
    video::IVideoDriver* m_driver;
    IGUIElement* m_hovered;
    IGUIElement* m_focus;
    core::position2d<s32> m_lastHoveredMousePos;
    IGUISkin* m_currentSkin;
    io::IFileSystem* m_fileSystem;
    IEventReceiver* m_userReceiver;
    IOSOperator* m_operator;
};
} // namespace gui
} // namespace irr
