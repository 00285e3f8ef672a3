// The skin: the one object that decides how every GUI element looks. It holds the indexed
// colours, sizes, default texts, icons and fonts, and draws the 3D frames and panes.
#pragma once

#include "IAttributeExchangingObject.h"
#include "IGUIElement.h"
#include "Rect.h"
#include "SColor.h"

namespace irr
{
namespace gui
{
class IGUIFont;
class IGUISpriteBank;

//! The look a skin starts from; the value indexes GUISkinTypeNames.
enum EGUI_SKIN_TYPE : s32
{
    // The values run 0 to 3 with no gaps, so each one indexes GUISkinTypeNames directly:
    // EGUI_SKIN_TYPE_BURNING is 2 and GUISkinTypeNames[2] is "burning". A new type has to be
    // inserted before UNKNOWN, with its name at the same position in the table.
    EGUI_SKIN_TYPE_WINDOWS_CLASSIC = 0,
    EGUI_SKIN_TYPE_WINDOWS_METALLIC,
    EGUI_SKIN_TYPE_BURNING,
    EGUI_SKIN_TYPE_UNKNOWN
};

//! Attribute names of EGUI_SKIN_TYPE, ending with a null entry.
inline const c8* const GUISkinTypeNames[] = {"windowsClassic", "windowsMetallic", "burning", "unknown", nullptr};

// The colour slots of a skin, numbered 0 to 20 in this order; GUISkinColorNames lists their
// attribute names in the same order, so the two must be changed together.
enum EGUI_DEFAULT_COLOR : s32
{
    EGUI_DEFAULT_COLOR_3D_DARK_SHADOW = 0,
    EGUI_DEFAULT_COLOR_3D_SHADOW,
    EGUI_DEFAULT_COLOR_3D_FACE,
    EGUI_DEFAULT_COLOR_3D_HIGHLIGHT,
    EGUI_DEFAULT_COLOR_3D_LIGHT,
    EGUI_DEFAULT_COLOR_ACTIVE_BORDER,
    EGUI_DEFAULT_COLOR_ACTIVE_CAPTION,
    EGUI_DEFAULT_COLOR_APP_WORKSPACE,
    EGUI_DEFAULT_COLOR_BUTTON_TEXT,
    EGUI_DEFAULT_COLOR_GRAY_TEXT,
    EGUI_DEFAULT_COLOR_HIGHLIGHT,
    EGUI_DEFAULT_COLOR_HIGHLIGHT_TEXT,
    EGUI_DEFAULT_COLOR_INACTIVE_BORDER,
    EGUI_DEFAULT_COLOR_INACTIVE_CAPTION,
    EGUI_DEFAULT_COLOR_TOOL_TIP,
    EGUI_DEFAULT_COLOR_TOOL_TIP_BACKGROUND,
    EGUI_DEFAULT_COLOR_SCROLL_BAR,
    EGUI_DEFAULT_COLOR_WINDOW,
    EGUI_DEFAULT_COLOR_WINDOW_SYMBOL,
    EGUI_DEFAULT_COLOR_ICON,
    EGUI_DEFAULT_COLOR_ICON_HIGHLIGHT,
    // COUNT is 21. It is not a colour but the number of colours, and so also the index of the null
    // that ends GUISkinColorNames.
    EGUI_DEFAULT_COLOR_COUNT
};

// 21 names and a closing null, one per EGUI_DEFAULT_COLOR value by position:
// GUISkinColorNames[EGUI_DEFAULT_COLOR_WINDOW], index 17, is "Window". A loop can stop either at
// the null or at EGUI_DEFAULT_COLOR_COUNT.
inline const c8* const GUISkinColorNames[] = {
    "3DDarkShadow",      "3DShadow",      "3DFace",         "3DHighlight",     "3DLight",
    "ActiveBorder",      "ActiveCaption", "AppWorkspace",   "ButtonText",      "GrayText",
    "Highlight",         "HighlightText", "InactiveBorder", "InactiveCaption", "ToolTip",
    "ToolTipBackground", "ScrollBar",     "Window",         "WindowSymbol",    "Icon",
    "IconHighlight",     nullptr};

// The size slots, 0 to 9; GUISkinSizeNames holds one name per value in the same order.
enum EGUI_DEFAULT_SIZE : s32
{
    EGUI_DEFAULT_SIZE_SCROLL_BAR_SIZE = 0,
    EGUI_DEFAULT_SIZE_MENU_HEIGHT,
    EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH,
    EGUI_DEFAULT_SIZE_CHECK_BOX_WIDTH,
    EGUI_DEFAULT_SIZE_MESSAGE_BOX_WIDTH,
    EGUI_DEFAULT_SIZE_MESSAGE_BOX_HEIGHT,
    EGUI_DEFAULT_SIZE_BUTTON_WIDTH,
    EGUI_DEFAULT_SIZE_BUTTON_HEIGHT,
    EGUI_DEFAULT_SIZE_TEXT_DISTANCE_X,
    EGUI_DEFAULT_SIZE_TEXT_DISTANCE_Y,
    // COUNT is 10, matching the 10 names before the null in GUISkinSizeNames.
    EGUI_DEFAULT_SIZE_COUNT
};

inline const c8* const GUISkinSizeNames[] = {"ScrollBarSize",
                                             "MenuHeight",
                                             "WindowButtonWidth",
                                             "CheckBoxWidth",
                                             "MessageBoxWidth",
                                             "MessageBoxHeight",
                                             "ButtonWidth",
                                             "ButtonHeight",
                                             "TextDistanceX",
                                             "TextDistanceY",
                                             nullptr};

// The default-text slots, 0 to 7, named by GUISkinTextNames in the same order.
enum EGUI_DEFAULT_TEXT : s32
{
    EGUI_DEFAULT_TEXT_MESSAGE_BOX_OKAY = 0,
    EGUI_DEFAULT_TEXT_MESSAGE_BOX_CANCEL,
    EGUI_DEFAULT_TEXT_MESSAGE_BOX_YES,
    EGUI_DEFAULT_TEXT_MESSAGE_BOX_NO,
    EGUI_DEFAULT_TEXT_WINDOW_BUTTON_CLOSE,
    EGUI_DEFAULT_TEXT_WINDOW_BUTTON_MAXIMIZE,
    EGUI_DEFAULT_TEXT_WINDOW_BUTTON_MINIMIZE,
    EGUI_DEFAULT_TEXT_WINDOW_BUTTON_RESTORE,
    // COUNT is 8, the index of the null that ends GUISkinTextNames.
    EGUI_DEFAULT_TEXT_COUNT
};

inline const c8* const GUISkinTextNames[] = {"MessageBoxOkay",       "MessageBoxCancel",    "MessageBoxYes",
                                             "MessageBoxNo",         "WindowButtonClose",   "WindowButtonMaximize",
                                             "WindowButtonMinimize", "WindowButtonRestore", nullptr};

// The icon slots, 0 to 22, named by GUISkinIconNames by position; a few names differ from the
// enumerators, such as "expand" for EGUI_DEFAULT_ICON_UNFOLD.
enum EGUI_DEFAULT_ICON : s32
{
    EGUI_DEFAULT_ICON_WINDOW_MAXIMIZE = 0,
    EGUI_DEFAULT_ICON_WINDOW_RESTORE,
    EGUI_DEFAULT_ICON_WINDOW_CLOSE,
    EGUI_DEFAULT_ICON_WINDOW_MINIMIZE,
    EGUI_DEFAULT_ICON_WINDOW_RESIZE,
    EGUI_DEFAULT_ICON_CURSOR_UP,
    EGUI_DEFAULT_ICON_CURSOR_DOWN,
    EGUI_DEFAULT_ICON_CURSOR_LEFT,
    EGUI_DEFAULT_ICON_CURSOR_RIGHT,
    EGUI_DEFAULT_ICON_MENU_MORE,
    EGUI_DEFAULT_ICON_CHECK_BOX_CHECKED,
    EGUI_DEFAULT_ICON_DROP_DOWN,
    EGUI_DEFAULT_ICON_SMALL_CURSOR_UP,
    EGUI_DEFAULT_ICON_SMALL_CURSOR_DOWN,
    EGUI_DEFAULT_ICON_RADIO_BUTTON_CHECKED,
    EGUI_DEFAULT_ICON_MORE_LEFT,
    EGUI_DEFAULT_ICON_MORE_RIGHT,
    EGUI_DEFAULT_ICON_MORE_UP,
    EGUI_DEFAULT_ICON_MORE_DOWN,
    EGUI_DEFAULT_ICON_UNFOLD,
    EGUI_DEFAULT_ICON_COLLAPSE,
    EGUI_DEFAULT_ICON_FILE,
    EGUI_DEFAULT_ICON_DIRECTORY,
    // COUNT is 23, matching the 23 names before the null in GUISkinIconNames.
    EGUI_DEFAULT_ICON_COUNT
};

// Looked up by position, never by spelling: index 19 is EGUI_DEFAULT_ICON_UNFOLD, whose attribute
// name is "expand".
inline const c8* const GUISkinIconNames[] = {
    "windowMaximize", "windowRestore",   "windowClose",        "windowMinimize", "windowResize",    "cursorUp",
    "cursorDown",     "cursorLeft",      "cursorRight",        "menuMore",       "checkBoxChecked", "dropDown",
    "smallCursorUp",  "smallCursorDown", "radioButtonChecked", "moreLeft",       "moreRight",       "moreUp",
    "moreDown",       "expand",          "collapse",           "file",           "directory",       nullptr};

// The font slots, 0 to 4. Slot 0 (DEFAULT) is the one getFont falls back to, so it should hold a
// font before the other slots are read.
enum EGUI_DEFAULT_FONT : s32
{
    EGUI_DEFAULT_FONT_DEFAULT = 0,
    EGUI_DEFAULT_FONT_BUTTON,
    EGUI_DEFAULT_FONT_WINDOW,
    EGUI_DEFAULT_FONT_MENU,
    EGUI_DEFAULT_FONT_TOOLTIP,
    EGUI_DEFAULT_FONT_COUNT
};

// Every getter and setter takes one of the enums above; that enum's value is also the index into
// the matching name table.
class IGUISkin : public virtual io::IAttributeExchangingObject
{
public:
    ~IGUISkin() override {}

    // Returns the colour stored in the slot; elements read it at draw time.
    virtual video::SColor getColor(EGUI_DEFAULT_COLOR color) const = 0;
    virtual void setColor(EGUI_DEFAULT_COLOR which, video::SColor newColor) = 0;
    virtual s32 getSize(EGUI_DEFAULT_SIZE size) const = 0;
    // Texts for the standard buttons of message boxes and windows.
    virtual const wchar_t* getDefaultText(EGUI_DEFAULT_TEXT text) const = 0;
    virtual void setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText) = 0;
    virtual void setSize(EGUI_DEFAULT_SIZE which, s32 size) = 0;
    //! The font of the slot, or of slot 0 when that slot is empty.
    virtual IGUIFont* getFont(EGUI_DEFAULT_FONT which = EGUI_DEFAULT_FONT_DEFAULT) const = 0;
    // Fills one slot; a slot left empty still yields slot 0's font through getFont.
    virtual void setFont(IGUIFont* font, EGUI_DEFAULT_FONT which = EGUI_DEFAULT_FONT_DEFAULT) = 0;
    // The bank whose sprites getIcon's numbers refer to, and that drawIcon draws from.
    virtual IGUISpriteBank* getSpriteBank() const = 0;
    virtual void setSpriteBank(IGUISpriteBank* bank) = 0;
    // A sprite number in the skin's sprite bank, not an EGUI_DEFAULT_ICON value.
    virtual u32 getIcon(EGUI_DEFAULT_ICON icon) const = 0;
    // Points an icon slot at another sprite of the bank; drawIcon then draws that sprite for the
    // slot.
    virtual void setIcon(EGUI_DEFAULT_ICON icon, u32 index) = 0;

    //! A raised button face.
    virtual void draw3DButtonPaneStandard(IGUIElement* element, const core::rect<s32>& rect,
                                          const core::rect<s32>* clip = nullptr) = 0;
    //! A pushed button face.
    virtual void draw3DButtonPanePressed(IGUIElement* element, const core::rect<s32>& rect,
                                         const core::rect<s32>* clip = nullptr) = 0;
    //! A sunken frame filled with bgcolor.
    virtual void draw3DSunkenPane(IGUIElement* element, video::SColor bgcolor, bool flat, bool fillBackGround,
                                  const core::rect<s32>& rect, const core::rect<s32>* clip = nullptr) = 0;
    //! A window frame and face; returns the title bar's rectangle.
    virtual core::rect<s32> draw3DWindowBackground(IGUIElement* element, bool drawTitleBar, video::SColor titleBarColor,
                                                   const core::rect<s32>& rect,
                                                   const core::rect<s32>* clip = nullptr) = 0;
    // In each draw method here, element is the element being drawn, and clip defaults to null.
    virtual void draw3DMenuPane(IGUIElement* element, const core::rect<s32>& rect,
                                const core::rect<s32>* clip = nullptr) = 0;
    virtual void draw3DToolBar(IGUIElement* element, const core::rect<s32>& rect,
                               const core::rect<s32>* clip = nullptr) = 0;
    // active tells the selected tab from the others. alignment has the same type and default as
    // draw3DTabBody's, so one value can be passed to both.
    virtual void draw3DTabButton(IGUIElement* element, bool active, const core::rect<s32>& rect,
                                 const core::rect<s32>* clip = nullptr,
                                 EGUI_ALIGNMENT alignment = EGUI_ALIGNMENT_UPPER_LEFT) = 0;
    //! The body of a tab control; a tabHeight of -1 stands for the button height.
    virtual void draw3DTabBody(IGUIElement* element, bool border, bool background, const core::rect<s32>& rect,
                               const core::rect<s32>* clip = nullptr, s32 tabHeight = -1,
                               EGUI_ALIGNMENT alignment = EGUI_ALIGNMENT_UPPER_LEFT) = 0;
    //! The icon's sprite centred on position.
    virtual void drawIcon(IGUIElement* element, EGUI_DEFAULT_ICON icon, const core::position2di position,
                          u32 startTime = 0, u32 currentTime = 0, bool loop = false,
                          const core::rect<s32>* clip = nullptr) = 0;
    // A filled rectangle drawn through the skin rather than the driver, so that a skin can paint
    // each element in its own way.
    virtual void draw2DRectangle(IGUIElement* element, const video::SColor& color, const core::rect<s32>& pos,
                                 const core::rect<s32>* clip = nullptr) = 0;

    // A skin that does not override this reports UNKNOWN, which is 3 and indexes "unknown" in
    // GUISkinTypeNames.
    virtual EGUI_SKIN_TYPE getType() const { return EGUI_SKIN_TYPE_UNKNOWN; }
};
} // namespace gui
} // namespace irr
